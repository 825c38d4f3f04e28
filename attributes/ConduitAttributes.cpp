#include "attributes/ConduitAttributes.h"

#include <type_traits>
#include <utility>

#include "attributes/QualifiedName.h"

namespace conduit {
namespace {

constexpr int32 kAbsent = -1;
constexpr UTF32TextChar kColon(0x3A);

// AddAttribute's last step, the append into reserved room, must not throw.
static_assert(std::is_nothrow_move_constructible_v<WideString>);

bool16 CopyIfFound(const WideString* found, WideString& out) {
  if (!found) return kFalse;
  out = *found;
  return kTrue;
}

}  // namespace

int32 ConduitAttributes::GetLength() const { return static_cast<int32>(values_.size()); }

bool16 ConduitAttributes::GetURI(uint32 index, WideString& uri) const {
  if (index >= names_.size()) return kFalse;
  WideString prefix, localName;
  SplitQualifiedName(names_[index], prefix, localName);
  const auto found = prefixes_.find(prefix);
  if (found == prefixes_.end()) return kFalse;
  uri = found->second;
  return kTrue;
}

bool16 ConduitAttributes::GetLocalName(uint32 index, WideString& localName) const {
  if (index >= names_.size()) return kFalse;
  WideString prefix;
  SplitQualifiedName(names_[index], prefix, localName);
  return kTrue;
}

bool16 ConduitAttributes::GetQName(uint32 index, WideString& qName) const {
  if (index >= names_.size()) return kFalse;
  qName = names_[index];
  return kTrue;
}

bool16 ConduitAttributes::GetType(uint32, WideString&) const { return kFalse; }
bool16 ConduitAttributes::GetType(const WideString&, WideString&) const { return kFalse; }
bool16 ConduitAttributes::GetType(const WideString&, const WideString&, WideString&) const {
  return kFalse;
}

bool16 ConduitAttributes::GetValue(const WideString& qName, WideString& value) const {
  return CopyIfFound(FindValue(qName), value);
}

bool16 ConduitAttributes::GetValue(const WideString& uri, const WideString& localName,
                                   WideString& value) const {
  if (uri.IsEmpty() || localName.IsEmpty()) return kFalse;
  const WideString* prefix = FindPrefixOf(uri);
  if (!prefix) return kFalse;
  if (prefix->IsEmpty()) return CopyIfFound(FindValue(localName), value);
  WideString qName(*prefix);
  qName.Append(kColon);
  qName.Append(localName);
  return CopyIfFound(FindValue(qName), value);
}

bool16 ConduitAttributes::GetValue(uint32 index, WideString& value) const {
  if (index >= names_.size()) return kFalse;
  return CopyIfFound(FindValue(names_[index]), value);
}

bool16 ConduitAttributes::GetIndex(const WideString& qName, int32& index) const {
  for (std::size_t at = 0; at < names_.size(); ++at) {
    if (names_[at] == qName) {
      index = static_cast<int32>(at);
      return kTrue;
    }
  }
  return kFalse;
}

bool16 ConduitAttributes::GetIndex(const WideString& uri, const WideString& localName,
                                   int32& index) const {
  if (uri.IsEmpty() || localName.IsEmpty()) return kFalse;
  const WideString* prefix = FindPrefixOf(uri);
  if (!prefix) return kFalse;
  // Reused for every name, so that their buffers are allocated once.
  WideString namePrefix, nameLocal;
  for (std::size_t at = 0; at < names_.size(); ++at) {
    SplitQualifiedName(names_[at], namePrefix, nameLocal);
    if (namePrefix == *prefix && nameLocal == localName) {
      index = static_cast<int32>(at);
      return kTrue;
    }
  }
  return kFalse;
}

bool16 ConduitAttributes::HasAttribute(const WideString& qName) const {
  return Locate(qName) != kAbsent ? kTrue : kFalse;
}

// The HostString forms look up through this class's own code, whatever a derived class does to
// their WideString forms; only GetNumberValue's goes through the virtual table.
bool16 ConduitAttributes::HasAttribute(const HostString& qName) const {
  return ConduitAttributes::HasAttribute(WideString(qName));
}

WideString ConduitAttributes::GetStringValue(const WideString& qName,
                                             const WideString* defaultValue) const {
  WideString value;
  if (ReadValue(qName, value)) return value;
  return defaultValue ? *defaultValue : WideString();
}

HostString ConduitAttributes::GetStringValue(const HostString& qName,
                                             const HostString& defaultValue) const {
  WideString value;
  if (ReadValue(WideString(qName), value)) return HostString(value);
  return defaultValue;
}

bool16 ConduitAttributes::GetBooleanValue(const WideString& qName, bool16 defaultValue) const {
  WideString value;
  if (!ReadValue(qName, value)) return defaultValue;
  // "true" and every word other than "false" read as 1.
  return value == WideString("false", -1) ? kFalse : kTrue;
}

bool16 ConduitAttributes::GetBooleanValue(const HostString& qName, bool16 defaultValue) const {
  return ConduitAttributes::GetBooleanValue(WideString(qName), defaultValue);
}

int32 ConduitAttributes::GetNumberValue(const WideString& qName, int32 defaultValue) const {
  WideString value;
  if (!ReadValue(qName, value)) return defaultValue;
  // A value that is not a number reads as the host reads it, not as the default.
  ConversionError unused = ConversionError::kNone;
  return HostString(value).GetAsNumber(&unused, nullptr);
}

int32 ConduitAttributes::GetNumberValue(const HostString& qName, int32 defaultValue) const {
  return GetNumberValue(WideString(qName), defaultValue);
}

void ConduitAttributes::AddAttribute(const WideString& uri, const WideString& qName,
                                     const WideString& value) {
  // Its prefix is in already, and a name keeps its first value and position.
  if (FindValue(qName)) return;

  WideString prefix, localName;
  SplitQualifiedName(qName, prefix, localName);
  if (prefixes_.find(prefix) == prefixes_.end()) prefixes_.emplace(std::move(prefix), uri);

  // Everything the name list needs is had before the value goes in, so that the append cannot
  // fail after it: a value without its position could never be reached again, since a retry
  // would find the name present.
  WideString name(qName);
  if (names_.size() == names_.capacity()) names_.reserve(names_.empty() ? 1 : 2 * names_.size());
  values_.emplace(qName, value);
  names_.push_back(std::move(name));
}

const WideString* ConduitAttributes::FindValue(const WideString& qName) const {
  const auto found = values_.find(qName);
  return found != values_.end() ? &found->second : nullptr;
}

const WideString* ConduitAttributes::FindPrefixOf(const WideString& uri) const {
  for (const auto& [prefix, prefixURI] : prefixes_) {
    if (prefixURI == uri) return &prefix;
  }
  return nullptr;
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

bool16 ConduitAttributes::ReadValue(const WideString& qName, WideString& value) const {
  const int32 at = Locate(qName);
  if (at == kAbsent) return kFalse;
  GetValue(static_cast<uint32>(at), value);
  return kTrue;
}

}  // namespace conduit
