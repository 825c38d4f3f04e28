#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "ConduitModule.h"
#include "HostTest.h"
#include "conduit/IConduitAttributes.h"
#include "conduit/Ids.h"
#include "host/InterfacePtr.h"
#include "host/application/HostObject.h"
#include "host/application/ObjectModel.h"

namespace conduit::test {

inline WideString Wide(std::string_view text) {
  return WideString(text.data(), static_cast<int32>(text.size()));
}

// A fresh session with the module's implementations registered, before any member of a derived
// fixture is made.
class RegisteredModuleTest : public HostTest {
 protected:
  RegisteredModuleTest() { ConduitModule::RegisterWithCurrentSession(); }
};

// An attribute list that the loaded module made as part of a host object, as a host makes one.
class ModuleAttributeList {
 public:
  explicit ModuleAttributeList(const host::ObjectModel& model)
      : object_(host::HostObject::Create(model, AttributesClass())),
        list_(host::QueryInterfaceAs<IConduitAttributes>(object_.get(), kIID_IConduitAttributes)) {}

  IConduitAttributes& operator*() const { return *list_; }
  IConduitAttributes* operator->() const { return list_.get(); }
  explicit operator bool() const { return static_cast<bool>(list_); }

 private:
  host::InterfacePtr<host::HostObject> object_;
  host::InterfacePtr<IConduitAttributes> list_;
};

// The queries of a list, their outputs as UTF-8 and a miss as nullopt. Every query must answer
// exactly 0 or 1, and leave its output as it was when it answers 0.
class Reads {
 public:
  explicit Reads(const IConduitAttributes& list) : list_(list) {}

  std::optional<std::string> URI(uint32 index) const {
    return Text([&](WideString& out) { return list_.GetURI(index, out); });
  }
  std::optional<std::string> LocalName(uint32 index) const {
    return Text([&](WideString& out) { return list_.GetLocalName(index, out); });
  }
  std::optional<std::string> QName(uint32 index) const {
    return Text([&](WideString& out) { return list_.GetQName(index, out); });
  }
  std::optional<std::string> Value(uint32 index) const {
    return Text([&](WideString& out) { return list_.GetValue(index, out); });
  }
  std::optional<std::string> Value(std::string_view qName) const {
    return Text([&](WideString& out) { return list_.GetValue(Wide(qName), out); });
  }
  std::optional<std::string> Value(std::string_view uri, std::string_view localName) const {
    return Text([&](WideString& out) { return list_.GetValue(Wide(uri), Wide(localName), out); });
  }
  std::optional<int32> Index(std::string_view qName) const {
    return Position([&](int32& out) { return list_.GetIndex(Wide(qName), out); });
  }
  std::optional<int32> Index(std::string_view uri, std::string_view localName) const {
    return Position([&](int32& out) { return list_.GetIndex(Wide(uri), Wide(localName), out); });
  }

 private:
  template <class Query>
  static std::optional<std::string> Text(Query query) {
    WideString out("untouched");
    const bool16 answer = query(out);
    EXPECT_TRUE(answer == kFalse || answer == kTrue) << "answered " << answer;
    if (answer) return out.ToUTF8();
    EXPECT_EQ(out.ToUTF8(), "untouched") << "a query that answered 0 wrote its output";
    return std::nullopt;
  }
  template <class Query>
  static std::optional<int32> Position(Query query) {
    constexpr int32 kUntouched = 12345;
    int32 out = kUntouched;
    const bool16 answer = query(out);
    EXPECT_TRUE(answer == kFalse || answer == kTrue) << "answered " << answer;
    if (answer) return out;
    EXPECT_EQ(out, kUntouched) << "a query that answered 0 wrote its output";
    return std::nullopt;
  }

  const IConduitAttributes& list_;
};

}  // namespace conduit::test
