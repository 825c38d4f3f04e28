/// @file
/// OptionMap, the options that the broker, providers and option suppliers exchange.
#pragma once

#include <map>

#include "host/Allocator.h"
#include "host/Strings.h"

/// Option names to values, ordered by name, as the broker, providers and option suppliers
/// exchange them.
///
/// One definition for every plug-in, on the host's allocator, so that a map filled in one
/// plug-in can be moved into and freed by another built with the same standard library. Maps
/// travel into an operation by reference and out of it by value; the receiver owns what it gets
/// by value.
using OptionMap = std::map<HostString, HostString, HostStringLess,
                           host::HostAllocator<std::pair<const HostString, HostString>>>;
