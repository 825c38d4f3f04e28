#include "attributes/AttributeStore.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace conduit {
namespace {

constexpr UTF32TextChar kColon(0x3A);
constexpr std::size_t kFirstRoom = 8;
// Up to this length a scan of the stored parts beats forming a name and searching for it.
constexpr std::size_t kScannedLength = 16;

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
  Attribute added{
      qName, value,
      colon < 0 ? WideString() : WideString(qName.Data() + colon + 1, qName.Length() - colon - 1),
      &prefix, colon >= 0};
  MakeRoom();
  byName_.insert(byName_.begin() + rank, static_cast<uint32>(attributes_.size()));
  attributes_.push_back(std::move(added));
}

std::size_t AttributeStore::Find(const WideString& qName) const {
  // A search that stops at the first name that compares equal.
  std::size_t low = 0, high = byName_.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const uint32 position = byName_[middle];
    const int32 order = attributes_[position].qName.compare(qName);
    if (order == 0) return position;
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return kAbsent;
}

const AttributeStore::Attribute* AttributeStore::FindByURIAndName(
    const WideString& uri, const WideString& localName) const {
  if (uri.IsEmpty() || localName.IsEmpty()) return nullptr;
  const PrefixMap::value_type* prefix = FindPrefixOf(uri);
  if (!prefix) return nullptr;
  // For a prefix, the name prefix:localName is the one whose parts are these; for the empty
  // prefix it is the local name alone.
  const std::size_t at =
      prefix->first.IsEmpty() ? Find(localName) : FindByParts(*prefix, localName);
  return at == kAbsent ? nullptr : &attributes_[at];
}

std::size_t AttributeStore::FindByURIAndParts(const WideString& uri,
                                              const WideString& localName) const {
  if (uri.IsEmpty() || localName.IsEmpty()) return kAbsent;
  const PrefixMap::value_type* prefix = FindPrefixOf(uri);
  return prefix ? FindByParts(*prefix, localName) : kAbsent;
}

std::size_t AttributeStore::FindByParts(const PrefixMap::value_type& prefix,
                                        const WideString& localName) const {
  // A short list is scanned, comparing each stored local part under the same prefix entry; a
  // longer one is searched by name. Both find the first position with these parts.
  if (attributes_.size() <= kScannedLength) {
    for (std::size_t at = 0; at < attributes_.size(); ++at) {
      const Attribute& attribute = attributes_[at];
      if (attribute.prefix == &prefix && attribute.LocalName() == localName) return at;
    }
    return kAbsent;
  }
  // A prefix holds no colon, so prefix:localName is the one name with these parts.
  if (!prefix.first.IsEmpty()) return Find(Formed(prefix.first, localName));
  // The empty prefix has two: the local name alone, unless a colon in it gives the name a
  // prefix of its own, and the local name after a leading colon. The first position counts.
  const std::size_t bare = localName.IndexOf(kColon, 0) < 0 ? Find(localName) : kAbsent;
  return std::min(bare, Find(Formed(prefix.first, localName)));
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
  // The prefix is put together unit by unit in the reused string, so no sub-string is
  // allocated; a copy of the whole name first makes room for it at once. Copies keep the
  // buffer, where a move would give it away.
  const WideString none;
  if (colon > 0) formed_ = qName;
  formed_ = none;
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
