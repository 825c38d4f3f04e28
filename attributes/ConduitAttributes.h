#pragma once

#include <map>
#include <vector>

#include "conduit/IConduitAttributes.h"
#include "host/Allocator.h"
#include "plugin/CHostUnknown.h"

namespace conduit {

// An attribute list that callers fill with AddAttribute. The queries read the fields; the typed
// getters find their attribute only through GetLength, GetQName and GetValue by position, so a
// derived class that overrides those three changes what the getters see.
class ConduitAttributes : public CHostUnknown<IConduitAttributes> {
 public:
  explicit ConduitAttributes(IHostUnknown* owner) noexcept : CHostUnknown(owner) {}

  void BeginAccess() override {}
  int32 GetLength() const override;
  void EndAccess() override {}

  bool16 GetURI(uint32 index, WideString& uri) const override;
  bool16 GetLocalName(uint32 index, WideString& localName) const override;
  bool16 GetQName(uint32 index, WideString& qName) const override;

  bool16 GetType(uint32 index, WideString& type) const override;
  bool16 GetType(const WideString& qName, WideString& type) const override;
  bool16 GetType(const WideString& uri, const WideString& localName,
                 WideString& type) const override;

  bool16 GetValue(const WideString& qName, WideString& value) const override;
  bool16 GetValue(const WideString& uri, const WideString& localName,
                  WideString& value) const override;
  bool16 GetValue(uint32 index, WideString& value) const override;

  bool16 GetIndex(const WideString& qName, int32& index) const override;
  bool16 GetIndex(const WideString& uri, const WideString& localName,
                  int32& index) const override;

  bool16 HasAttribute(const WideString& qName) const override;
  bool16 HasAttribute(const HostString& qName) const override;
  WideString GetStringValue(const WideString& qName,
                            const WideString* defaultValue) const override;
  HostString GetStringValue(const HostString& qName,
                            const HostString& defaultValue) const override;
  bool16 GetBooleanValue(const WideString& qName, bool16 defaultValue) const override;
  bool16 GetBooleanValue(const HostString& qName, bool16 defaultValue) const override;
  int32 GetNumberValue(const WideString& qName, int32 defaultValue) const override;
  int32 GetNumberValue(const HostString& qName, int32 defaultValue) const override;

  void AddAttribute(const WideString& uri, const WideString& qName,
                    const WideString& value) override;

  virtual ~ConduitAttributes() = default;

 private:
  using StringMap = std::map<WideString, WideString, WideStringLess,
                             host::HostAllocator<std::pair<const WideString, WideString>>>;

  StringMap prefixes_;  // prefix to the URI that came with its first name; "" for no prefix
  StringMap values_;    // qualified name to the value that came with it
  std::vector<WideString, host::HostAllocator<WideString>> names_;  // in the order added
};

}  // namespace conduit
