/// @file
/// The attribute list's interface, IConduitAttributes.
#pragma once

#include "host/ISAXAttributes.h"
#include "host/SlotOrder.h"
#include "host/Strings.h"

/// An attribute list that callers fill, with typed getters by qualified name.
///
/// The queries of ISAXAttributes read it by position, by qualified name and by URI and local
/// name. A qualified name splits at its first colon into a prefix and a local part; a prefix
/// keeps the URI of the first name that used it. A query by URI and local name goes through the
/// first (in ascending order) of the prefixes that came with the URI, and finds nothing for an
/// empty URI or local name. GetType always answers 0: the list knows no types. The getters find
/// a name through the list's own GetLength, GetQName and GetValue by position, so a derived class
/// that overrides those changes what they see. Every getter of an absent name gives the default.
/// Made through the object model as conduit::kConduitAttributesClass and reached through
/// conduit::kIID_IConduitAttributes. Each operation that needs memory throws the host's
/// `std::bad_alloc` when there is none.
class IConduitAttributes : public ISAXAttributes {
 public:
  /// @{
  /// Whether an attribute of that qualified name was added: 1, or 0.
  HOST_SLOT_ORDER_2(virtual bool16 HasAttribute(const WideString& qName) const = 0,
                    virtual bool16 HasAttribute(const HostString& qName) const = 0);
  /// @}
  /// @{
  /// The value of that qualified name, or a copy of the default when the name is absent; a nil
  /// default gives the empty string.
  HOST_SLOT_ORDER_2(virtual WideString GetStringValue(const WideString& qName,
                                                      const WideString* defaultValue) const = 0,
                    virtual HostString GetStringValue(const HostString& qName,
                                                      const HostString& defaultValue) const = 0);
  /// @}
  /// @{
  /// The value read as a boolean: exactly "false" reads as 0, every other value (the empty one
  /// included) as 1; the default when the name is absent.
  HOST_SLOT_ORDER_2(virtual bool16 GetBooleanValue(const WideString& qName, bool16 defaultValue)
                        const = 0,
                    virtual bool16 GetBooleanValue(const HostString& qName, bool16 defaultValue)
                        const = 0);
  /// @}
  /// @{
  /// The value as HostString::GetAsNumber reads it: 0 for a value that is not a number, the
  /// nearest int32 for one beyond the range, never the default; the default when the name is
  /// absent.
  HOST_SLOT_ORDER_2(virtual int32 GetNumberValue(const WideString& qName, int32 defaultValue)
                        const = 0,
                    virtual int32 GetNumberValue(const HostString& qName, int32 defaultValue)
                        const = 0);
  /// @}
  /// Adds an attribute: copies of the three strings, empty ones included. A name added before
  /// changes nothing (it keeps its first value and position). A new prefix is stored with `uri`.
  /// When memory runs out, what stays is nothing, or the new prefix with its URI alone; calling
  /// again with the same arguments completes the attribute.
  virtual void AddAttribute(const WideString& uri, const WideString& qName,
                            const WideString& value) = 0;

 protected:
  /// Not for callers: the object ends through its last Release.
  ~IConduitAttributes() = default;
};
