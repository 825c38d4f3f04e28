#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app::validate {

// The threads of the validator's child, for the side-effects check and for a crash's report.
class Threads {
 public:
  using Id = std::uint64_t;

  // Marks the calling thread as the validator's main thread, or as its watchdog.
  static void MarkMain() noexcept;
  static void MarkWatchdog() noexcept;
  // The calling thread's ID; safe in a signal handler.
  static Id Current() noexcept;
  // Every thread of this process now (on Linux /proc/self/task, on Windows a Toolhelp snapshot,
  // without the system's thread-pool workers); empty when they cannot be listed.
  static std::vector<Id> All();
  // Remembers that `thread` was first seen after `call`, for a crash's report.
  static void StartedDuring(Id thread, const std::string& call) noexcept;

  // One line for the parent that names the calling thread when it is not the main one (the
  // plug-in's, with its name and the call it was first seen after, when known), written with
  // `write`; nothing for the main thread. Safe in a signal handler.
  static void TellIfNotMain(void (*write)(const char* data, std::size_t size) noexcept) noexcept;
};

}  // namespace app::validate
