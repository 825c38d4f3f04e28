#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// A file that names the module being loaded into the host's process, written before the load
// and removed once the module is registered. A file that outlives its process names a module
// that took the host down with it. One file per process, so hosts that run at once do not take
// each other's loads for crashes.
class DeadMansPedal {
 public:
  // Writes the file in `folder`; without a folder, or when it cannot be written, there is none.
  DeadMansPedal(const std::filesystem::path& folder, const std::string& module);
  ~DeadMansPedal();
  DeadMansPedal(const DeadMansPedal&) = delete;
  DeadMansPedal& operator=(const DeadMansPedal&) = delete;

  // The modules named by the files in `folder` of processes that are no longer running; their
  // files are removed.
  static std::vector<std::string> CollectCrashes(const std::filesystem::path& folder);

 private:
  std::filesystem::path file_;
};

}  // namespace app
