#include "discovery/IdChecks.h"

#include <cstdio>

#include "discovery/ReservedIds.h"

namespace app {
namespace {

// "in the block 0x1AA reserved for the Conduit module, /plugins/conduit.so"; empty when the
// module may use the ID.
std::string Reserved(uint32 id, const ReservedUse& use) {
  const std::string_view owner = ReservedOwner(id);
  if (owner.empty() || (owner == kConduitModuleOwner && use.isConduitModule)) return {};
  char block[16];
  std::snprintf(block, sizeof block, "0x%X", id >> 8);
  std::string reason = "in the block " + std::string(block) + " reserved for " + std::string(owner);
  if (owner == kConduitModuleOwner) reason += ", " + use.conduitModule;
  return reason;
}

}  // namespace

std::string ReservedClaim(const PlugInMetadata& metadata, const ReservedUse& use) {
  for (const ClassMetadata& type : metadata.classes) {
    if (std::string reserved = Reserved(type.id, use); !reserved.empty()) {
      return DescribeClass(type) + " has an ID " + reserved;
    }
    for (const host::InterfaceBinding& binding : type.definition.interfaces) {
      if (std::string reserved = Reserved(binding.implementation, use); !reserved.empty()) {
        return DescribeClass(type) + " binds the implementation " + HexID(binding.implementation) +
               ", " + reserved;
      }
    }
  }
  return {};
}

std::string ReservedClaim(const std::vector<ImplementationID>& registered, const ReservedUse& use) {
  for (const ImplementationID id : registered) {
    if (std::string reserved = Reserved(id, use); !reserved.empty()) {
      return "it registers the implementation " + HexID(id) + ", " + reserved;
    }
  }
  return {};
}

std::string TooManyImplementations(const std::vector<ImplementationID>& registered) {
  if (registered.size() <= kMaxRegisteredImplementations) return {};
  return "it registers " + std::to_string(registered.size()) + " implementations, more than the " +
         std::to_string(kMaxRegisteredImplementations) + " that a module may";
}

}  // namespace app
