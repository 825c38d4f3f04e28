#include "discovery/DeadMansPedal.h"

#include <iterator>

#include "discovery/PathText.h"
#include "discovery/Processes.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "loading-";

}  // namespace

DeadMansPedal::DeadMansPedal(const fs::path& folder) {
  if (folder.empty()) return;
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path file = folder / (std::string(kPrefix) + std::to_string(CurrentProcessId()));
  out_.open(file, std::ios::binary | std::ios::trunc);
  out_.close();
  out_.open(file, std::ios::binary | std::ios::app);
  if (out_) file_ = file;
}

DeadMansPedal::~DeadMansPedal() {
  out_.close();
  std::error_code error;
  if (!file_.empty()) fs::remove(file_, error);
}

// Each name is appended with a NUL after it, and the last one counts, so that every change is
// one write: a module held is its name, one released an empty name after it.
void DeadMansPedal::Name(const std::string& module) {
  if (file_.empty()) return;
  out_.write(module.data(), static_cast<std::streamsize>(module.size()));
  out_.put('\0');
  out_.flush();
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
    // The last name; a file of an older host holds one name without a NUL.
    if (!module.empty() && module.back() == '\0') module.pop_back();
    module.erase(0, module.rfind('\0') + 1);
    if (!module.empty()) modules.push_back(std::move(module));
    std::error_code ignored;
    fs::remove(entry.path(), ignored);
  }
  return modules;
}

}  // namespace app
