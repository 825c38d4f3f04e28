// The exports of an ELF module: the defined global and weak symbols of its dynamic symbol
// table, read with elfutils' libelf, as `nm -D --defined-only` lists them.
#if !defined(_WIN32)

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <unistd.h>

#include <cstring>

#include "host/application/ModuleExports.h"

namespace host {

bool ReadModuleExports(const std::string& path, std::vector<std::string>& names,
                       std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open it: ") + std::strerror(errno);
    return false;
  }
  elf_version(EV_CURRENT);
  Elf* elf = elf_begin(fd, ELF_C_READ, nullptr);
  bool read = elf && elf_kind(elf) == ELF_K_ELF;
  if (!read) error = "it is not an ELF module binary";
  for (Elf_Scn* section = read ? elf_nextscn(elf, nullptr) : nullptr; section;
       section = elf_nextscn(elf, section)) {
    GElf_Shdr header;
    if (!gelf_getshdr(section, &header) || header.sh_type != SHT_DYNSYM) continue;
    Elf_Data* data = elf_getdata(section, nullptr);
    const std::size_t count = header.sh_entsize ? header.sh_size / header.sh_entsize : 0;
    for (std::size_t i = 0; data && i < count; ++i) {
      GElf_Sym symbol;
      if (!gelf_getsym(data, static_cast<int>(i), &symbol)) break;
      const int binding = GELF_ST_BIND(symbol.st_info);
      const int type = GELF_ST_TYPE(symbol.st_info);
      const bool global = binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE;
      // The version script's version node is an absolute symbol, not an export.
      const bool defined = symbol.st_shndx != SHN_UNDEF && symbol.st_shndx != SHN_ABS;
      if (!global || !defined || type == STT_SECTION || type == STT_FILE) continue;
      const char* name = elf_strptr(elf, header.sh_link, symbol.st_name);
      if (name && *name) names.emplace_back(name);
    }
  }
  if (elf) elf_end(elf);
  close(fd);
  return read;
}

}  // namespace host

#endif
