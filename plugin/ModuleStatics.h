#pragma once

#include "conduit/plugin/ImplementationRecord.h"
#include "plugin/PlugIn.h"
#include "plugin/ResourceFile.h"

namespace conduit {

// The module's static objects: its implementation records, then, in this order, its plug-in
// object and its resource record.
const ImplementationList& ModuleImplementations() noexcept;
PlugIn& ModulePlugIn() noexcept;
ResourceFileInfo& ModuleResourceFile() noexcept;

}  // namespace conduit
