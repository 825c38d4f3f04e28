// The data registry's Lookup against a bare std::map of the same names, hits and misses.
#include <map>
#include <string>
#include <vector>

#include "Cases.h"
#include "host/application/HostObject.h"
#include "registry/DataRegistry.h"

namespace conduit::bench {
namespace {

// Names in no order, of the length of a plug-in's keys.
std::vector<HostString> Names(int count, const char* suffix) {
  std::vector<HostString> names;
  for (int i = 0; i < count; ++i) {
    // 7919 and 100003 share no factor, so the numbers are distinct for any count up to 100003.
    // They run 0, 7919, 15838 and so on, and wrap at i = 13, where 102947 becomes 2944.
    names.emplace_back(("stored.entry-" + std::to_string((i * 7919) % 100003) + suffix).c_str());
  }
  return names;
}

void Run(Meter& meter, bool module, int count, bool hits) {
  std::vector<host::InterfacePtr<host::HostObject>> objects;
  const std::vector<HostString> stored = Names(count, "");
  // A miss asks for the stored names with a suffix added, so none of them is found.
  const std::vector<HostString> asked = hits ? stored : Names(count, ".absent");
  DataRegistry registry(nullptr);
  std::map<HostString, IHostUnknown*, HostStringLess> bare;
  for (const HostString& name : stored) {
    objects.push_back(host::HostObject::CreateEmpty(name.ToUTF8()));
    registry.Register(name, objects.back().get());
    bare.emplace(name, objects.back().get());
    // Keyed by address, because each side makes objects of its own and their addresses may differ
    // between runs.
    ObjectNames()[objects.back().get()] = name.ToUTF8();
  }
  const IDataRegistry& lookups = registry;
  if (module) {
    meter.Repeat(asked.size(),
                 [&](std::size_t i) { return static_cast<const void*>(lookups.Lookup(asked[i])); });
  } else {
    meter.Repeat(asked.size(), [&](std::size_t i) {
      const auto found = bare.find(asked[i]);
      return static_cast<const void*>(found != bare.end() ? found->second : nullptr);
    });
  }
  registry.Clear();
  // Emptied while the objects still live: a later run may get the same addresses for other
  // objects.
  ObjectNames().clear();
}

void AddRegistryCases(std::vector<Case>& cases) {
  for (const bool hits : {true, false}) {
    for (const int count : {8, 64, 512}) {
      const std::string group =
          std::string("registry Lookup, ") + (hits ? "hit" : "miss") + "/" + std::to_string(count);
      // Both sides carry the same group name, which is what pairs them for the comparison. Two
      // kinds and three counts make six groups, such as "registry Lookup, hit/8".
      cases.push_back({group, "module", [=](Meter& m) { Run(m, true, count, hits); }});
      cases.push_back({group, "std::map", [=](Meter& m) { Run(m, false, count, hits); }});
    }
  }
}

const CaseFamily gRegistryCases(&AddRegistryCases);

}  // namespace
}  // namespace conduit::bench
