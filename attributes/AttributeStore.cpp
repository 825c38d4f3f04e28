#include "attributes/AttributeStore.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace conduit {
namespace {

constexpr UTF32TextChar kColon(0x3A);
constexpr std::size_t kFirstRoom = 8;

// Storing an attribute after its room is made must not throw.
static_assert(std::is_nothrow_move_constructible_v<AttributeStore::Attribute>);

}  // namespace

void AttributeStore::Add(const WideString& uri, const WideString& qName, const WideString& value) {
  // A name keeps its first value and position.
  const auto place = LowerBound(qName);
  if (place != byName_.end() && qName.compare(attributes_[*place].qName) == 0) return;
  const auto rank = place - byName_.begin();

  // Everything that needs memory is had before the attribute goes in, so that no failure leaves
  // a name without its position or a position without its name.
  const int32 colon = qName.IndexOf(kColon, 0);
  const PrefixMap::value_type& prefix = PrefixOf(qName, colon, uri);
  Attribute added{qName, value,
                  colon < 0 ? WideString() : WideString(qName.Data() + colon + 1,
                                                        qName.Length() - colon - 1),
                  &prefix, colon >= 0};
  MakeRoom();
  byName_.insert(byName_.begin() + rank, static_cast<uint32>(attributes_.size()));
  attributes_.push_back(std::move(added));
}

std::size_t AttributeStore::Find(const WideString& qName) const {
  const auto place = LowerBound(qName);
  if (place == byName_.end() || qName.compare(attributes_[*place].qName) != 0) return kAbsent;
  return *place;
}

const AttributeStore::Attribute* AttributeStore::FindByURIAndName(
    const WideString& uri, const WideString& localName) const {
  if (uri.IsEmpty() || localName.IsEmpty()) return nullptr;
  const PrefixMap::value_type* prefix = FindPrefixOf(uri);
  if (!prefix) return nullptr;
  const std::size_t at =
      Find(prefix->first.IsEmpty() ? localName : Formed(prefix->first, localName));
  return at == kAbsent ? nullptr : &attributes_[at];
}

std::size_t AttributeStore::FindByURIAndParts(const WideString& uri,
                                              const WideString& localName) const {
  if (uri.IsEmpty() || localName.IsEmpty()) return kAbsent;
  const PrefixMap::value_type* prefix = FindPrefixOf(uri);
  if (!prefix) return kAbsent;
  // A prefix holds no colon, so prefix:localName is the one name with these parts.
  if (!prefix->first.IsEmpty()) return Find(Formed(prefix->first, localName));
  // The empty prefix has two: the local name alone, unless a colon in it gives the name a
  // prefix of its own, and the local name after a leading colon. The first position counts.
  const std::size_t bare = localName.IndexOf(kColon, 0) < 0 ? Find(localName) : kAbsent;
  return std::min(bare, Find(Formed(prefix->first, localName)));
}

AttributeStore::Positions::const_iterator AttributeStore::LowerBound(
    const WideString& qName) const {
  return std::lower_bound(byName_.begin(), byName_.end(), qName,
                          [this](uint32 position, const WideString& name) {
                            return attributes_[position].qName.compare(name) < 0;
                          });
}

const AttributeStore::PrefixMap::value_type* AttributeStore::FindPrefixOf(
    const WideString& uri) const {
  for (const auto& entry : prefixes_) {
    if (entry.second == uri) return &entry;
  }
  return nullptr;
}

const AttributeStore::PrefixMap::value_type& AttributeStore::PrefixOf(const WideString& qName,
                                                                      int32 colon,
                                                                      const WideString& uri) {
  // The prefix is put together unit by unit in the reused string: no sub-string is allocated.
  const WideString none;
  formed_ = none;  // a copy keeps the buffer, where a move would give it away
  for (int32 i = 0; i < colon; ++i) formed_.Append(UTF32TextChar(qName.Data()[i]));
  auto found = prefixes_.find(formed_);
  if (found == prefixes_.end()) found = prefixes_.emplace(formed_, uri).first;
  return *found;
}

const WideString& AttributeStore::Formed(const WideString& prefix,
                                         const WideString& localName) const {
  formed_ = prefix;
  formed_.Append(kColon);
  formed_.Append(localName);
  return formed_;
}

void AttributeStore::MakeRoom() {
  if (attributes_.size() == attributes_.capacity()) {
    attributes_.reserve(std::max(kFirstRoom, 2 * attributes_.size()));
  }
  if (byName_.capacity() < attributes_.capacity()) byName_.reserve(attributes_.capacity());
}

}  // namespace conduit
