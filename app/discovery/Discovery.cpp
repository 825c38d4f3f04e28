#include "discovery/Discovery.h"

#include <algorithm>
#include <map>

#include "discovery/DeadMansPedal.h"
#include "discovery/KnownPlugIns.h"
#include "discovery/PathText.h"
#include "discovery/ProbeModules.h"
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

// A module binary of the folder as it is read before any probe: its stamp, what the cache knows
// of it, and its checked metadata, or why it is left out already.
struct Candidate {
  std::string path;
  std::optional<ModuleStamp> stamp;
  const KnownPlugIn* known = nullptr;      // what the cache knows of the module as it is now
  std::string metadataText;                // as read from the file of a module not known
  std::optional<PlugInMetadata> metadata;  // none for a module known bad
  std::string fault;
};

Candidate ReadCandidate(const fs::directory_entry& entry, const FolderStamps& stamps,
                        const KnownPlugIns& known) {
  Candidate candidate;
  std::error_code unreadable;
  candidate.stamp = stamps.Of(entry, unreadable);
  candidate.path = candidate.stamp ? candidate.stamp->path : PathToUtf8(entry.path());
  if (!candidate.stamp) {
    candidate.fault = "it cannot be read: " + SystemReason(unreadable);
    return candidate;
  }
  // A module known as it is now carries the metadata it carried then.
  candidate.known = known.Find(*candidate.stamp);
  if (candidate.known && !candidate.known->good) return candidate;
  std::string fault;
  const bool cached = candidate.known && !candidate.known->metadata.empty();
  if (!cached && !host::ReadEmbeddedMetadata(candidate.path, candidate.metadataText, fault)) {
    candidate.fault = fault;
    return candidate;
  }
  candidate.metadata =
      ParsePlugInMetadata(cached ? candidate.known->metadata : candidate.metadataText, fault);
  if (!candidate.metadata) candidate.fault = "its metadata: " + fault;
  return candidate;
}

// What the cache, or else a probe of this run, knows of each candidate that is not left out
// already: the modules that the cache does not know are probed in one pass, and it learns their
// results.
std::vector<ProbeResult> Examine(std::vector<Candidate>& candidates,
                                 const DiscoverySettings& settings, KnownPlugIns& known) {
  std::vector<ProbeResult> examined(candidates.size());
  std::vector<std::string> unknown;
  std::map<std::string, std::vector<std::size_t>> probedFor;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& candidate = candidates[i];
    if (!candidate.fault.empty()) continue;
    if (const KnownPlugIn* entry = candidate.known) {
      examined[i] = {entry->good, entry->reason, entry->implementations};
      if (!entry->good) {
        examined[i].reason += " (known from an earlier run; --rescan probes it again)";
      }
      continue;
    }
    // Two names of one file are probed once.
    auto& places = probedFor[candidate.path];
    if (places.empty()) unknown.push_back(candidate.path);
    places.push_back(i);
  }
  const std::vector<ProbeResult> probed = ProbeModules(
      unknown, {settings.program, settings.probeLimit, settings.probeJobs, settings.probeBatch});
  for (std::size_t k = 0; k < unknown.size(); ++k) {
    for (const std::size_t i : probedFor[unknown[k]]) {
      const ProbeResult& result = probed[k];
      examined[i] = result;
      known.Remember({*candidates[i].stamp, result.good, result.reason, result.implementations,
                      result.good ? std::move(candidates[i].metadataText) : std::string()});
    }
  }
  return examined;
}

}  // namespace

std::optional<Discovery> Discover(const fs::path& folder, const DiscoverySettings& settings,
                                  std::string& error) {
  std::error_code listing;
  std::vector<fs::directory_entry> binaries;
  for (const auto& entry : fs::directory_iterator(folder, listing)) {
    if (entry.is_regular_file() && IsModuleBinary(entry.path())) binaries.push_back(entry);
  }
  if (listing) {
    error = SystemReason(listing);
    return std::nullopt;
  }
  // By name: the entries share their folder, and comparing paths part by part costs more.
  std::sort(binaries.begin(), binaries.end(),
            [](const auto& a, const auto& b) { return a.path().native() < b.path().native(); });

  Discovery discovery;
  KnownPlugIns known;
  if (!settings.cacheFolder.empty()) {
    known = KnownPlugIns::Load(settings.cacheFolder / kKnownPlugInsFile);
    if (settings.rescan) known.Forget();
    // A host that ended while it loaded a module was ended by that module.
    for (const std::string& crashed : DeadMansPedal::CollectCrashes(settings.cacheFolder)) {
      if (const auto stamp = StampOf(PathFromUtf8(crashed))) {
        known.Remember({*stamp, false, "it crashed conduit-host when it was last loaded", {}, {}});
      }
    }
  }

  const FolderStamps stamps(folder);
  std::vector<Candidate> candidates;
  for (const fs::directory_entry& binary : binaries) {
    candidates.push_back(ReadCandidate(binary, stamps, known));
  }
  const std::vector<ProbeResult> examinations = Examine(candidates, settings, known);

  Owners owners;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    Candidate& candidate = candidates[i];
    const std::string& path = candidate.path;
    const auto leaveOut = [&](const std::string& reason) {
      discovery.leftOut.push_back({path, reason});
    };
    if (!candidate.fault.empty()) {
      leaveOut(candidate.fault);
      continue;
    }
    const ProbeResult& examined = examinations[i];
    if (!examined.good) {
      leaveOut(examined.reason);
      continue;
    }
    FoundModule module{path, std::move(*candidate.metadata), examined.implementations};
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
