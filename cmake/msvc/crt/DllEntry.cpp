// The entry of a DLL, which the loader calls. On attach: the security cookie, the module's own
// at-exit table, the initialisers, then the DLL's DllMain; on detach the reverse: DllMain, then
// the destructors of the statics. A failed attach undoes itself, and a detach without a
// successful attach does nothing.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "Startup.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

namespace {

bool gAttached = false;

void Finish() {
  conduit_crt::RunModuleTable();
  conduit_crt::FreeTypeNames();
  gAttached = false;
}

}  // namespace

extern "C" BOOL WINAPI _DllMainCRTStartup(HINSTANCE module, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      __security_init_cookie();
      conduit_crt::UseModuleTable();
      gAttached = true;
      if (!conduit_crt::RunInitializers()) {
        Finish();
        return FALSE;
      }
      if (!DllMain(module, reason, reserved)) {
        DllMain(module, DLL_PROCESS_DETACH, reserved);
        Finish();
        return FALSE;
      }
      return TRUE;
    case DLL_PROCESS_DETACH: {
      if (!gAttached) {
        return TRUE;
      }
      BOOL const result = DllMain(module, reason, reserved);
      Finish();
      return result;
    }
    default:
      return DllMain(module, reason, reserved);
  }
}
