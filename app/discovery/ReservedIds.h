#pragma once

#include <string_view>

#include "host/Types.h"

namespace app {

// The file of the Conduit module in a plug-in folder. Discovery examines it before every other
// module, so that no module can take its IDs by sorting first.
#if defined(_WIN32)
inline constexpr std::string_view kConduitModuleFile = "conduit.dll";
#else
inline constexpr std::string_view kConduitModuleFile = "conduit.so";
#endif

// The owners that ReservedOwner names.
inline constexpr std::string_view kConduitModuleOwner = "the Conduit module";
inline constexpr std::string_view kHostOwner = "the host";

// Who owns a class or implementation ID that no other plug-in may claim, in the words of a
// message ("the Conduit module", "the host"); empty for an ID that a plug-in may use. The
// Conduit module's blocks are 0x1AA and 0x1C0, the host's own the block 0x001 (its interfaces)
// and 0x7F0 (the validator's parts); docs/app.md, "Choosing IDs".
std::string_view ReservedOwner(uint32 id);

}  // namespace app
