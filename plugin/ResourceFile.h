#pragma once

#include "host/ResourceAccess.h"
#include "plugin/platform/Windows.h"

namespace conduit {

using ResourceFileInfo = WBaseResourceAccess::ResourceFileInfo;

// What DllMain does for `reason`: process attach names the module's own binary as its resource
// file, with every number zero; every other reason changes nothing.
BOOL OnModuleEvent(HMODULE module, DWORD reason, ResourceFileInfo& info);

// Adds nothing to the host's resource access but a destructor of its own.
class WResourceAccess final : public WBaseResourceAccess {
 public:
  explicit WResourceAccess(ResourceFileInfo* info) noexcept : WBaseResourceAccess(info) {}
  ~WResourceAccess() override;
};

}  // namespace conduit
