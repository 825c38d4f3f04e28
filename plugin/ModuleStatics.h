#pragma once

#include "plugin/PlugIn.h"
#include "plugin/ResourceFile.h"

namespace conduit {

// The module's static objects, built at load in this order after the implementation records.
PlugIn& ModulePlugIn() noexcept;
ResourceFileInfo& ModuleResourceFile() noexcept;

}  // namespace conduit
