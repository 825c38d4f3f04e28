#include "discovery/Discovery.h"

#include <algorithm>
#include <map>

#include "discovery/DeadMansPedal.h"
#include "discovery/IdChecks.h"
#include "discovery/KnownPlugIns.h"
#include "discovery/PathText.h"
#include "discovery/Probe.h"
#include "discovery/ReservedIds.h"
#include "discovery/SystemReason.h"
#include "host/application/EmbeddedMetadata.h"

namespace app {
namespace {

namespace fs = std::filesystem;

bool IsModuleBinary(const fs::path& path) {
#if defined(_WIN32)
  return path.extension() == ".dll";
#else
  return path.extension() == ".so";
#endif
}

// The folder's entries named like a module: the files to examine, in name order, and a line for
// each entry that cannot be one (a folder, a symbolic link to nothing, a named pipe: opening
// one would wait for a writer). False, with the reason, when the folder cannot be listed.
bool ListModules(const fs::path& folder, std::vector<fs::path>& binaries,
                 std::vector<LeftOutModule>& notModules, std::string& error) {
  std::error_code listing;
  for (const auto& entry : fs::directory_iterator(folder, listing)) {
    if (!IsModuleBinary(entry.path())) continue;
    std::error_code unreadable;
    const fs::file_status status = entry.status(unreadable);
    if (status.type() == fs::file_type::regular) {
      binaries.push_back(entry.path());
      continue;
    }
    std::string reason;
    if (status.type() == fs::file_type::not_found && entry.is_symlink()) {
      reason = "it is a symbolic link to nothing";
    } else if (status.type() == fs::file_type::directory) {
      reason = "it is a folder, not a module";
    } else if (unreadable) {
      reason = "it cannot be read: " + SystemReason(unreadable);
    } else {
      reason = "it is not a regular file";
    }
    std::error_code ignored;
    notModules.push_back(
        {PathToUtf8(fs::absolute(entry.path(), ignored).lexically_normal()), reason});
  }
  if (listing) {
    error = SystemReason(listing);
    return false;
  }
  std::sort(binaries.begin(), binaries.end());
  return true;
}

bool IsConduitModule(const fs::path& binary) {
  return PathToUtf8(binary.filename()) == kConduitModuleFile;
}

// The places of `binaries` (in name order) in the order they are examined: the Conduit module
// first, whatever its name sorts as, so that no module takes its IDs by coming before it.
std::vector<std::size_t> InExaminationOrder(const std::vector<fs::path>& binaries) {
  std::vector<std::size_t> places(binaries.size());
  for (std::size_t i = 0; i < places.size(); ++i) places[i] = i;
  std::stable_partition(places.begin(), places.end(),
                        [&](std::size_t place) { return IsConduitModule(binaries[place]); });
  return places;
}

// The first reason not to believe what a probe found of a module: more implementations than any
// module registers, or one of a block reserved for another.
std::string CheckRegistered(const std::vector<ImplementationID>& registered,
                            const ReservedUse& use) {
  if (std::string tooMany = TooManyImplementations(registered); !tooMany.empty()) return tooMany;
  return ReservedClaim(registered, use);
}

// Who defined each class and registered each implementation so far: the first keeps it.
struct Owners {
  std::map<ClassID, std::string> classes;
  std::map<ImplementationID, std::string> implementations;
};

// The first fault of a module's metadata against what it registers and what the modules before
// it own; empty when there is none.
std::string CheckAgainstOthers(const FoundModule& module, const Owners& owners) {
  const auto& registered = module.implementations;
  for (const ClassMetadata& type : module.metadata.classes) {
    for (const host::InterfaceBinding& binding : type.definition.interfaces) {
      if (std::find(registered.begin(), registered.end(), binding.implementation) ==
          registered.end()) {
        return DescribeClass(type) + " binds the interface " + HexID(binding.interface) +
               " to the implementation " + HexID(binding.implementation) +
               ", which the module does not register";
      }
    }
    if (const auto owner = owners.classes.find(type.id); owner != owners.classes.end()) {
      return DescribeClass(type) + " is already defined by " + owner->second +
             ", which was loaded first";
    }
  }
  for (const ImplementationID id : registered) {
    if (const auto owner = owners.implementations.find(id); owner != owners.implementations.end()) {
      return "its implementation " + HexID(id) + " is already registered by " + owner->second +
             ", which was loaded first";
    }
  }
  return {};
}

std::vector<std::string> UnusedImplementations(const FoundModule& module) {
  std::vector<std::string> warnings;
  for (const ImplementationID id : module.implementations) {
    const bool used =
        std::any_of(module.metadata.classes.begin(), module.metadata.classes.end(),
                    [&](const ClassMetadata& type) {
                      return std::any_of(
                          type.definition.interfaces.begin(), type.definition.interfaces.end(),
                          [&](const host::InterfaceBinding& b) { return b.implementation == id; });
                    });
    if (!used) {
      warnings.push_back(module.path + ": the implementation " + HexID(id) +
                         " is registered, but no class of its metadata binds it");
    }
  }
  return warnings;
}

// The modules back in name order, from each one's place in it.
std::vector<FoundModule> InNameOrder(std::vector<FoundModule> modules,
                                     const std::vector<std::size_t>& places) {
  std::vector<std::size_t> order(modules.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return places[a] < places[b]; });
  std::vector<FoundModule> sorted;
  for (const std::size_t i : order) sorted.push_back(std::move(modules[i]));
  return sorted;
}

// What the cache, or else a probe, knows of the module; the cache learns a probe's result.
KnownPlugIn Examine(const ModuleStamp& stamp, const DiscoverySettings& settings,
                    KnownPlugIns& known) {
  if (const KnownPlugIn* entry = known.Find(stamp)) {
    KnownPlugIn cached = *entry;
    if (!cached.good) cached.reason += " (known from an earlier run; --rescan probes it again)";
    return cached;
  }
  const ProbeResult probe = ProbeInChildProcess(settings.program, stamp.path, settings.probeLimit);
  KnownPlugIn learned{stamp, probe.good, probe.reason, probe.implementations};
  known.Remember(learned);
  return learned;
}

}  // namespace

