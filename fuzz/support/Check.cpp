/*
 * Prints the failed check's place and message, flushes stderr and aborts, never returning.
 */
#include "Check.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Diverged(const char* file, int line, const std::string& what) {
  std::fprintf(stderr, "\n==== divergence from the model at %s:%d\n%s\n", file, line, what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
