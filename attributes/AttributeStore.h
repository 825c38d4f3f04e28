#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "host/Allocator.h"
#include "host/Strings.h"

namespace conduit {

// What an attribute list holds, and its lookups. Every attribute is stored once, at its
// position: its qualified name, its value, the local part of its name (known from the moment it
// is added, so no query splits a name again) and its prefix's entry. A second array holds the
// positions in ascending order of the names, for the lookups by name; a map holds each prefix
// with the URI of the first name that used it. All on the host's allocator; every comparison is
// the host's WideString::compare or operator==.
class AttributeStore {
 public:
  using PrefixMap = std::map<WideString, WideString, WideStringLess,
                             host::HostAllocator<std::pair<const WideString, WideString>>>;

  struct Attribute {
    WideString qName;
    WideString value;
    WideString afterColon;  // the local part of a name with a colon; empty for one without
    const PrefixMap::value_type* prefix;
    bool hasColon;

    const WideString& LocalName() const { return hasColon ? afterColon : qName; }
    const WideString& URI() const { return prefix->second; }
  };

  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

  // Stores the attribute unless a name equal to `qName` is stored already. An allocation failure
  // throws, leaving at most a new prefix with its URI stored.
  void Add(const WideString& uri, const WideString& qName, const WideString& value);

  std::size_t size() const noexcept { return attributes_.size(); }
  // Nil at and beyond size().
  const Attribute* At(uint32 position) const noexcept {
    return position < attributes_.size() ? &attributes_[position] : nullptr;
  }

  // The position of the name equal to `qName`; kAbsent for a name never added.
  std::size_t Find(const WideString& qName) const;
  // The attribute whose name is `localName` under the URI's first prefix: the local name alone
  // for the empty prefix, else prefix:localName. Nil when either is empty, when no prefix came
  // with the URI, or when no such name was added.
  const Attribute* FindByURIAndName(const WideString& uri, const WideString& localName) const;
  // The first position whose name splits into the URI's first prefix and `localName`; kAbsent
  // in the cases of FindByURIAndName.
  std::size_t FindByURIAndParts(const WideString& uri, const WideString& localName) const;

 private:
  using Positions = std::vector<uint32, host::HostAllocator<uint32>>;

  Positions::const_iterator LowerBound(const WideString& qName) const;
  // The first position whose prefix entry is `prefix` and whose local part is `localName`.
  std::size_t FindByParts(const PrefixMap::value_type& prefix, const WideString& localName) const;
  // The first prefix, in ascending order, that came with `uri`; nil when none did.
  const PrefixMap::value_type* FindPrefixOf(const WideString& uri) const;
  // The prefix entry of a name whose first colon is at `colon` (negative: none), added with
  // `uri` when the prefix is new.
  const PrefixMap::value_type& PrefixOf(const WideString& qName, int32 colon,
                                        const WideString& uri);
  // prefix:localName, in a string that the lookups reuse.
  const WideString& Formed(const WideString& prefix, const WideString& localName) const;
  // Room for one more attribute in both arrays, so that storing it cannot fail.
  void MakeRoom();

  PrefixMap prefixes_;
  Positions byName_;  // positions in ascending order of their names
  std::vector<Attribute, host::HostAllocator<Attribute>> attributes_;  // in the order added
  // Grows to the longest name formed, and is reused: lookups allocate only while it grows.
  mutable WideString formed_;
};

}  // namespace conduit
