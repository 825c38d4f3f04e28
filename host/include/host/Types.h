/// @file
/// The base types that every interface of the host speaks in.
#pragma once

#include <cstdint>

using bool16 = std::int16_t;   ///< The host's boolean: 0 is false, any other value true.
using int16 = std::int16_t;    ///< A signed 16-bit integer.
using uint16 = std::uint16_t;  ///< An unsigned 16-bit integer.
using int32 = std::int32_t;    ///< A signed 32-bit integer.
using uint32 = std::uint32_t;  ///< An unsigned 32-bit integer.
using int64 = std::int64_t;    ///< A signed 64-bit integer.
using uint64 = std::uint64_t;  ///< An unsigned 64-bit integer.

using InterfaceID = uint32;       ///< Names an interface in IHostUnknown::QueryInterface.
using ServiceID = uint32;         ///< Names a service of the host's service registry.
using PlugInID = uint32;          ///< The ID that the host gives a loaded plug-in module.
using ImplementationID = uint32;  ///< Names an implementation that a plug-in registers.

inline constexpr bool16 kFalse = 0;  ///< The bool16 for false.
inline constexpr bool16 kTrue = 1;   ///< The bool16 that yes/no answers give for true.
