#pragma once

#include <map>

#include "host/Allocator.h"
#include "host/IHostUnknown.h"
#include "host/Strings.h"

// Names to interface pointers, in ascending name order. One definition for every plug-in, on the
// host's allocator.
using RegistryMap = std::map<HostString, IHostUnknown*, HostStringLess,
                             host::HostAllocator<std::pair<const HostString, IHostUnknown*>>>;
