#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

// The attribute list as docs/attributes.md describes it, over standard containers: a prefix map,
// a value map and the name list; a repeated name changes nothing. Every query answers nullopt
// where the list answers 0.
class AttributeListModel {
 public:
  struct Split {
    std::u16string prefix;
    std::u16string local;
  };
  // At the first colon; without one, the empty prefix and the whole name.
  static Split SplitName(const std::u16string& qName);

  void Add(const std::u16string& uri, const std::u16string& qName, const std::u16string& value);

  std::size_t Length() const { return names_.size(); }
  std::optional<std::u16string> Uri(std::uint32_t position) const;
  std::optional<std::u16string> LocalName(std::uint32_t position) const;
  std::optional<std::u16string> QName(std::uint32_t position) const;
  std::optional<std::u16string> ValueAt(std::uint32_t position) const;
  std::optional<std::u16string> Value(const std::u16string& qName) const;
  std::optional<std::u16string> Value(const std::u16string& uri, const std::u16string& local) const;
  std::optional<std::int32_t> Index(const std::u16string& qName) const;
  std::optional<std::int32_t> Index(const std::u16string& uri, const std::u16string& local) const;

 private:
  // The first prefix, in ascending order, that came with the URI.
  std::optional<std::u16string> PrefixOf(const std::u16string& uri) const;

  std::map<std::u16string, std::u16string> prefixes_;
  std::map<std::u16string, std::u16string> values_;
  std::vector<std::u16string> names_;
};

}  // namespace fuzz
