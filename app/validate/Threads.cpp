#include "validate/Threads.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "validate/Protocol.h"

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>
#else
#include <dirent.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace app::validate {
namespace {

std::atomic<Threads::Id> gMain{0};
std::atomic<Threads::Id> gWatchdog{0};

// Fixed room, so that a signal handler reads it without allocating.
constexpr std::size_t kMostRemembered = 16;
constexpr std::size_t kMostCallText = 400;
struct Remembered {
  std::atomic<Threads::Id> thread{0};
  char call[kMostCallText + 1];
};
Remembered gStarted[kMostRemembered];

#if defined(_WIN32)
// Whether `thread` is one of the system's thread-pool workers, which start in ntdll: Windows'
// loader and thread pool make and end them on their own, and a plug-in's calls do not.
bool IsSystemWorker(DWORD thread) {
  using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  static const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  static const auto query = ntdll ? reinterpret_cast<Query>(reinterpret_cast<void*>(
                                        GetProcAddress(ntdll, "NtQueryInformationThread")))
                                  : nullptr;
  if (!query) return false;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(ntdll);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(ntdll) +
                                                             dos->e_lfanew);
  const auto base = reinterpret_cast<std::uintptr_t>(ntdll);
  const HANDLE handle = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, thread);
  if (!handle) return false;
  void* start = nullptr;
  constexpr int kThreadQuerySetWin32StartAddress = 9;
  const bool known =
      query(handle, kThreadQuerySetWin32StartAddress, &start, sizeof start, nullptr) == 0;
  CloseHandle(handle);
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  return known && address >= base && address < base + nt->OptionalHeader.SizeOfImage;
}
#endif

// Appends `text` to `line` as the inside of a JSON string, within `room`.
void AppendEscaped(char* line, std::size_t& length, std::size_t room, const char* text) noexcept {
  for (; *text && length + 7 < room; ++text) {
    const auto c = static_cast<unsigned char>(*text);
    if (c == '"' || c == '\\') {
      line[length++] = '\\';
      line[length++] = static_cast<char>(c);
    } else if (c < 0x20) {
      line[length++] = '?';
    } else {
      line[length++] = static_cast<char>(c);
    }
  }
}

void Append(char* line, std::size_t& length, std::size_t room, const char* text) noexcept {
  for (; *text && length + 1 < room; ++text) line[length++] = *text;
}

}  // namespace

void Threads::MarkMain() noexcept { gMain.store(Current()); }
void Threads::MarkWatchdog() noexcept { gWatchdog.store(Current()); }

Threads::Id Threads::Current() noexcept {
#if defined(_WIN32)
  return GetCurrentThreadId();
#else
  return static_cast<Id>(syscall(SYS_gettid));
#endif
}

std::vector<Threads::Id> Threads::All() {
  std::vector<Id> threads;
#if defined(_WIN32)
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return threads;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  const DWORD self = GetCurrentProcessId();
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == self && !IsSystemWorker(entry.th32ThreadID)) {
      threads.push_back(entry.th32ThreadID);
    }
  }
  CloseHandle(snapshot);
#else
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return threads;
  while (const dirent* task = readdir(tasks)) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(task->d_name, &end, 10);
    if (end != task->d_name && *end == '\0') threads.push_back(id);
  }
  closedir(tasks);
#endif
  return threads;
}

void Threads::StartedDuring(Id thread, const std::string& call) noexcept {
  for (Remembered& remembered : gStarted) {
    Id expected = 0;
    if (remembered.thread.load() != 0) continue;
    const std::size_t length = std::min(call.size(), kMostCallText);
    std::memcpy(remembered.call, call.data(), length);
    remembered.call[length] = '\0';
    // Published last, so that a reader sees the whole text.
    if (remembered.thread.compare_exchange_strong(expected, thread)) return;
  }
}

void Threads::TellIfNotMain(void (*write)(const char* data, std::size_t size) noexcept) noexcept {
  const Id self = Current();
  if (self == gMain.load()) return;
  char line[1024];
  std::size_t length = 0;
  Append(line, length, sizeof line, kProtocolTag.data());
  Append(line, length, sizeof line, "{\"thread\":\"");
  if (self == gWatchdog.load()) {
    Append(line, length, sizeof line, "the validator's watchdog thread");
  } else {
    Append(line, length, sizeof line, "a thread that the plug-in started");
#if !defined(_WIN32)
    char name[17] = {};
    if (prctl(PR_GET_NAME, name) == 0 && name[0]) {
      Append(line, length, sizeof line, " (named \\\"");
      AppendEscaped(line, length, sizeof line, name);
      Append(line, length, sizeof line, "\\\")");
    }
#endif
    for (const Remembered& remembered : gStarted) {
      if (remembered.thread.load() != self) continue;
      Append(line, length, sizeof line, ", first seen after ");
      AppendEscaped(line, length, sizeof line, remembered.call);
      break;
    }
  }
  Append(line, length, sizeof line, "\"}\n");
  write(line, length);
}

}  // namespace app::validate