std::optional<Discovery> Discover(const fs::path& folder, const DiscoverySettings& settings,
                                  std::string& error) {
  std::vector<fs::path> binaries;
  Discovery discovery;
  if (!ListModules(folder, binaries, discovery.leftOut, error)) return std::nullopt;
  std::error_code ignored;
  const fs::path conduitModule = fs::weakly_canonical(fs::absolute(folder, ignored), ignored) /
                                 std::string(kConduitModuleFile);
  const ReservedUse conduitUse{true, PathToUtf8(conduitModule)};
  ReservedUse otherUse = conduitUse;
  otherUse.isConduitModule = false;

  KnownPlugIns known;
  if (!settings.cacheFolder.empty()) {
    known = KnownPlugIns::Load(settings.cacheFolder / kKnownPlugInsFile);
    if (settings.rescan) known.Forget();
    // A host that ended while it loaded a module was ended by that module.
    for (const std::string& crashed : DeadMansPedal::CollectCrashes(settings.cacheFolder)) {
      if (const auto stamp = StampOf(PathFromUtf8(crashed))) {
        known.Remember({*stamp, false, "it crashed conduit-host when it was last loaded", {}});
      }
    }
  }

  Owners owners;
  // Each found module's place in name order, in which they are loaded and numbered.
  std::vector<std::size_t> places;
  for (const std::size_t place : InExaminationOrder(binaries)) {
    const fs::path& binary = binaries[place];
    const ReservedUse& use = IsConduitModule(binary) ? conduitUse : otherUse;
    std::error_code unreadable;
    const auto stamp = StampOf(binary, unreadable);
    const std::string path = stamp ? stamp->path : PathToUtf8(binary);
    const auto leaveOut = [&](const std::string& reason) {
      discovery.leftOut.push_back({path, reason});
    };
    if (!stamp) {
      leaveOut("it cannot be read: " + SystemReason(unreadable));
      continue;
    }
    std::string bytes, fault;
    if (!host::ReadEmbeddedMetadata(path, bytes, fault)) {
      leaveOut(fault);
      continue;
    }
    auto metadata = ParsePlugInMetadata(bytes, fault);
    if (!metadata) {
      leaveOut("its metadata: " + fault);
      continue;
    }
    if (const std::string claim = ReservedClaim(*metadata, use); !claim.empty()) {
      leaveOut("its metadata: " + claim);
      continue;
    }
    const KnownPlugIn examined = Examine(*stamp, settings, known);
    if (!examined.good) {
      leaveOut(examined.reason);
      continue;
    }
    if (const std::string claim = CheckRegistered(examined.implementations, use); !claim.empty()) {
      leaveOut(claim);
      continue;
    }
    FoundModule module{path, std::move(*metadata), examined.implementations};
    if (const std::string conflict = CheckAgainstOthers(module, owners); !conflict.empty()) {
      leaveOut(conflict);
      continue;
    }
    for (const ClassMetadata& type : module.metadata.classes) owners.classes[type.id] = path;
    for (const ImplementationID id : module.implementations) owners.implementations[id] = path;
    for (std::string& warning : UnusedImplementations(module))
      discovery.warnings.push_back(std::move(warning));
    discovery.modules.push_back(std::move(module));
    places.push_back(place);
  }
  discovery.modules = InNameOrder(std::move(discovery.modules), places);

  if (std::string saving; !known.Save(saving)) {
    discovery.warnings.push_back("the cache of known plug-ins is not kept: " + saving);
  }
  return discovery;
}

}  // namespace app
