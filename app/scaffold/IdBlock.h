#pragma once

#include <string>

#include "host/Types.h"

namespace app {

// A block of 256 IDs of a plug-in's own, by the rule of docs/app.md ("Choosing IDs"): block B
// holds the IDs B x 0x100 to B x 0x100 + 0xFF. Class k (0 to 15) is B x 0x100 + k x 0x10, its
// provider or supplier follows it at +1, and that one's service provider at +2.
struct IdBlock {
  uint32 block = 0;

  uint32 ClassID(int k) const { return block * 0x100 + static_cast<uint32>(k) * 0x10; }
  uint32 PartID(int k) const { return ClassID(k) + 1; }
  uint32 ServiceProviderID(int k) const { return ClassID(k) + 2; }
};

// The blocks that third parties draw from: those below are the host's, the Conduit module's and
// its samples' and tests'.
inline constexpr uint32 kFirstThirdPartyBlock = 0x010000;
inline constexpr uint32 kLastThirdPartyBlock = 0xFFFFFF;

// A block drawn at random, evenly, from the third parties' blocks.
IdBlock DrawIdBlock();

// 0x and the upper-case hex digits of `value`, at least `digits` of them.
std::string Hex(uint32 value, int digits);

}  // namespace app
