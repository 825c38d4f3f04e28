/// @file
/// conduit::ForwardingProvider and conduit::ForwardingSupplier: parts that stand in for another
/// plug-in's provider or option supplier and forward every call to it.
#pragma once

#include <utility>

#include "conduit/IConduitProvider.h"
#include "conduit/IOptionSupplier.h"
#include "conduit/plugin/CHostUnknown.h"
#include "host/InterfacePtr.h"

namespace conduit {

/// What a stand-in for another plug-in's object shares: the reference to that object, and one
/// path that every forwarded call takes.
///
/// `Part` is the base that makes it a part of a host object (CHostUnknown by default, or a
/// test's own) and is constructed from the owner. A derived class that acts on every call (a
/// trace that marks the target's own calls as made inside it) overrides Entering and Leaving.
template <class Interface, class Part>
class Forwarding : public Part {
 public:
  /// A part of `owner` that forwards to `target`, whose reference it keeps.
  Forwarding(IHostUnknown* owner, host::InterfacePtr<Interface> target)
      : Part(owner), target_(std::move(target)) {}
  virtual ~Forwarding() = default;

  /// The object that the calls go to.
  Interface* Target() const { return target_.get(); }

 protected:
  /// Called before every forwarded call.
  virtual void Entering() {}
  /// Called after every forwarded call, also when it throws.
  virtual void Leaving() noexcept {}

  /// Calls `operation` of the target with `arguments`, between Entering and Leaving.
  template <class Result, class... Parameters, class... Arguments>
  Result Forward(Result (Interface::*operation)(Parameters...), Arguments&&... arguments) {
    Entering();
    const Left left{*this};
    return (target_.get()->*operation)(std::forward<Arguments>(arguments)...);
  }

 private:
  struct Left {
    Forwarding& forwarding;
    ~Left() { forwarding.Leaving(); }
  };

  host::InterfacePtr<Interface> target_;
};

/// A provider that forwards every operation to another provider. A derived class overrides the
/// operations it watches and calls this class's to forward them.
template <class Part = CHostUnknown<IConduitProvider>>
class ForwardingProvider : public Forwarding<IConduitProvider, Part> {
  using Base = Forwarding<IConduitProvider, Part>;

 public:
  using Base::Base;

  /// The target's priority.
  int32 GetPriority() override { return this->Forward(&IConduitProvider::GetPriority); }
  /// The target's defaults.
  OptionMap GetDefaultOptions(IHostUnknown* context, IHostStream* source) override {
    return this->Forward(&IConduitProvider::GetDefaultOptions, context, source);
  }
  /// The target's name.
  HostString GetName() override { return this->Forward(&IConduitProvider::GetName); }
  /// The target's result.
  IHostUnknown* Handle(IHostUnknown* context, IHostStream* source, OptionMap& options) override {
    return this->Forward(&IConduitProvider::Handle, context, source, options);
  }
  /// The target's version.
  int32 GetVersion() override { return this->Forward(&IConduitProvider::GetVersion); }
  /// The target's result.
  IHostUnknown* Resolve(IHostUnknown* context, IHostStream* source,
                        IHostUnknown* resolveContext) override {
    return this->Forward(&IConduitProvider::Resolve, context, source, resolveContext);
  }
  /// Resets the target.
  void Reset() override { this->Forward(&IConduitProvider::Reset); }
  /// The target's answer.
  bool16 CanHandle(IHostUnknown* context, IHostStream* source) override {
    return this->Forward(&IConduitProvider::CanHandle, context, source);
  }
  /// The target's answer.
  bool16 CanResolve(IHostUnknown* context, IHostStream* source,
                    IHostUnknown* resolveContext) override {
    return this->Forward(&IConduitProvider::CanResolve, context, source, resolveContext);
  }
  /// The target's result.
  IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap& options) override {
    return this->Forward(&IConduitProvider::Process, context, source, options);
  }
  /// The target's result.
  IHostUnknown* ProcessWithoutOptions(IHostUnknown* context, IHostStream* source,
                                      IHostUnknown* reserved) override {
    return this->Forward(&IConduitProvider::ProcessWithoutOptions, context, source, reserved);
  }
};

/// An option supplier that forwards every operation to another option supplier.
template <class Part = CHostUnknown<IOptionSupplier>>
class ForwardingSupplier : public Forwarding<IOptionSupplier, Part> {
  using Base = Forwarding<IOptionSupplier, Part>;

 public:
  using Base::Base;

  /// The target's answer.
  bool16 AppliesTo(IConduitProvider* provider) override {
    return this->Forward(&IOptionSupplier::AppliesTo, provider);
  }
  /// The target's options.
  OptionMap SupplyOptions(OptionMap& defaults, IConduitProvider* provider) override {
    return this->Forward(&IOptionSupplier::SupplyOptions, defaults, provider);
  }
};

}  // namespace conduit
