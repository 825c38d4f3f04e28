#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app {

// A file that names the module being loaded into the host's process: pressed before the load,
// released once the module is registered. A file that outlives its process names a module that
// took the host down with it. One file per process, so hosts that run at once do not take each
// other's loads for crashes; it is made once for all the loads of a run and written on for
// each, since making and removing a file per module costs more than the load of a small module.
class DeadMansPedal {
 public:
  // Makes the file in `folder`, naming nothing; without a folder, or when it cannot be written,
  // there is none and pressing does nothing. The file is removed with the pedal.
  explicit DeadMansPedal(const std::filesystem::path& folder);
  ~DeadMansPedal();
  DeadMansPedal(const DeadMansPedal&) = delete;
  DeadMansPedal& operator=(const DeadMansPedal&) = delete;

  // Names `module` in the file, written through to the system before this returns: a crash
  // must find it there. The file names it until the guard ends.
  class Held {
   public:
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    friend class DeadMansPedal;
    explicit Held(DeadMansPedal& pedal) noexcept : pedal_(pedal) {}
    DeadMansPedal& pedal_;
  };
  [[nodiscard]] Held Hold(const std::string& module);

  // The modules named by the files in `folder` of processes that are no longer running; their
  // files are removed.
  static std::vector<std::string> CollectCrashes(const std::filesystem::path& folder);

 private:
  void Name(const std::string& module);

  std::filesystem::path file_;
  std::ofstream out_;
};

}  // namespace app
