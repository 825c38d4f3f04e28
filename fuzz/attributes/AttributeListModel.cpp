/*
 * Answers attribute queries from three containers that Add fills together: names_ gives the
 * positions, values_ the value of each qualified name, prefixes_ the URI of each prefix. Queries
 * by position start from names_ and look the rest up from the name; queries by URI first turn the
 * URI into one prefix. A URI thus belongs to a prefix, not to a single attribute.
 */
#include "AttributeListModel.h"

namespace fuzz {

AttributeListModel::Split AttributeListModel::SplitName(const std::u16string& qName) {
  const auto colon = qName.find(u':');
  if (colon == std::u16string::npos) return {u"", qName};
  return {qName.substr(0, colon), qName.substr(colon + 1)};
}

void AttributeListModel::Add(const std::u16string& uri, const std::u16string& qName,
                             const std::u16string& value) {
  if (values_.count(qName)) return;
  // The first URI of a prefix stays: after "p:a" with "U" and "p:b" with "V", Uri(1) answers "U".
  prefixes_.try_emplace(SplitName(qName).prefix, uri);
  values_.emplace(qName, value);
  names_.push_back(qName);
}

std::optional<std::u16string> AttributeListModel::Uri(std::uint32_t position) const {
  if (position >= names_.size()) return std::nullopt;
  const auto found = prefixes_.find(SplitName(names_[position]).prefix);
  if (found == prefixes_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::u16string> AttributeListModel::LocalName(std::uint32_t position) const {
  if (position >= names_.size()) return std::nullopt;
  return SplitName(names_[position]).local;
}

std::optional<std::u16string> AttributeListModel::QName(std::uint32_t position) const {
  if (position >= names_.size()) return std::nullopt;
  return names_[position];
}

std::optional<std::u16string> AttributeListModel::ValueAt(std::uint32_t position) const {
  if (position >= names_.size()) return std::nullopt;
  return Value(names_[position]);
}

std::optional<std::u16string> AttributeListModel::Value(const std::u16string& qName) const {
  const auto found = values_.find(qName);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::u16string> AttributeListModel::PrefixOf(const std::u16string& uri) const {
  // Only the lowest prefix is tried: when p and q both have "U" and the list holds just "q:a",
  // Value("U", "a") looks for "p:a" and misses.
  for (const auto& [prefix, prefixUri] : prefixes_) {
    if (prefixUri == uri) return prefix;
  }
  return std::nullopt;
}

std::optional<std::u16string> AttributeListModel::Value(const std::u16string& uri,
                                                        const std::u16string& local) const {
  if (uri.empty() || local.empty()) return std::nullopt;
  const auto prefix = PrefixOf(uri);
  if (!prefix) return std::nullopt;
  return Value(prefix->empty() ? local : *prefix + u":" + local);
}

std::optional<std::int32_t> AttributeListModel::Index(const std::u16string& qName) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == qName) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

std::optional<std::int32_t> AttributeListModel::Index(const std::u16string& uri,
                                                      const std::u16string& local) const {
  if (uri.empty() || local.empty()) return std::nullopt;
  const auto prefix = PrefixOf(uri);
  if (!prefix) return std::nullopt;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const Split split = SplitName(names_[i]);
    // The split halves are compared, so an empty prefix with local name "a" matches ":a" as well
    // as "a".
    if (split.prefix == *prefix && split.local == local) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

}  // namespace fuzz
