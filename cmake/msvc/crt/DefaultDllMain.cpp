// The DllMain of a DLL that defines none. Alone in its object, so that the linker takes it from
// the library only when the DLL lacks its own.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
