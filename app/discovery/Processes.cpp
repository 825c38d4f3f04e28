/*
 * Answers questions about processes and processor cores through the system's own calls, once for
 * Windows and once for POSIX. The functions share no state.
 */
#include "discovery/Processes.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <algorithm>
#include <bit>
#include <thread>

namespace app {

#if defined(_WIN32)

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

bool ProcessIsRunning(unsigned long id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
  // Being refused access still shows that the process exists.
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

unsigned UsableCores() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    // Each set bit is one core: a mask of binary 1011 gives 3.
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
  }
  return (std::max)(1u, std::thread::hardware_concurrency());
}

#else

unsigned long CurrentProcessId() { return static_cast<unsigned long>(getpid()); }

bool ProcessIsRunning(unsigned long id) {
  // Signal 0 delivers nothing and only checks that the process can be signalled; EPERM means it
  // exists but belongs to someone else.
  return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

unsigned UsableCores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&cores));
  }
  // hardware_concurrency may answer 0 when it cannot tell, hence the floor of 1.
  return (std::max)(1u, std::thread::hardware_concurrency());
}

#endif

}  // namespace app
