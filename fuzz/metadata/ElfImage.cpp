/*
 * Builds a small ELF module as a string of bytes. The layout is computed first, then the header
 * and section headers are filled in as local structs, the damages change those structs, and only
 * then is everything copied into the file. Damages therefore alter what the headers claim, never
 * where the bytes are written, so even a huge offset cannot push a write outside the buffer.
 */
#include "ElfImage.h"

#include <elf.h>

#include <cstring>

#include "host/application/EmbeddedMetadata.h"

namespace fuzz {
namespace {

// The layout: the header, the metadata, the section names, then the section headers.
struct Layout {
  std::size_t metadata = sizeof(Elf64_Ehdr);
  std::size_t names = 0;
  std::size_t headers = 0;
};

// Copies the bytes because `offset` need not suit T's alignment. The caller must keep offset +
// sizeof value within the file.
template <class T>
void Put(std::string& file, std::size_t offset, const T& value) {
  std::memcpy(file.data() + offset, &value, sizeof value);
}

}  // namespace

std::string MakeElfModule(const std::string& metadata, const std::vector<ElfDamage>& damages) {
  // The null name, then the two sections' names.
  const std::string names =
      std::string("\0", 1) + host::kMetadataSectionName + '\0' + ".shstrtab" + '\0';
  // A section's name is given as a byte offset into `names`. Offset 0 is the null name, so the
  // first real one starts at 1, and the next follows it and its terminator: after a name of 9
  // characters, at 11.
  const Elf64_Word metadataName = 1;
  const auto namesName = static_cast<Elf64_Word>(1 + std::strlen(host::kMetadataSectionName) + 1);
  Layout layout;
  layout.names = layout.metadata + metadata.size();
  // Rounds up to a multiple of 8 for the 8-byte fields of the section headers: 10 bytes of
  // metadata and 20 of names end at 94, so the headers start at 96.
  layout.headers = (layout.names + names.size() + 7) & ~std::size_t{7};

  std::string file(layout.headers + 3 * sizeof(Elf64_Shdr), '\0');
  Elf64_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_DYN;
  header.e_machine = EM_X86_64;
  header.e_version = EV_CURRENT;
  header.e_ehsize = sizeof(Elf64_Ehdr);
  header.e_shoff = layout.headers;
  header.e_shentsize = sizeof(Elf64_Shdr);
  header.e_shnum = 3;
  header.e_shstrndx = 2;

  // Entry 0 stays all zero, as ELF reserves it for the null section; it still counts in e_shnum,
  // and e_shstrndx 2 points at the names.
  Elf64_Shdr sections[3]{};
  sections[1].sh_name = metadataName;
  sections[1].sh_type = SHT_PROGBITS;
  sections[1].sh_offset = layout.metadata;
  sections[1].sh_size = metadata.size();
  sections[1].sh_addralign = 1;
  sections[2].sh_name = namesName;
  sections[2].sh_type = SHT_STRTAB;
  sections[2].sh_offset = layout.names;
  sections[2].sh_size = names.size();
  sections[2].sh_addralign = 1;

  std::size_t length = file.size();
  // Applied in order, so the last damage to a field wins. Narrow fields keep only the low bits: a
  // section count of 65539 becomes 3.
  for (const ElfDamage& damage : damages) {
    const std::uint64_t v = damage.value;
    switch (damage.field) {
      case ElfField::kClass:
        header.e_ident[EI_CLASS] = static_cast<unsigned char>(v);
        break;
      case ElfField::kData:
        header.e_ident[EI_DATA] = static_cast<unsigned char>(v);
        break;
      case ElfField::kSectionOffset:
        header.e_shoff = v;
        break;
      case ElfField::kSectionCount:
        header.e_shnum = static_cast<Elf64_Half>(v);
        break;
      case ElfField::kSectionSize:
        header.e_shentsize = static_cast<Elf64_Half>(v);
        break;
      case ElfField::kNamesIndex:
        header.e_shstrndx = static_cast<Elf64_Half>(v);
        break;
      case ElfField::kMetadataName:
        sections[1].sh_name = static_cast<Elf64_Word>(v);
        break;
      case ElfField::kMetadataType:
        sections[1].sh_type = static_cast<Elf64_Word>(v);
        break;
      case ElfField::kMetadataOffset:
        sections[1].sh_offset = v;
        break;
      case ElfField::kMetadataSize:
        sections[1].sh_size = v;
        break;
      case ElfField::kNamesOffset:
        sections[2].sh_offset = v;
        break;
      case ElfField::kNamesSize:
        sections[2].sh_size = v;
        break;
      case ElfField::kLength:
        // The remainder keeps the length between 0 and the full size, so the file is never
        // extended: for 288 bytes, 300 gives 11.
        length = static_cast<std::size_t>(v % (file.size() + 1));
        break;
      case ElfField::kCount:
        break;
    }
  }
  Put(file, 0, header);
  std::memcpy(file.data() + layout.metadata, metadata.data(), metadata.size());
  std::memcpy(file.data() + layout.names, names.data(), names.size());
  for (int i = 0; i < 3; ++i) Put(file, layout.headers + i * sizeof(Elf64_Shdr), sections[i]);
  // Cut last, since the copies above need the full buffer. The section headers stand at the end
  // and are lost first.
  file.resize(length);
  return file;
}

}  // namespace fuzz
