#pragma once

#if !defined(_WIN32)

#include "plugin/platform/Windows.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

namespace conduit::platform {

// Calls DllMain as Windows would: process attach when built, process detach when destroyed.
class ProcessNotifier {
 public:
  ProcessNotifier() noexcept { DllMain(ThisModule(), DLL_PROCESS_ATTACH, nullptr); }
  ~ProcessNotifier() { DllMain(ThisModule(), DLL_PROCESS_DETACH, nullptr); }
  ProcessNotifier(const ProcessNotifier&) = delete;
  ProcessNotifier& operator=(const ProcessNotifier&) = delete;

 private:
  static HMODULE ThisModule() noexcept;
};

}  // namespace conduit::platform

#endif
