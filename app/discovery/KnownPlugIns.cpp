#include "discovery/KnownPlugIns.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "discovery/PathText.h"
#include "discovery/PlugInMetadata.h"
#include "discovery/Processes.h"
#include "discovery/SystemReason.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// 2: good modules keep their metadata, and the stamp's time is the system's own.
constexpr int kCacheFormat = 2;

Json ToJson(const KnownPlugIn& plugIn) {
  Json implementations = Json::array();
  for (const ImplementationID id : plugIn.implementations) implementations.push_back(HexID(id));
  Json entry = {{"path", plugIn.stamp.path},
                {"size", plugIn.stamp.size},
                {"modified", plugIn.stamp.modified},
                {"good", plugIn.good}};
  if (plugIn.good) {
    entry["implementations"] = std::move(implementations);
    entry["metadata"] = plugIn.metadata;
  } else {
    entry["reason"] = plugIn.reason;
  }
  return entry;
}

bool IsUtf8(const std::string& text) {
  try {
    (void)Json(text).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

// Nothing for an entry that is not whole; it is then probed again.
std::optional<KnownPlugIn> FromJson(const Json& entry) {
  KnownPlugIn plugIn;
  plugIn.stamp.path = entry.at("path").get<std::string>();
  plugIn.stamp.size = entry.at("size").get<uint64>();
  plugIn.stamp.modified = entry.at("modified").get<int64>();
  plugIn.good = entry.at("good").get<bool>();
  if (!plugIn.good) {
    plugIn.reason = entry.at("reason").get<std::string>();
    return plugIn;
  }
  for (const Json& id : entry.at("implementations")) {
    const auto parsed = ParseID(id.get<std::string>());
    if (!parsed) return std::nullopt;
    plugIn.implementations.push_back(*parsed);
  }
  plugIn.metadata = entry.at("metadata").get<std::string>();
  return plugIn;
}

}  // namespace

KnownPlugIns KnownPlugIns::Load(const fs::path& file) {
  KnownPlugIns known;
  known.file_ = file;
  // Until it is read whole, the file is to be written.
  known.changed_ = true;
  std::ifstream in(file, std::ios::binary);
  if (!in) return known;
  // Read at once: parsing from the stream costs several times as much.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    const Json document = Json::parse(text);
    if (document.at("format") != kCacheFormat) return known;
    for (const Json& entry : document.at("plugins")) {
      if (auto plugIn = FromJson(entry)) known.entries_[plugIn->stamp.path] = std::move(*plugIn);
    }
    known.changed_ = false;
  } catch (const Json::exception&) {
    // A damaged cache is as good as none: every module is probed again, and it is rewritten.
    known.entries_.clear();
  }
  return known;
}

const KnownPlugIn* KnownPlugIns::Find(const ModuleStamp& stamp) const {
  const auto found = entries_.find(stamp.path);
  return found != entries_.end() && found->second.stamp == stamp ? &found->second : nullptr;
}

void KnownPlugIns::Remember(KnownPlugIn plugIn) {
  KnownPlugIn& entry = entries_[plugIn.stamp.path];
  if (entry == plugIn) return;
  entry = std::move(plugIn);
  changed_ = true;
}

void KnownPlugIns::Forget() {
  changed_ = changed_ || !entries_.empty();
  entries_.clear();
}

bool KnownPlugIns::Save(std::string& error) const {
  if (file_.empty() || !changed_) return true;
  Json plugIns = Json::array();
  for (const auto& [path, plugIn] : entries_) {
    // JSON holds only UTF-8: a module whose path is other bytes is probed at every run, as
    // without a cache.
    if (!IsUtf8(path)) continue;
    plugIns.push_back(ToJson(plugIn));
  }
  const Json document = {{"format", kCacheFormat}, {"plugins", std::move(plugIns)}};

  std::error_code failed;
  fs::create_directories(file_.parent_path(), failed);
  if (failed) {
    error =
        "cannot make the folder " + PathToUtf8(file_.parent_path()) + ": " + SystemReason(failed);
    return false;
  }
  // A name of this process's own, so that two hosts that save at once do not mix their files.
  fs::path temporary = file_;
  temporary += ".new-" + std::to_string(CurrentProcessId());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << document.dump() << '\n';
    if (!out.flush()) {
      // The stream keeps no reason; the C library's last error is the open's or the write's.
      error = "cannot write " + PathToUtf8(temporary) + ": " +
              SystemReason({errno, std::generic_category()});
      fs::remove(temporary, failed);
      return false;
    }
  }
  fs::rename(temporary, file_, failed);
  if (failed) {
    error = "cannot replace " + PathToUtf8(file_) + ": " + SystemReason(failed);
    fs::remove(temporary, failed);
    return false;
  }
  return true;
}

}  // namespace app
