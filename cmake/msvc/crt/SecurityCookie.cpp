// The /GS cookie: functions with buffers on the stack keep a copy of it, mixed with their frame,
// and compare it on return. It starts as the default value that marks it as not yet chosen; each
// entry chooses it before any such function returns (this library is built without the checks).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

constexpr uintptr_t kDefaultCookie = 0x00002B992DDFA232;

}  // namespace

extern "C" {

uintptr_t __security_cookie = kDefaultCookie;

void __cdecl __security_init_cookie() {
  if (__security_cookie != kDefaultCookie) {
    return;
  }
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  uintptr_t cookie = (static_cast<uintptr_t>(now.dwHighDateTime) << 32) ^ now.dwLowDateTime;
  cookie ^= static_cast<uintptr_t>(GetCurrentProcessId()) << 16;
  cookie ^= GetCurrentThreadId();
  cookie ^=
      (static_cast<uintptr_t>(counter.QuadPart) << 32) ^ static_cast<uintptr_t>(counter.QuadPart);
  cookie ^= reinterpret_cast<uintptr_t>(&cookie);
  // The top 16 bits stay clear, as those of any user-mode address, and the default is never
  // chosen again.
  cookie &= 0x0000FFFFFFFFFFFF;
  __security_cookie = cookie == kDefaultCookie ? cookie + 1 : cookie;
}

__declspec(noreturn) void __cdecl __report_gsfailure(uintptr_t) {
  // A smashed stack: nothing of the process can be trusted to run, handlers included.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_STACK_BUFFER_OVERRUN));
  __builtin_unreachable();
}

void __cdecl __security_check_cookie(uintptr_t cookie) {
  if (cookie != __security_cookie) {
    __report_gsfailure(cookie);
  }
}

}  // extern "C"
