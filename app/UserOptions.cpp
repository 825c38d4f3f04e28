#include "UserOptions.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "discovery/SystemReason.h"
#include "discovery/WideText.h"

namespace app {
namespace {

#if defined(_WIN32)
// Through the C library, which tells the system too: plug-ins read the variable with either.
bool SetVariable(const std::string& value, std::string& reason) {
  const std::wstring name = Widen(kOptionsVariable);
  if (const errno_t failed = _wputenv_s(name.c_str(), Widen(value).c_str()); failed != 0) {
    reason = SystemReason({failed, std::generic_category()});
    return false;
  }
  return true;
}

std::string CurrentValue() {
  const wchar_t* value = _wgetenv(Widen(kOptionsVariable).c_str());
  return value ? Narrow(value) : std::string();
}
#else
bool SetVariable(const std::string& value, std::string& reason) {
  if (setenv(kOptionsVariable, value.c_str(), 1) != 0) {
    reason = std::generic_category().message(errno);
    return false;
  }
  return true;
}

std::string CurrentValue() {
  const char* value = std::getenv(kOptionsVariable);
  return value ? value : std::string();
}
#endif

}  // namespace

std::string CheckOptionPair(const std::string& pair) {
  const std::string form = "expected provider.name=value, not \"" + pair + "\"";
  if (pair.find_first_of("\r\n") != std::string::npos) {
    return "a line break cannot be part of provider.name=value";
  }
  const std::size_t dot = pair.find('.');
  const std::size_t equals = pair.find('=');
  if (dot == std::string::npos || equals == std::string::npos) return form;
  if (equals < dot) return form + " (the provider's name holds a \"=\")";
  if (dot == 0) return form + " (no provider's name)";
  if (equals == dot + 1) return form + " (no option's name)";
  return {};
}

bool PutOptionsInEnvironment(const std::vector<std::string>& pairs, std::string& reason) {
  if (pairs.empty()) return true;
  std::string lines = CurrentValue();
  for (const std::string& pair : pairs) {
    if (!lines.empty() && !lines.ends_with('\n')) lines += '\n';
    lines += pair;
  }
  if (!SetVariable(lines, reason)) {
    reason = "cannot set " + std::string(kOptionsVariable) + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace app
