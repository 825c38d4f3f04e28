/*
 * Sets up the broker and the plug-ins around it for the broker tests, and puts events and option
 * maps into readable form. The constructor registers the module first, because the broker object
 * is then created from the module's class. The Add methods create host objects, list each under a
 * service and enter it in the registry where the broker looks. Accepts scripts a provider for an
 * operation, and Call sends that operation through the broker.
 */
#include "BrokerTest.h"

#include "ConduitModule.h"
#include "conduit/Ids.h"

namespace host {

void PrintTo(const HostCallEvent& event, std::ostream* out) {
  // Indexed by the numeric value of the call, so the names must stay in the order of the HostCall
  // enumerators.
  static const char* const kNames[] = {"session query",   "provider count", "provider fetch",
                                       "error code read", "error code set", "stream position"};
  *out << kNames[static_cast<int>(event.call)] << " (interface 0x" << std::hex
       << event.interface << ", service 0x" << event.service << std::dec << ", index "
       << event.index << ", value " << event.value << ")";
}

}  // namespace host

namespace conduit::test {

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

OptionMap ToOptions(const Entries& entries) {
  OptionMap options;
  for (const auto& [name, value] : entries) {
    options.emplace(HostString(name.c_str()), HostString(value.c_str()));
  }
  return options;
}

Entries ToEntries(const OptionMap& options) {
  Entries entries;
  for (const auto& [name, value] : options) entries.emplace_back(name.ToUTF8(), value.ToUTF8());
  return entries;
}

const char* NameOf(Operation operation) {
  switch (operation) {
    case Operation::kHandle:
      return "Handle";
    case Operation::kResolve:
      return "Resolve";
    case Operation::kProcess:
      return "Process";
  }
  return "?";
}

BrokerTest::BrokerTest() {
  ConduitModule::RegisterWithCurrentSession();
  brokerObject_ = host::HostObject::Create(ObjectModel(), ConduitClass());
  broker_ = host::QueryInterfaceAs<IConduit>(brokerObject_.get(), kIID_IConduit);
  auto [stream, part] = MakeObjectWithPart<NiceMock<MockStream>>("source", {kIID_IHostStream});
  source_ = {std::move(stream), part};
  result_ = host::HostObject::CreateEmpty("result");
}

Held<NiceMock<MockProvider>> BrokerTest::AddProvider(const char* name, int32 priority) {
  auto [object, part] = MakeObjectWithPart<NiceMock<MockProvider>>(name, {kIID_IConduitProvider});
  AddServiceProvider(*object, kConduitProviderService);
  Registry().AddProvider(object.get());
  ON_CALL(*part, GetPriority()).WillByDefault(Return(priority));
  return {std::move(object), part};
}

Held<NiceMock<MockSupplier>> BrokerTest::AddSupplier(const char* name) {
  auto [object, part] = MakeObjectWithPart<NiceMock<MockSupplier>>(name, {kIID_IOptionSupplier});
  AddServiceProvider(*object, kOptionSupplierService);
  Registry().AddProvider(object.get());
  return {std::move(object), part};
}

void BrokerTest::AddStranger(const char* name, ServiceID service) {
  auto object = host::HostObject::CreateEmpty(name);
  AddServiceProvider(*object, service);
  // The local reference ends with this function, so the registry's own reference is what keeps the
  // stranger alive.
  Registry().AddProvider(object.get());
}

Held<Part<IHostUnknown>> BrokerTest::MakeContext() {
  auto [object, part] = MakeObjectWithPart<Part<IHostUnknown>>("context", {kIID_ResolveContext});
  return {std::move(object), part};
}

void BrokerTest::Accepts(MockProvider& provider, Operation operation) const {
  // Needed for all three operations: Resolve too is scripted through the provider's CanHandle and
  // Handle, not through its CanResolve and Resolve.
  ON_CALL(provider, CanHandle(_, _)).WillByDefault(Return(kTrue));
  switch (operation) {
    case Operation::kHandle:
    case Operation::kResolve:
      // Each answer adds a reference that the receiver has to release.
      ON_CALL(provider, Handle(_, _, _)).WillByDefault(NewReferenceTo(Result()));
      break;
    case Operation::kProcess:
      // Both forms are scripted, so the provider answers Result() whichever one the broker picks.
      ON_CALL(provider, Process(_, _, _)).WillByDefault(NewReferenceTo(Result()));
      ON_CALL(provider, ProcessWithoutOptions(_, _, _)).WillByDefault(NewReferenceTo(Result()));
      break;
  }
}

// A result may carry a reference that now belongs to the caller, who should adopt it.
IHostUnknown* BrokerTest::Call(Operation operation, IHostStream* source, OptionMap& options,
                               IHostUnknown* context, bool16 skipSuppliers) {
  switch (operation) {
    case Operation::kHandle:
      return broker_->Handle(source, options, skipSuppliers);
    case Operation::kResolve:
      return broker_->Resolve(source, context);
    case Operation::kProcess:
      return broker_->Process(source, options, skipSuppliers);
  }
  return nullptr;
}

}  // namespace conduit::test
