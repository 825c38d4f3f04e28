#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "HostTest.h"
#include "Parts.h"
#include "conduit/IConduit.h"
#include "conduit/IConduitProvider.h"
#include "conduit/IOptionSupplier.h"
#include "host/ErrorUtils.h"
#include "host/application/CallObserver.h"
#include "host/application/HostObject.h"

namespace host {
// For failure messages.
void PrintTo(const HostCallEvent& event, std::ostream* out);
}  // namespace host

namespace conduit::test {

// Option maps as tests write and read them.
using Entries = std::vector<std::pair<std::string, std::string>>;
OptionMap ToOptions(const Entries& entries);
Entries ToEntries(const OptionMap& options);

// A provider plug-in's part. Uninteresting calls give the defaults: priority 0, every source
// declined, nothing resolved.
class MockProvider : public Part<IConduitProvider> {
 public:
  using Part::Part;
  MOCK_METHOD(int32, GetPriority, (), (override));
  MOCK_METHOD(OptionMap, GetDefaultOptions, (IHostUnknown*, IHostStream*), (override));
  MOCK_METHOD(HostString, GetName, (), (override));
  MOCK_METHOD(IHostUnknown*, Handle, (IHostUnknown*, IHostStream*, OptionMap&), (override));
  MOCK_METHOD(int32, GetVersion, (), (override));
  MOCK_METHOD(IHostUnknown*, Resolve, (IHostUnknown*, IHostStream*, IHostUnknown*), (override));
  MOCK_METHOD(void, Reset, (), (override));
  MOCK_METHOD(bool16, CanHandle, (IHostUnknown*, IHostStream*), (override));
  MOCK_METHOD(bool16, CanResolve, (IHostUnknown*, IHostStream*, IHostUnknown*), (override));
  MOCK_METHOD(IHostUnknown*, Process, (IHostUnknown*, IHostStream*, OptionMap&), (override));
  MOCK_METHOD(IHostUnknown*, ProcessWithoutOptions, (IHostUnknown*, IHostStream*, IHostUnknown*),
              (override));
};

// An option supplier plug-in's part; by default it applies to no provider.
class MockSupplier : public Part<IOptionSupplier> {
 public:
  using Part::Part;
  MOCK_METHOD(bool16, AppliesTo, (IConduitProvider*), (override));
  MOCK_METHOD(OptionMap, SupplyOptions, (OptionMap&, IConduitProvider*), (override));
};

// A source whose every call is scripted, for what the broker does to it between providers. By
// default it stays where it is.
class MockStream : public Part<IHostStream> {
 public:
  using Part::Part;
  MOCK_METHOD(int32, Read, (void*, int32), (override));
  MOCK_METHOD(bool16, SetPosition, (int32, int32), (override));
  MOCK_METHOD(int32, GetPosition, (), (const, override));
  MOCK_METHOD(int32, GetLength, (), (const, override));
  MOCK_METHOD(HostString, GetName, (), (const, override));
};

class MockCallObserver : public host::CallObserver {
 public:
  MOCK_METHOD(void, OnHostCall, (const host::HostCallEvent&), (override));
};

// Replaces the host's call observer for its own life.
class ObserverScope {
 public:
  explicit ObserverScope(host::CallObserver* observer) noexcept { host::SetCallObserver(observer); }
  ~ObserverScope() { host::SetCallObserver(nullptr); }
  ObserverScope(const ObserverScope&) = delete;
  ObserverScope& operator=(const ObserverScope&) = delete;
};

// An action that answers `object` with one reference for the caller, as a provider hands out
// its results.
inline auto NewReferenceTo(IHostUnknown* object) {
  return [object](auto&&...) {
    object->AddRef();
    return object;
  };
}

inline int32 ErrorCode() { return ErrorUtils::GetGlobalErrorCode(); }
inline void SetErrorCode(int32 code) {
  ErrorUtils::SetGlobalErrorCode(code, nullptr, nullptr, nullptr);
}

enum class Operation { kHandle, kResolve, kProcess };
const char* NameOf(Operation operation);
inline const Operation kAllOperations[] = {Operation::kHandle, Operation::kResolve,
                                           Operation::kProcess};

// A host object with one test part, and the test's own reference on it.
template <class T>
struct Held {
  host::InterfacePtr<host::HostObject> object;
  T* part = nullptr;
  T& operator*() const { return *part; }
  T* operator->() const { return part; }
  T* get() const { return part; }
  int32 References() const { return object->GetRefCount(); }
};

// The broker as a host makes it from the loaded module, with providers and option suppliers
// that are host objects listed in the current session's service registry.
class BrokerTest : public HostTest {
 protected:
  BrokerTest();

  IConduit& Broker() const { return *broker_; }
  host::HostObject& BrokerObject() const { return *brokerObject_; }
  ::testing::NiceMock<MockStream>& Source() const { return *source_; }
  int32 SourceReferences() const { return source_.References(); }
  // What accepting providers answer.
  IHostUnknown* Result() const { return result_.get(); }
  int32 ResultReferences() const { return result_->GetRefCount(); }

  // Listed in registry order; a provider answers `priority` for as long as it lives.
  Held<::testing::NiceMock<MockProvider>> AddProvider(const char* name, int32 priority = 0);
  Held<::testing::NiceMock<MockSupplier>> AddSupplier(const char* name);
  // Listed under `service`, without the interface that the broker asks for.
  void AddStranger(const char* name, ServiceID service);
  // A host object that answers the context interface ID of Resolve with its own part.
  Held<Part<IHostUnknown>> MakeContext();

  // The provider takes the source for `operation` and answers Result().
  void Accepts(MockProvider& provider, Operation operation) const;
  // Calls `operation` on the broker; Resolve ignores the options and the flag.
  IHostUnknown* Call(Operation operation, IHostStream* source, OptionMap& options,
                     IHostUnknown* context = nullptr, bool16 skipSuppliers = kFalse);

 private:
  host::InterfacePtr<host::HostObject> brokerObject_;
  host::InterfacePtr<IConduit> broker_;
  Held<::testing::NiceMock<MockStream>> source_;
  host::InterfacePtr<host::HostObject> result_;
};

}  // namespace conduit::test
