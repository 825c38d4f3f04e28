#include "attributes/ConduitAttributes.h"

#include <typeinfo>

namespace conduit {
namespace {

constexpr int32 kAbsent = -1;

bool16 CopyIfFound(const WideString* found, WideString& out) {
  if (!found) return kFalse;
  out = *found;
  return kTrue;
}

bool16 PositionIfFound(std::size_t found, int32& index) {
  if (found == AttributeStore::kAbsent) return kFalse;
  index = static_cast<int32>(found);
  return kTrue;
}

}  // namespace

int32 ConduitAttributes::GetLength() const { return static_cast<int32>(store_.size()); }

bool16 ConduitAttributes::GetURI(uint32 index, WideString& uri) const {
  const AttributeStore::Attribute* attribute = store_.At(index);
  return CopyIfFound(attribute ? &attribute->URI() : nullptr, uri);
}

bool16 ConduitAttributes::GetLocalName(uint32 index, WideString& localName) const {
  const AttributeStore::Attribute* attribute = store_.At(index);
  return CopyIfFound(attribute ? &attribute->LocalName() : nullptr, localName);
}

bool16 ConduitAttributes::GetQName(uint32 index, WideString& qName) const {
  const AttributeStore::Attribute* attribute = store_.At(index);
  return CopyIfFound(attribute ? &attribute->qName : nullptr, qName);
}

bool16 ConduitAttributes::GetType(uint32, WideString&) const { return kFalse; }
bool16 ConduitAttributes::GetType(const WideString&, WideString&) const { return kFalse; }
bool16 ConduitAttributes::GetType(const WideString&, const WideString&, WideString&) const {
  return kFalse;
}

bool16 ConduitAttributes::GetValue(const WideString& qName, WideString& value) const {
  const std::size_t at = store_.Find(qName);
  return CopyIfFound(at == AttributeStore::kAbsent ? nullptr : &store_.At(at)->value, value);
}

bool16 ConduitAttributes::GetValue(const WideString& uri, const WideString& localName,
                                   WideString& value) const {
  const AttributeStore::Attribute* attribute = store_.FindByURIAndName(uri, localName);
  return CopyIfFound(attribute ? &attribute->value : nullptr, value);
}

bool16 ConduitAttributes::GetValue(uint32 index, WideString& value) const {
  const AttributeStore::Attribute* attribute = store_.At(index);
  return CopyIfFound(attribute ? &attribute->value : nullptr, value);
}

// Names are stored once, so the first position with the name is its only one.
bool16 ConduitAttributes::GetIndex(const WideString& qName, int32& index) const {
  return PositionIfFound(store_.Find(qName), index);
}

bool16 ConduitAttributes::GetIndex(const WideString& uri, const WideString& localName,
                                   int32& index) const {
  return PositionIfFound(store_.FindByURIAndParts(uri, localName), index);
}

bool16 ConduitAttributes::HasAttribute(const WideString& qName) const {
  if (IsExactlyThisClass()) return store_.Find(qName) != AttributeStore::kAbsent;
  return Locate(qName) != kAbsent ? kTrue : kFalse;
}

// The HostString forms look up through this class's own code, whatever a derived class does to
// their WideString forms; only GetNumberValue's goes through the virtual table.
bool16 ConduitAttributes::HasAttribute(const HostString& qName) const {
  if (IsExactlyThisClass()) return ConduitAttributes::HasAttribute(WideNameOf(qName));
  return ConduitAttributes::HasAttribute(WideString(qName));
}

WideString ConduitAttributes::GetStringValue(const WideString& qName,
                                             const WideString* defaultValue) const {
  WideString read;
  if (const WideString* value = TypedValueOf(qName, read)) return *value;
  return defaultValue ? *defaultValue : WideString();
}

HostString ConduitAttributes::GetStringValue(const HostString& qName,
                                             const HostString& defaultValue) const {
  WideString read;
  const WideString* value = IsExactlyThisClass() ? TypedValueOf(WideNameOf(qName), read)
                                                 : TypedValueOf(WideString(qName), read);
  return value ? HostString(*value) : defaultValue;
}

bool16 ConduitAttributes::GetBooleanValue(const WideString& qName, bool16 defaultValue) const {
  WideString read;
  const WideString* value = TypedValueOf(qName, read);
  if (!value) return defaultValue;
  // "true" and every word other than "false" read as 1.
  return IsFalseWord(*value) ? kFalse : kTrue;
}

bool16 ConduitAttributes::GetBooleanValue(const HostString& qName, bool16 defaultValue) const {
  if (IsExactlyThisClass()) {
    return ConduitAttributes::GetBooleanValue(WideNameOf(qName), defaultValue);
  }
  return ConduitAttributes::GetBooleanValue(WideString(qName), defaultValue);
}

int32 ConduitAttributes::GetNumberValue(const WideString& qName, int32 defaultValue) const {
  WideString read;
  const WideString* value = TypedValueOf(qName, read);
  // A value that is not a number reads as the host reads it, not as the default.
  return value ? NumberOf(*value) : defaultValue;
}

// Through the virtual table, so that a derived class's WideString form is seen; for this class
// itself that is the form here, reached directly.
int32 ConduitAttributes::GetNumberValue(const HostString& qName, int32 defaultValue) const {
  if (IsExactlyThisClass()) {
    return ConduitAttributes::GetNumberValue(WideNameOf(qName), defaultValue);
  }
  return GetNumberValue(WideString(qName), defaultValue);
}

void ConduitAttributes::AddAttribute(const WideString& uri, const WideString& qName,
                                     const WideString& value) {
  store_.Add(uri, qName, value);
}

bool ConduitAttributes::IsExactlyThisClass() const {
  return typeid(*this) == typeid(ConduitAttributes);
}

int32 ConduitAttributes::Locate(const WideString& qName) const {
  WideString name;
  // GetLength is asked again before every position: an override may answer differently.
  for (int32 at = 0; at < GetLength(); ++at) {
    GetQName(static_cast<uint32>(at), name);
    if (name == qName) return at;
  }
  return kAbsent;
}

const WideString* ConduitAttributes::TypedValueOf(const WideString& qName, WideString& read) const {
  // This class's own GetLength, GetQName and GetValue by position would find the stored value
  // of the one position with the name: the store finds it directly.
  if (IsExactlyThisClass()) {
    const std::size_t at = store_.Find(qName);
    return at == AttributeStore::kAbsent ? nullptr : &store_.At(at)->value;
  }
  const int32 at = Locate(qName);
  if (at == kAbsent) return nullptr;
  GetValue(static_cast<uint32>(at), read);
  return &read;
}

const WideString& ConduitAttributes::WideNameOf(const HostString& qName) const {
  hostName_.CopyFrom(qName);
  return hostName_;
}

bool ConduitAttributes::IsFalseWord(const WideString& value) const {
  if (falseWord_.IsEmpty()) falseWord_ = WideString("false", -1);
  return value == falseWord_;
}

int32 ConduitAttributes::NumberOf(const WideString& value) const {
  number_.CopyFrom(value);
  ConversionError unused = ConversionError::kNone;
  return number_.GetAsNumber(&unused, nullptr);
}

}  // namespace conduit
