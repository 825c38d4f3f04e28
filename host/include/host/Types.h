#pragma once

#include <cstdint>

// The base types that every interface of the host speaks in.

using bool16 = std::int16_t;  // 0 is false, any other value true
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

using InterfaceID = uint32;
using ServiceID = uint32;
using PlugInID = uint32;
using ImplementationID = uint32;

inline constexpr bool16 kFalse = 0;
inline constexpr bool16 kTrue = 1;
