#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "discovery/SharedFile.h"

namespace app {

// A file that names the module being loaded into the host's process: pressed before the load,
// released once the module is registered. A file that outlives its process names a module that
// took the host down with it. One file per process, so hosts that run at once do not take each
// other's loads for crashes. It is made once for all the loads of a run and mapped into memory,
// so that naming a module is a store, not a call to the system: writing a file per module, even
// in place, made the loads wait for the file system whenever it was busy.
class DeadMansPedal {
 public:
  // Makes the file in `folder`, naming nothing; without a folder, or when it cannot be written,
  // there is none and pressing does nothing. The file is removed with the pedal.
  explicit DeadMansPedal(const std::filesystem::path& folder);
  ~DeadMansPedal();
  DeadMansPedal(const DeadMansPedal&) = delete;
  DeadMansPedal& operator=(const DeadMansPedal&) = delete;

  // Names `module` in the file, where a crash finds it from the moment this returns, until the
  // guard ends.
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
  SharedFile shared_;
};

}  // namespace app
