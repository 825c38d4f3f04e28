#include "discovery/Discovery.h"

#include <algorithm>
#include <map>

#include "discovery/DeadMansPedal.h"
#include "discovery/KnownPlugIns.h"
#include "discovery/PathText.h"
#include "discovery/Probe.h"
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
  std::error_code listing;
  std::vector<fs::path> binaries;
  for (const auto& entry : fs::directory_iterator(folder, listing)) {
    if (entry.is_regular_file() && IsModuleBinary(entry.path())) binaries.push_back(entry.path());
  }
  if (listing) {
    error = SystemReason(listing);
    return std::nullopt;
  }
  std::sort(binaries.begin(), binaries.end());

  Discovery discovery;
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
  for (const fs::path& binary : binaries) {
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
    const KnownPlugIn examined = Examine(*stamp, settings, known);
    if (!examined.good) {
      leaveOut(examined.reason);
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
  }

  if (std::string saving; !known.Save(saving)) {
    discovery.warnings.push_back("the cache of known plug-ins is not kept: " + saving);
  }
  return discovery;
}

}  // namespace app
