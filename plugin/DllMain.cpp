/*
 * Passes each module event to OnModuleEvent, along with the module's one resource record.
 */
#include "plugin/ModuleStatics.h"
#include "plugin/ResourceFile.h"
#include "plugin/platform/Windows.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  return conduit::OnModuleEvent(module, reason, conduit::ModuleResourceFile());
}
