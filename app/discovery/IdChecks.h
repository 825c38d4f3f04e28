#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "discovery/PlugInMetadata.h"

namespace app {

// More than any module needs; a probe that reports more is not believed. It also bounds the
// checks of the module's bindings against what it registers.
inline constexpr std::size_t kMaxRegisteredImplementations = 1024;

// Whose IDs a module may use among the reserved blocks: the Conduit module those of the Conduit
// module, no module the host's.
struct ReservedUse {
  bool isConduitModule = false;  // the module is the folder's Conduit module file
  std::string conduitModule;     // the path of that file, which a message names as the owner
};

// The first class ID, or implementation ID bound by a class, of `metadata` that lies in a
// reserved block that the module may not use, as a reason that names the owner; empty when
// there is none.
std::string ReservedClaim(const PlugInMetadata& metadata, const ReservedUse& use);
// The same for the implementations that the module registers.
std::string ReservedClaim(const std::vector<ImplementationID>& registered, const ReservedUse& use);

// Why a module that registers `registered` is not believed; empty when it may register them.
std::string TooManyImplementations(const std::vector<ImplementationID>& registered);

}  // namespace app
