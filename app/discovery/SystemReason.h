#pragma once

#include <cstring>
#include <string>
#include <system_error>

namespace app {

// The C library's words for a system error, the same on every platform ("No such file or
// directory", where Windows' own words would be "The system cannot find the path specified.").
// libstdc++'s generic category gives those; Microsoft's C++ library has words of its own, in
// lower case, so there the C library is asked.
inline std::string SystemReason(const std::error_code& error) {
  const std::error_condition condition = error.default_error_condition();
#if defined(_MSC_VER)
  char text[256];
  if (condition.category() == std::generic_category() &&
      strerror_s(text, sizeof text, condition.value()) == 0) {
    return text;
  }
#endif
  return condition.message();
}

}  // namespace app
