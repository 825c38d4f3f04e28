#include "validate/Protocol.h"

#include <nlohmann/json.hpp>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace app::validate {
namespace {

// Past this many findings of one check on one class, the rest add nothing a reader can use.
constexpr int kMostFindingsPerCheck = 10;

void WriteAll(const std::string& text) {
  // Unbuffered and without the standard streams' locks, which a hung plug-in may hold.
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
#if defined(_WIN32)
    const int wrote = _write(1, data, static_cast<unsigned>(left));
#else
    const ssize_t wrote = write(1, data, left);
#endif
    if (wrote <= 0) return;
    data += wrote;
    left -= static_cast<std::size_t>(wrote);
  }
}

}  // namespace

void Protocol::Write(const nlohmann::json& message) {
  // A plug-in's exception text may be any bytes; they must not end the report.
  const std::string line = std::string(kProtocolTag) +
                           message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                           "\n";
  const std::lock_guard lock(writing_);
  WriteAll(line);
}

void Protocol::Start(const std::string& check, const std::string& type) {
  check_ = check;
  type_ = type;
  step_.clear();
  Write(nlohmann::json{{"start", check}, {"class", type}});
}

void Protocol::Step(const std::string& step) {
  step_ = step;
  Write(nlohmann::json{{"step", step}});
}

void Protocol::Report(const std::string& seen) {
  const std::string key = check_ + "\n" + type_ + "\n" + seen;
  if (!told_.insert(key).second) return;
  int ofThisCheck = 0;
  for (const std::string& told : told_) {
    ofThisCheck += told.starts_with(check_ + "\n" + type_ + "\n");
  }
  if (ofThisCheck > kMostFindingsPerCheck) return;
  ++findings_;
  const std::string shown = ofThisCheck == kMostFindingsPerCheck
                                ? seen + " (further findings of this check are not shown)"
                                : seen;
  Write(nlohmann::json{{"finding", shown}, {"check", check_}, {"class", type_}});
}

void Protocol::ReportFinal(const std::string& seen) {
  Write(nlohmann::json{{"finding", seen}, {"check", check_}, {"class", type_}, {"final", true}});
}

void Protocol::End() { Write(nlohmann::json{{"end", true}}); }

}  // namespace app::validate
