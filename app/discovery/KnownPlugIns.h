#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "discovery/ModuleStamp.h"
#include "host/Types.h"

namespace app {

// What an earlier probe, or an earlier crash, found of one module.
struct KnownPlugIn {
  ModuleStamp stamp;
  bool good = false;
  std::string reason;                             // why a module is not good
  std::vector<ImplementationID> implementations;  // what a good module registers
  // A good module's metadata as its file carries it, so that a known module's file is not read
  // again: the stamp that keeps the probe's verdict keeps this too.
  std::string metadata;

  bool operator==(const KnownPlugIn&) const = default;
};

// The cache of known plug-ins: one JSON file, keyed by the module's path and valid for the
// stamp it was made with. A file that is missing, damaged or of another format counts as empty.
class KnownPlugIns {
 public:
  // An empty cache that is never saved, for runs without a cache folder.
  KnownPlugIns() = default;
  static KnownPlugIns Load(const std::filesystem::path& file);

  // The entry of the module as it is now; nothing for a module never seen, or changed since.
  const KnownPlugIn* Find(const ModuleStamp& stamp) const;
  void Remember(KnownPlugIn plugIn);
  void Forget();

  // Replaces the file whole, so that a reader never sees half of it, unless it holds what this
  // cache knows already. False, with the reason, when it cannot be written.
  bool Save(std::string& error) const;

 private:
  std::filesystem::path file_;
  std::map<std::string, KnownPlugIn> entries_;
  bool changed_ = false;  // since it was read
};

}  // namespace app
