/// @file
/// RegistryMap, the map of the data registry.
#pragma once

#include <map>

#include "host/Allocator.h"
#include "host/IHostUnknown.h"
#include "host/Strings.h"

/// Names to interface pointers, in ascending name order, as IDataRegistry::GetMap shows them.
///
/// One definition for every plug-in, on the host's allocator. The registry holds one reference
/// per pointer; the map's readers get none.
using RegistryMap = std::map<HostString, IHostUnknown*, HostStringLess,
                             host::HostAllocator<std::pair<const HostString, IHostUnknown*>>>;
