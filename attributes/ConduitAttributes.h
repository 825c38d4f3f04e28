#pragma once

#include "attributes/AttributeStore.h"
#include "conduit/IConduitAttributes.h"
#include "conduit/plugin/CHostUnknown.h"

namespace conduit {

// An attribute list that callers fill with AddAttribute. The queries read the fields; the typed
// getters find their attribute only through GetLength, GetQName and GetValue by position, so a
// derived class that overrides those three changes what the getters see.
//
// A qualified name is stored once: adding it again changes nothing, so every name has one
// position and GetLength is always the length of the name list. A prefix keeps the URI of the
// first name that used it.
//
// A query answers 1 and writes its output when it finds what it was asked for; otherwise it
// answers 0 and leaves the output as it was. A typed getter of an absent name gives its default.
class ConduitAttributes : public CHostUnknown<IConduitAttributes> {
 public:
  // Not noexcept: Microsoft's std::map (the store's prefixes) allocates its head node when it is
  // made, and throws std::bad_alloc when the host has no memory for it.
  explicit ConduitAttributes(IHostUnknown* owner) : CHostUnknown(owner) {}

  // No effect: the list is always ready to be read.
  void BeginAccess() override {}
  int32 GetLength() const override;
  void EndAccess() override {}

  // By position, 0 to GetLength() - 1; any other position answers 0.
  bool16 GetURI(uint32 index, WideString& uri) const override;
  bool16 GetLocalName(uint32 index, WideString& localName) const override;
  bool16 GetQName(uint32 index, WideString& qName) const override;

  // The list knows no types: always 0, and `type` is never written.
  bool16 GetType(uint32 index, WideString& type) const override;
  bool16 GetType(const WideString& qName, WideString& type) const override;
  bool16 GetType(const WideString& uri, const WideString& localName,
                 WideString& type) const override;

  // 0 for a name that was never added.
  bool16 GetValue(const WideString& qName, WideString& value) const override;
  // 0 when the URI or the local name is empty, when no prefix came with the URI, or when no
  // name has the URI's first prefix in ascending order and this local part: of several prefixes
  // that share a URI, only the first is used.
  bool16 GetValue(const WideString& uri, const WideString& localName,
                  WideString& value) const override;
  // 0 beyond the last position.
  bool16 GetValue(uint32 index, WideString& value) const override;

  // 0 for a name that was never added.
  bool16 GetIndex(const WideString& qName, int32& index) const override;
  // 0 in the cases of GetValue by URI and local name.
  bool16 GetIndex(const WideString& uri, const WideString& localName, int32& index) const override;

  bool16 HasAttribute(const WideString& qName) const override;
  bool16 HasAttribute(const HostString& qName) const override;
  // Absent: a copy of the default, or the empty string for a nil default.
  WideString GetStringValue(const WideString& qName, const WideString* defaultValue) const override;
  HostString GetStringValue(const HostString& qName, const HostString& defaultValue) const override;
  // Present: 0 for "false", 1 for any other value, the empty value included.
  bool16 GetBooleanValue(const WideString& qName, bool16 defaultValue) const override;
  bool16 GetBooleanValue(const HostString& qName, bool16 defaultValue) const override;
  // Present: what HostString::GetAsNumber reads, 0 for a value that is not a number.
  int32 GetNumberValue(const WideString& qName, int32 defaultValue) const override;
  // Converts the name and calls the WideString form through the virtual table.
  int32 GetNumberValue(const HostString& qName, int32 defaultValue) const override;

  // Stores a copy of each argument; empty ones too. An allocation failure throws, leaving at
  // most a new prefix with its URI in effect; a retry then completes the attribute.
  void AddAttribute(const WideString& uri, const WideString& qName,
                    const WideString& value) override;

  virtual ~ConduitAttributes() = default;

 private:
  // True unless a derived class may have overridden GetLength, GetQName or GetValue by position:
  // only then do the typed getters read the store directly.
  bool IsExactlyThisClass() const;
  // The position of `qName` as the object's own GetLength and GetQName report it; -1 when
  // absent. The one lookup of the typed getters of a derived class.
  int32 Locate(const WideString& qName) const;
  // The value that a typed getter reads for `qName`, or nil when the name is absent: the stored
  // value, or, for a derived class, what its own GetValue by position writes into `read`.
  const WideString* TypedValueOf(const WideString& qName, WideString& read) const;
  // `qName` as a WideString, in a string that the getters reuse.
  const WideString& WideNameOf(const HostString& qName) const;
  bool IsFalseWord(const WideString& value) const;
  int32 NumberOf(const WideString& value) const;

  AttributeStore store_;
  // Strings that the getters reuse, so that none allocates once they have grown; none of them
  // is the list's state. Calls on one object never overlap, so one of each is enough.
  mutable WideString hostName_;   // a HostString name
  mutable HostString number_;     // a value, for GetAsNumber
  mutable WideString falseWord_;  // "false", made at the first boolean read
};

}  // namespace conduit
