#include "plugin/ResourceFile.h"

#include <new>

namespace conduit {
namespace {

void NameModuleAsResourceFile(HMODULE module, ResourceFileInfo& info) {
  WCHAR path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  HostFile file;
  // A truncated path would name another file; the resource file then names nothing.
  if (length > 0 && length < MAX_PATH) file.SetTString(path);
  info.fLanguage = 0;
  info.fFormatVersion = 0;
  info.fOffset = 0;
  info.fFile = file;
}

}  // namespace

BOOL OnModuleEvent(HMODULE module, DWORD reason, ResourceFileInfo& info) {
  if (reason == DLL_PROCESS_ATTACH) {
    try {
      NameModuleAsResourceFile(module, info);
    } catch (const std::bad_alloc&) {
      // Nothing may leave DllMain; without memory the resource file names nothing.
    }
  }
  return TRUE;
}

WResourceAccess::~WResourceAccess() = default;

}  // namespace conduit
