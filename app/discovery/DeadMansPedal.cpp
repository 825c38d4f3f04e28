#include "discovery/DeadMansPedal.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "discovery/PathText.h"
#include "discovery/Processes.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "loading-";
constexpr std::size_t kPage = 4096;

}  // namespace

DeadMansPedal::DeadMansPedal(const fs::path& folder) {
  if (folder.empty()) return;
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path file = folder / (std::string(kPrefix) + std::to_string(CurrentProcessId()));
  // Zeros: it names nothing.
  if (shared_.Create(file, kPage)) file_ = file;
}

DeadMansPedal::~DeadMansPedal() {
  shared_.Close();
  std::error_code error;
  if (!file_.empty()) fs::remove(file_, error);
}

// The name ends at a NUL, so that a shorter name over a longer one needs nothing more, and a
// NUL first names nothing.
void DeadMansPedal::Name(const std::string& module) {
  if (file_.empty()) return;
  if (module.size() >= shared_.Size() && !shared_.Grow((module.size() / kPage + 1) * kPage)) {
    shared_.Bytes()[0] = '\0';
    return;
  }
  std::memcpy(shared_.Bytes(), module.data(), module.size());
  shared_.Bytes()[module.size()] = '\0';
}

DeadMansPedal::Held DeadMansPedal::Hold(const std::string& module) {
  Name(module);
  return Held(*this);
}

DeadMansPedal::Held::~Held() { pedal_.Name({}); }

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
    // A file of an older host holds its name without a NUL.
    module.erase(std::min(module.find('\0'), module.size()));
    if (!module.empty()) modules.push_back(std::move(module));
    std::error_code ignored;
    fs::remove(entry.path(), ignored);
  }
  return modules;
}

}  // namespace app
