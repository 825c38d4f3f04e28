/*
 * Takes snapshots of the working directory and the environment, tells how two of them differ, and
 * puts an earlier one back; apart from that, it counts the heap bytes in use. A caller takes a
 * snapshot with Now before the calls it watches and another after them, then asks the later one
 * for ChangesSince the earlier. Restore takes a snapshot of its own and writes only what differs
 * from the one it is given. All of this works on state of the whole process without a lock, so no
 * other thread should change the environment meanwhile.
 */
#include "validate/ProcessState.h"

#include <filesystem>

#include "discovery/PathText.h"
#include "validate/Sanitized.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstdlib>

#include "discovery/WideText.h"
#else
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
extern char** environ;
#endif
#if defined(CONDUIT_ADDRESS_SANITIZED)
// From the sanitizer's allocator interface, whose header GCC does not ship.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace app::validate {

ProcessState ProcessState::Now() {
  ProcessState state;
  std::error_code failed;
  // With the error code, a working directory that cannot be read, such as a deleted one, gives an
  // empty path instead of an exception.
  state.workingDirectory = PathToUtf8(std::filesystem::current_path(failed));
#if defined(_WIN32)
  // The system's block, which SetEnvironmentVariableW and _wputenv both change.
  wchar_t* block = GetEnvironmentStringsW();
  // Entries lie end to end, each with its terminator, and an empty one ends the block: from "A=1"
  // the step is 3 + 1 characters to the next.
  for (const wchar_t* entry = block; entry && *entry; entry += std::wcslen(entry) + 1) {
    const std::string text = Narrow(entry);
    // Entries such as "=C:=C:\\dir" name the drives' directories: no variables.
    const std::size_t equals = text.find('=', 1);
    if (equals == std::string::npos || text.front() == '=') continue;
    state.environment.emplace(text.substr(0, equals), text.substr(equals + 1));
  }
  if (block) FreeEnvironmentStringsW(block);
#else
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) continue;
    // Split at the first equals sign, so "A=b=c" is the variable A with the value "b=c". Of
    // duplicate names, the first entry is kept.
    state.environment.emplace(text.substr(0, equals), text.substr(equals + 1));
  }
#endif
  return state;
}

std::vector<std::string> ProcessState::ChangesSince(const ProcessState& before) const {
  std::vector<std::string> changes;
  if (workingDirectory != before.workingDirectory) {
    changes.push_back("changed the working directory to \"" + workingDirectory + "\"");
  }
  for (const auto& [name, value] : environment) {
    const auto was = before.environment.find(name);
    if (was == before.environment.end()) {
      changes.push_back("set the environment variable " + name);
    } else if (was->second != value) {
      changes.push_back("changed the environment variable " + name);
    }
  }
  // The loop above sees only variables that exist now; the removed ones are found from the earlier
  // side.
  for (const auto& [name, value] : before.environment) {
    if (!environment.count(name)) changes.push_back("removed the environment variable " + name);
  }
  return changes;
}

void ProcessState::Restore(const ProcessState& before) {
  const ProcessState now = Now();
  std::error_code failed;
  if (now.workingDirectory != before.workingDirectory) {
    // A failure is ignored here, so the environment is still restored when the directory no longer
    // exists.
    std::filesystem::current_path(PathFromUtf8(before.workingDirectory), failed);
  }
  // Walks the snapshot, not the live environment, which the calls below change.
  for (const auto& [name, value] : now.environment) {
    const auto was = before.environment.find(name);
    if (was != before.environment.end() && was->second == value) continue;
#if defined(_WIN32)
    const std::wstring wide = Widen(name);
    if (was == before.environment.end()) {
      // For the C runtime on Windows, setting an empty value removes the variable.
      _wputenv_s(wide.c_str(), L"");
    } else {
      _wputenv_s(wide.c_str(), Widen(was->second).c_str());
    }
#else
    if (was == before.environment.end()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), was->second.c_str(), 1);
    }
#endif
  }
  for (const auto& [name, value] : before.environment) {
    if (now.environment.count(name)) continue;
#if defined(_WIN32)
    _wputenv_s(Widen(name).c_str(), Widen(value).c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
  }
}

long long HeapInUse() {
#if defined(CONDUIT_ADDRESS_SANITIZED)
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif defined(_WIN32)
  // Every heap of the process: a plug-in's runtime may keep one of its own.
  HANDLE heaps[64];
  const DWORD count = GetProcessHeaps(64, heaps);
  // A count above 64 means that the array was too small and not filled for use.
  if (count == 0 || count > 64) return -1;
  long long used = 0;
  for (DWORD i = 0; i < count; ++i) {
    // Keeps other threads from changing the heap during the walk.
    if (!HeapLock(heaps[i])) return -1;
    // Zeroed, since a null lpData tells HeapWalk to begin at the first entry.
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) used += entry.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return used;
#elif defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  // Large blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so both
  // are needed.
  return static_cast<long long>(info.uordblks + info.hblkhd);
#else
  return -1;
#endif
}

}  // namespace app::validate
