#pragma once

#include <string>
#include <system_error>

namespace app {

// The C library's words for a system error, the same on every platform ("No such file or
// directory", where Windows' own words would be "The system cannot find the path specified.").
inline std::string SystemReason(const std::error_code& error) {
  return error.default_error_condition().message();
}

}  // namespace app
