// The ELF reader of embedded metadata, with elfutils' libelf. libelf checks every header and
// offset it reads against the file it was given; the checks here cover what it leaves to us.
#if !defined(_WIN32)

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "host/application/EmbeddedMetadata.h"

namespace host {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const noexcept { return fd_; }

 private:
  int fd_;
};

class ElfHandle {
 public:
  explicit ElfHandle(Elf* elf) noexcept : elf_(elf) {}
  ~ElfHandle() {
    if (elf_) elf_end(elf_);
  }
  ElfHandle(const ElfHandle&) = delete;
  ElfHandle& operator=(const ElfHandle&) = delete;
  Elf* get() const noexcept { return elf_; }

 private:
  Elf* elf_;
};

std::string ElfError() { return elf_errmsg(-1) ? elf_errmsg(-1) : "unknown libelf error"; }

}  // namespace

bool ReadEmbeddedMetadata(const std::string& path, std::string& bytes, std::string& error) {
  // Without waiting: opening a named pipe for reading would wait for a writer. Reads of a
  // regular file do not heed the flag.
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status;
  if (file.get() < 0 || fstat(file.get(), &status) != 0) {
    error = std::string("cannot open it: ") + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    error = "it is not a regular file";
    return false;
  }
  if (elf_version(EV_CURRENT) == EV_NONE) {
    error = "libelf is too old: " + ElfError();
    return false;
  }
  // Read, not mapped: a file that shrinks while it is read cannot fault the host.
  const ElfHandle elf(elf_begin(file.get(), ELF_C_READ, nullptr));
  if (!elf.get() || elf_kind(elf.get()) != ELF_K_ELF) {
    error = "it is not an ELF module binary";
    return false;
  }
  const auto fileSize = static_cast<uint64_t>(status.st_size);
  GElf_Ehdr elfHeader;
  std::size_t sections = 0, namesIndex = 0;
  if (!gelf_getehdr(elf.get(), &elfHeader) || elf_getshdrnum(elf.get(), &sections) != 0 ||
      elf_getshdrstrndx(elf.get(), &namesIndex) != 0) {
    error = "its headers are damaged or truncated: " + ElfError();
    return false;
  }
  // libelf counts no sections in a table that the file cuts short, as if there were none; the
  // count that the header declares tells (more than 0xFF00 sections are counted elsewhere).
  const uint64_t declared = elfHeader.e_shnum != 0 ? elfHeader.e_shnum : sections;
  if (sections < declared || elfHeader.e_shoff > fileSize ||
      declared * elfHeader.e_shentsize > fileSize - elfHeader.e_shoff) {
    error = "it is truncated: its section headers lie past its end";
    return false;
  }
  for (Elf_Scn* section = elf_nextscn(elf.get(), nullptr); section;
       section = elf_nextscn(elf.get(), section)) {
    GElf_Shdr header;
    if (!gelf_getshdr(section, &header)) {
      error = "a section header is damaged: " + ElfError();
      return false;
    }
    const char* name = elf_strptr(elf.get(), namesIndex, header.sh_name);
    if (!name || std::strcmp(name, kMetadataSectionName) != 0) continue;

    if (header.sh_type == SHT_NOBITS || header.sh_offset > fileSize ||
        header.sh_size > fileSize - header.sh_offset) {
      error = "its metadata section lies outside the file: it is truncated or damaged";
      return false;
    }
    if (header.sh_size > kMaxMetadataBytes) {
      error = "its metadata section claims " + std::to_string(header.sh_size) +
              " bytes, more than the limit of " + std::to_string(kMaxMetadataBytes);
      return false;
    }
    const Elf_Data* data = elf_rawdata(section, nullptr);
    if (!data || (header.sh_size > 0 && !data->d_buf) || data->d_size != header.sh_size) {
      error = "its metadata section cannot be read: " + ElfError();
      return false;
    }
    bytes.assign(static_cast<const char*>(data->d_buf), data->d_size);
    return true;
  }
  error = std::string("it carries no plug-in metadata (no ") + kMetadataSectionName +
          " section; build it with conduit_add_plugin(... METADATA <file>))";
  return false;
}

}  // namespace host

#endif
