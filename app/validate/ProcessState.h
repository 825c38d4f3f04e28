#pragma once

#include <map>
#include <string>
#include <vector>

namespace app::validate {

// What a call of a plug-in may change in the host's process behind the host's back: the working
// directory and the environment.
struct ProcessState {
  std::string workingDirectory;  // UTF-8
  std::map<std::string, std::string> environment;

  static ProcessState Now();
  // What changed since `before`, one phrase each, e.g. `changed the working directory to "/tmp"`,
  // `set the environment variable LANG`. Values of variables are not told.
  std::vector<std::string> ChangesSince(const ProcessState& before) const;
  // Puts the working directory and the environment back as `before` had them.
  static void Restore(const ProcessState& before);
};

// The bytes that the C and C++ heap of this process holds in use (malloc and new, outside the
// host's allocator), as the runtime counts them: glibc's mallinfo2, AddressSanitizer's own
// count, the heaps of a Windows process walked; -1 where they cannot be counted.
long long HeapInUse();

}  // namespace app::validate
