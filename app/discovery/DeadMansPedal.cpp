#include "discovery/DeadMansPedal.h"

#include <fstream>
#include <iterator>

#include "discovery/PathText.h"
#include "discovery/Processes.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "loading-";

}  // namespace

DeadMansPedal::DeadMansPedal(const fs::path& folder, const std::string& module) {
  if (folder.empty()) return;
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path file = folder / (std::string(kPrefix) + std::to_string(CurrentProcessId()));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // Flushed before the load: a crash must find it on disk.
  if (out << module && out.flush()) file_ = file;
}

DeadMansPedal::~DeadMansPedal() {
  std::error_code error;
  if (!file_.empty()) fs::remove(file_, error);
}

std::vector<std::string> DeadMansPedal::CollectCrashes(const fs::path& folder) {
  std::vector<std::string> modules;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = PathToUtf8(entry.path().filename());
    if (!name.starts_with(kPrefix)) continue;
    const std::string id = name.substr(kPrefix.size());
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    // This process has written none yet: a file under its ID is of an earlier one.
    const unsigned long owner = std::stoul(id);
    if (owner != CurrentProcessId() && ProcessIsRunning(owner)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string module{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    if (!module.empty()) modules.push_back(std::move(module));
    std::error_code ignored;
    fs::remove(entry.path(), ignored);
  }
  return modules;
}

}  // namespace app
