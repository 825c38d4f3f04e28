// Thread-safe initialisation of function-local statics, as the compiler emits it: each static has
// a guard, 0 until its initialisation starts, -1 while one thread runs it, and then the epoch in
// which it ended. A thread that has seen every epoch up to the guard's skips these calls; others
// come here, and wait while another thread initialises the same static.
#define WIN32_LEAN_AND_MEAN
#include <limits.h>
#include <windows.h>

namespace {

constexpr int kUninitialized = 0;
constexpr int kBeingInitialized = -1;

SRWLOCK gLock = SRWLOCK_INIT;
CONDITION_VARIABLE gFinished = CONDITION_VARIABLE_INIT;

}  // namespace

extern "C" {

int _Init_global_epoch = INT_MIN;
__declspec(thread) int _Init_thread_epoch = INT_MIN;

void __cdecl _Init_thread_header(int* guard) {
  AcquireSRWLockExclusive(&gLock);
  for (;;) {
    if (*guard == kUninitialized) {
      // The caller initialises it.
      *guard = kBeingInitialized;
      break;
    }
    if (*guard != kBeingInitialized) {
      // Another thread did.
      _Init_thread_epoch = _Init_global_epoch;
      break;
    }
    SleepConditionVariableSRW(&gFinished, &gLock, INFINITE, 0);
  }
  ReleaseSRWLockExclusive(&gLock);
}

void __cdecl _Init_thread_footer(int* guard) {
  AcquireSRWLockExclusive(&gLock);
  _Init_thread_epoch = *guard = ++_Init_global_epoch;
  ReleaseSRWLockExclusive(&gLock);
  WakeAllConditionVariable(&gFinished);
}

// The initialisation threw: the next thread to come tries again.
void __cdecl _Init_thread_abort(int* guard) {
  AcquireSRWLockExclusive(&gLock);
  *guard = kUninitialized;
  ReleaseSRWLockExclusive(&gLock);
  WakeAllConditionVariable(&gFinished);
}

}  // extern "C"
