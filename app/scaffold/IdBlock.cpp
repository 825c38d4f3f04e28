#include "scaffold/IdBlock.h"

#include <cstdio>
#include <random>

namespace app {

IdBlock DrawIdBlock() {
  // The system's source of randomness, not a seeded generator: two runs must not draw alike.
  std::random_device source;
  std::uniform_int_distribution<uint32> blocks(kFirstThirdPartyBlock, kLastThirdPartyBlock);
  return IdBlock{blocks(source)};
}

std::string Hex(uint32 value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
  return text;
}

}  // namespace app
