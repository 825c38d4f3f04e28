#include "discovery/Discovery.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include "discovery/DeadMansPedal.h"
#include "discovery/IdChecks.h"
#include "discovery/KnownPlugIns.h"
#include "discovery/PathText.h"
#include "discovery/ProbeModules.h"
#include "discovery/ReservedIds.h"
#include "discovery/SystemReason.h"
#include "host/application/EmbeddedMetadata.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A file name as the system compares it: without regard to (ASCII) case on Windows.
bool IsNamed(const fs::path& name, std::string_view expected) {
  const std::string text = PathToUtf8(name);
#if defined(_WIN32)
  return std::equal(text.begin(), text.end(), expected.begin(), expected.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
#else
  return text == expected;
#endif
}

bool IsModuleBinary(const fs::path& path) {
#if defined(_WIN32)
  return IsNamed(path.extension(), ".dll");
#else
  return IsNamed(path.extension(), ".so");
#endif
}

// The folder's entries named like a module: the files to examine, in name order, and a line for
// each entry that cannot be one (a folder, a symbolic link to nothing, a named pipe: opening
// one would wait for a writer). False, with the reason, when the folder cannot be listed.
bool ListModules(const fs::path& folder, std::vector<fs::directory_entry>& binaries,
                 std::vector<LeftOutModule>& notModules, std::string& error) {
  std::error_code listing;
  for (const auto& entry : fs::directory_iterator(folder, listing)) {
    if (!IsModuleBinary(entry.path())) continue;
    std::error_code unreadable;
    const fs::file_status status = entry.status(unreadable);
    if (status.type() == fs::file_type::regular) {
      binaries.push_back(entry);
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
  // By name: the entries share their folder, and comparing paths part by part costs more.
  std::sort(binaries.begin(), binaries.end(),
            [](const auto& a, const auto& b) { return a.path().native() < b.path().native(); });
  return true;
}

bool IsConduitModule(const fs::path& binary) {
  return IsNamed(binary.filename(), kConduitModuleFile);
}

// The places of `binaries` (in name order) in the order they are examined: the Conduit module
// first, whatever its name sorts as, so that no module takes its IDs by coming before it.
std::vector<std::size_t> InExaminationOrder(const std::vector<fs::directory_entry>& binaries) {
  std::vector<std::size_t> places(binaries.size());
  for (std::size_t i = 0; i < places.size(); ++i) places[i] = i;
  std::stable_partition(places.begin(), places.end(),
                        [&](std::size_t place) { return IsConduitModule(binaries[place].path()); });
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
                        const KnownPlugIns& known, const ReservedUse& use) {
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
  if (!candidate.metadata) {
    candidate.fault = "its metadata: " + fault;
  } else if (const std::string claim = ReservedClaim(*candidate.metadata, use); !claim.empty()) {
    // Before any probe: a module that claims another's IDs runs no code of its own here.
    candidate.fault = "its metadata: " + claim;
  }
  return candidate;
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
  std::vector<fs::directory_entry> binaries;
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
        known.Remember({*stamp, false, "it crashed conduit-host when it was last loaded", {}, {}});
      }
    }
  }

  const FolderStamps stamps(folder);
  std::vector<Candidate> candidates;
  for (const fs::directory_entry& binary : binaries) {
    const ReservedUse& use = IsConduitModule(binary.path()) ? conduitUse : otherUse;
    candidates.push_back(ReadCandidate(binary, stamps, known, use));
  }
  const std::vector<ProbeResult> examinations = Examine(candidates, settings, known);

  Owners owners;
  // Each found module's place in name order, in which they are loaded and numbered.
  std::vector<std::size_t> places;
  for (const std::size_t place : InExaminationOrder(binaries)) {
    Candidate& candidate = candidates[place];
    const std::string& path = candidate.path;
    const ReservedUse& use = IsConduitModule(binaries[place].path()) ? conduitUse : otherUse;
    const auto leaveOut = [&](const std::string& reason) {
      discovery.leftOut.push_back({path, reason});
    };
    if (!candidate.fault.empty()) {
      leaveOut(candidate.fault);
      continue;
    }
    const ProbeResult& examined = examinations[place];
    if (!examined.good) {
      leaveOut(examined.reason);
      continue;
    }
    if (const std::string claim = CheckRegistered(examined.implementations, use); !claim.empty()) {
      leaveOut(claim);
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
    places.push_back(place);
  }
  discovery.modules = InNameOrder(std::move(discovery.modules), places);

  if (std::string saving; !known.Save(saving)) {
    discovery.warnings.push_back("the cache of known plug-ins is not kept: " + saving);
  }
  return discovery;
}

}  // namespace app
