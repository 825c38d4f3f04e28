#pragma once

#include <filesystem>

#include "validate/ValidateCommand.h"

namespace app::validate {

// The exit statuses of `conduit-host validate`; docs/validate.md names them.
inline constexpr int kAllPassed = 0;
inline constexpr int kFindings = 1;
inline constexpr int kBadArguments = 2;

// Validates every module of `line`, each in a child process of its own, and prints the
// findings. `plugInFolder` is where the Conduit module is when the line names none.
int RunValidate(const ValidateLine& line, const std::filesystem::path& plugInFolder);

// The child: validates the one module of `line` in this process and tells the parent.
int RunValidationChild(const ValidateLine& line);

}  // namespace app::validate
