#pragma once

#include <map>
#include <string>
#include <vector>

namespace conduit::test {

// One slot as the table names it or as Clang's layout dump shows it, spelled alike: white space
// only between two words, "bool16 GetValue(const WideString&,WideString&)const"; a destructor
// as its kind, "~complete", "~deleting" (Itanium) or "~scalar deleting" (Microsoft).
using Entries = std::vector<std::string>;

std::string Entry(const std::string& result, const std::string& name,
                  const std::string& parametersAndQualifiers);

// The virtual tables of a dump of -fdump-vtable-layouts, by the name of the class they belong
// to; a class with more than one table is listed once for each.
struct LayoutDump {
  bool read = false;
  std::multimap<std::string, Entries> tables;
};

LayoutDump ReadLayoutDump(const std::string& path);

}  // namespace conduit::test
