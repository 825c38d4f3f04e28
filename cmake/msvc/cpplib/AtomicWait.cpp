// Waiting on an atomic (std::atomic::wait and notify, and what std::jthread's stop tokens and
// std::latch build on), which MSVC's static library brings and wine's msvcp140 lacks. This is
// the library's own fallback for systems without WaitOnAddress: one lock and one condition for
// every waiter. A notify wakes every waiter, and each one compares its value again, which the
// contract allows (a wake may be spurious); a store before the notify is seen, since the
// comparison and the sleep are made under the lock that the notify takes.
#include <xatomic_wait.h>

#include <cstring>

#include "Win32.h"

namespace {

SRWLOCK gLock = SRWLOCK_INIT;
CONDITION_VARIABLE gChanged = CONDITION_VARIABLE_INIT;

// WaitOnAddress's contract: true when woken, false with ERROR_TIMEOUT when the time ran out.
template <class Equal>
int WaitWhileEqual(Equal equal, unsigned long remaining) noexcept {
  AcquireSRWLockExclusive(&gLock);
  bool woken = true;
  if (equal()) woken = SleepConditionVariableSRW(&gChanged, &gLock, remaining, 0) != FALSE;
  const DWORD error = GetLastError();
  ReleaseSRWLockExclusive(&gLock);
  if (!woken) SetLastError(error == ERROR_TIMEOUT ? error : ERROR_TIMEOUT);
  return woken ? TRUE : FALSE;
}

void WakeAll() noexcept {
  AcquireSRWLockExclusive(&gLock);
  ReleaseSRWLockExclusive(&gLock);
  WakeAllConditionVariable(&gChanged);
}

}  // namespace

extern "C" {

__std_atomic_api_level __stdcall __std_atomic_set_api_level(__std_atomic_api_level) noexcept {
  return __std_atomic_api_level::__has_srwlock;
}

int __stdcall __std_atomic_wait_direct(const void* storage, void* comparand, size_t size,
                                       unsigned long remaining) noexcept {
  return WaitWhileEqual([&] { return std::memcmp(storage, comparand, size) == 0; }, remaining);
}

void __stdcall __std_atomic_notify_one_direct(const void*) noexcept { WakeAll(); }
void __stdcall __std_atomic_notify_all_direct(const void*) noexcept { WakeAll(); }

int __stdcall __std_atomic_wait_indirect(const void* storage, void* comparand, size_t size,
                                         void* parameter,
                                         _Atomic_wait_indirect_equal_callback_t equal,
                                         unsigned long remaining) noexcept {
  return WaitWhileEqual([&] { return equal(storage, comparand, size, parameter); }, remaining);
}

void __stdcall __std_atomic_notify_one_indirect(const void*) noexcept { WakeAll(); }
void __stdcall __std_atomic_notify_all_indirect(const void*) noexcept { WakeAll(); }

unsigned long long __stdcall __std_atomic_wait_get_deadline(unsigned long long timeout) noexcept {
  if (timeout == _Atomic_wait_no_deadline) return _Atomic_wait_no_deadline;
  return GetTickCount64() + timeout;
}

unsigned long __stdcall __std_atomic_wait_get_remaining_timeout(
    unsigned long long deadline) noexcept {
  if (deadline == _Atomic_wait_no_deadline) return INFINITE;
  const unsigned long long now = GetTickCount64();
  if (now >= deadline) return 0;
  const unsigned long long left = deadline - now;
  return left >= INFINITE ? INFINITE - 1 : static_cast<unsigned long>(left);
}

}  // extern "C"
