#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// A field of the ELF file that a damage overwrites.
enum class ElfField : std::uint8_t {
  kClass,           // e_ident[EI_CLASS]: 64-bit, or 32-bit, or nonsense
  kData,            // e_ident[EI_DATA]: the byte order
  kSectionOffset,   // e_shoff
  kSectionCount,    // e_shnum
  kSectionSize,     // e_shentsize
  kNamesIndex,      // e_shstrndx
  kMetadataName,    // the metadata section's sh_name
  kMetadataType,    // its sh_type
  kMetadataOffset,  // its sh_offset
  kMetadataSize,    // its sh_size
  kNamesOffset,     // the section names' sh_offset
  kNamesSize,       // their sh_size
  kLength,          // the file cut to this length
  kCount,
};

struct ElfDamage {
  ElfField field;
  std::uint64_t value;
};

// A 64-bit little-endian ELF shared object whose only sections are the metadata section,
// holding `metadata`, and the section names, as conduit_add_plugin leaves them for the reader;
// with each damage applied in turn.
std::string MakeElfModule(const std::string& metadata, const std::vector<ElfDamage>& damages);

}  // namespace fuzz
