#pragma once

#include <string>

namespace fuzz {

// Reports a divergence from the model and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Diverged(const char* file, int line, const std::string& what);

}  // namespace fuzz

// `what` is only built when the check fails.
#define FUZZ_CHECK(condition, what)                                 \
  do {                                                              \
    if (!(condition)) ::fuzz::Diverged(__FILE__, __LINE__, (what)); \
  } while (false)
