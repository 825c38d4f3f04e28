#include "TracingProxies.h"

#include <new>

#include "conduit/Ids.h"
#include "conduit/plugin/Factory.h"
#include "conduit/plugin/Forwarding.h"
#include "host/FixedServiceProvider.h"

namespace app {
namespace {

std::string YesNo(bool16 answer) { return answer ? "yes" : "no"; }

// Built by appending: GCC 12 at -O3 falsely warns (-Wrestrict) on "\"" + std::string&&.
std::string Quoted(const std::string& text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

// What a proxy adds to forwarding: its name, the trace and the routing. The host calls that the
// plug-in makes while it is called are marked as its own.
template <class Forwarder>
class Proxy : public Forwarder {
 public:
  template <class Interface>
  Proxy(IHostUnknown* owner, std::string name, host::InterfacePtr<Interface> target, Trace& trace,
        Routing& routing)
      : Forwarder(owner, std::move(target)),
        name_(std::move(name)),
        trace_(trace),
        routing_(routing) {}

 protected:
  // Only a trace reads what a proxy tells: with a thousand providers, making the words of each
  // call for nobody costs more than the calls.
  bool Tracing() const { return trace_.Enabled(); }
  void Entering() override {
    if (Tracing()) trace_.Enter(name_);
  }
  void Leaving() noexcept override {
    if (Tracing()) trace_.Leave();
  }

  void Say(const std::string& call, const std::string& answer) const {
    trace_.Call(name_, call, answer);
  }
  std::string NameOf(const IHostUnknown* object) const { return trace_.NameOf(object); }
  std::string SourceOf(IHostStream* source) const { return source->GetName().ToUTF8(); }

  std::string name_;
  Trace& trace_;
  Routing& routing_;
};

class ProviderProxy final : public Proxy<conduit::ForwardingProvider<>> {
  using Forwarder = conduit::ForwardingProvider<>;

 public:
  using Proxy::Proxy;

  const std::string& Name() const { return name_; }

  int32 GetPriority() override {
    const int32 priority = Forwarder::GetPriority();
    routing_.priorities[Target()] = priority;
    if (Tracing()) Say("GetPriority()", std::to_string(priority));
    return priority;
  }
  OptionMap GetDefaultOptions(IHostUnknown* context, IHostStream* source) override {
    OptionMap defaults = Forwarder::GetDefaultOptions(context, source);
    routing_.askedDefaults = true;
    routing_.defaults = ToOptions(defaults);
    if (Tracing()) Say("GetDefaultOptions(" + SourceOf(source) + ")", Describe(routing_.defaults));
    return defaults;
  }
  HostString GetName() override {
    HostString name = Forwarder::GetName();
    routing_.selfNames[name_] = name.ToUTF8();
    if (Tracing()) Say("GetName()", Quoted(name.ToUTF8()));
    return name;
  }
  IHostUnknown* Handle(IHostUnknown* context, IHostStream* source, OptionMap& options) override {
    const std::string call =
        Tracing() ? "Handle(" + SourceOf(source) + ", " + Describe(options) + ")" : "";
    IHostUnknown* result = Forwarder::Handle(context, source, options);
    routing_.provider = name_;
    if (Tracing()) Say(call, result ? "a result" : "nil");
    return result;
  }
  IHostUnknown* Resolve(IHostUnknown* context, IHostStream* source,
                        IHostUnknown* resolveContext) override {
    IHostUnknown* result = Forwarder::Resolve(context, source, resolveContext);
    if (Tracing()) Say("Resolve(" + SourceOf(source) + ")", result ? "a result" : "nil");
    return result;
  }
  bool16 CanHandle(IHostUnknown* context, IHostStream* source) override {
    routing_.errorSet.reset();
    const bool16 answer = Forwarder::CanHandle(context, source);
    // A provider that says no may say why with the global error code, before the broker
    // clears it.
    const auto& error = routing_.errorSet;
    routing_.asked.push_back({Target(), name_, answer != kFalse,
                              !answer && error && error->code != 0 ? Describe(*error) : ""});
    if (Tracing()) Say("CanHandle(" + SourceOf(source) + ")", YesNo(answer));
    return answer;
  }
  bool16 CanResolve(IHostUnknown* context, IHostStream* source,
                    IHostUnknown* resolveContext) override {
    const bool16 answer = Forwarder::CanResolve(context, source, resolveContext);
    if (Tracing()) Say("CanResolve(" + SourceOf(source) + ")", YesNo(answer));
    return answer;
  }
  IHostUnknown* Process(IHostUnknown* context, IHostStream* source, OptionMap& options) override {
    const std::string call =
        Tracing() ? "Process(" + SourceOf(source) + ", " + Describe(options) + ")" : "";
    routing_.provider = name_;
    IHostUnknown* result = Forwarder::Process(context, source, options);
    if (Tracing()) Say(call, result ? "a result" : "nil");
    return result;
  }
  IHostUnknown* ProcessWithoutOptions(IHostUnknown* context, IHostStream* source,
                                      IHostUnknown* reserved) override {
    routing_.provider = name_;
    IHostUnknown* result = Forwarder::ProcessWithoutOptions(context, source, reserved);
    if (Tracing())
      Say("ProcessWithoutOptions(" + SourceOf(source) + ")", result ? "a result" : "nil");
    return result;
  }
};

class SupplierProxy final : public Proxy<conduit::ForwardingSupplier<>> {
  using Forwarder = conduit::ForwardingSupplier<>;

 public:
  using Proxy::Proxy;

  bool16 AppliesTo(IConduitProvider* provider) override {
    const bool16 answer = Forwarder::AppliesTo(provider);
    if (Tracing()) Say("AppliesTo(" + NameOf(provider) + ")", YesNo(answer));
    return answer;
  }
  OptionMap SupplyOptions(OptionMap& defaults, IConduitProvider* provider) override {
    const std::string call =
        Tracing() ? "SupplyOptions(" + Describe(defaults) + ", " + NameOf(provider) + ")" : "";
    OptionMap options = Forwarder::SupplyOptions(defaults, provider);
    routing_.supplier = name_;
    routing_.supplied.push_back({name_, ProviderName(provider), ToOptions(options)});
    if (Tracing()) Say(call, Describe(options));
    return options;
  }

 private:
  // The broker hands a supplier the providers as it listed them: the application's proxies,
  // which know their names whether or not a trace does.
  std::string ProviderName(IConduitProvider* provider) const {
    if (const auto* proxy = dynamic_cast<const ProviderProxy*>(provider)) return proxy->Name();
    return NameOf(provider);
  }
};

// A host object with the proxy part `T`, listed under `service`.
template <class T, class Interface>
host::InterfacePtr<host::HostObject> MakeProxy(const std::string& name, InterfaceID iid,
                                               ServiceID service,
                                               host::InterfacePtr<Interface> target, Trace& trace,
                                               Routing& routing) {
  auto object = host::HostObject::CreateEmpty(name);
  auto* proxy = new T(object.get(), name, std::move(target), trace, routing);
  if (!proxy) throw std::bad_alloc();
  object->AddPart(proxy, &conduit::Factory<T>::Destroy, {iid});
  auto* listing = new FixedServiceProvider(object.get(), service);
  if (!listing) throw std::bad_alloc();
  object->AddPart(listing, &conduit::Factory<FixedServiceProvider>::Destroy,
                  {kIID_IHostServiceProvider});
  trace.Name(object.get(), name);
  trace.Name(proxy, name);
  return object;
}

}  // namespace

host::InterfacePtr<host::HostObject> MakeProviderProxy(const std::string& name,
                                                       host::InterfacePtr<IConduitProvider> target,
                                                       Trace& trace, Routing& routing) {
  return MakeProxy<ProviderProxy>(name, conduit::kIID_IConduitProvider,
                                  conduit::kConduitProviderService, std::move(target), trace,
                                  routing);
}

host::InterfacePtr<host::HostObject> MakeSupplierProxy(const std::string& name,
                                                       host::InterfacePtr<IOptionSupplier> target,
                                                       Trace& trace, Routing& routing) {
  return MakeProxy<SupplierProxy>(name, conduit::kIID_IOptionSupplier,
                                  conduit::kOptionSupplierService, std::move(target), trace,
                                  routing);
}

}  // namespace app
