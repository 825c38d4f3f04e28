/*
 * Finds the owner of an ID by scanning a small table of 256-ID blocks; an ID outside them gets an
 * empty view.
 */
#include "discovery/ReservedIds.h"

#include <array>

namespace app {
namespace {

struct ReservedBlock {
  uint32 block;  // the ID divided by 0x100
  std::string_view owner;
};

constexpr std::array kReservedBlocks = {
    ReservedBlock{0x001, kHostOwner},
    ReservedBlock{0x1AA, kConduitModuleOwner},
    ReservedBlock{0x1C0, kConduitModuleOwner},
    ReservedBlock{0x7F0, kHostOwner},
};

}  // namespace

std::string_view ReservedOwner(uint32 id) {
  for (const ReservedBlock& reserved : kReservedBlocks) {
    // 0x1AA02 shifts to 0x1AA, as does everything from 0x1AA00 to 0x1AAFF.
    if (id >> 8 == reserved.block) return reserved.owner;
  }
  return {};
}

}  // namespace app
