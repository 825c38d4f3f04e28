// The exports of a Windows module: the names of its export directory, read from its file with
// every offset checked against the file, so a damaged file cannot fault the host.
#if defined(_WIN32)

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "NativePath.h"
#include "host/application/ModuleExports.h"

namespace host {
namespace {

// Holds the bytes of the whole file. Its readers answer false for a range that leaves the file,
// and then do not touch their output.
class Image {
 public:
  explicit Image(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

  template <class T>
  bool Read(std::size_t offset, T& into) const {
    // The offset is compared first so that the subtraction cannot wrap, as the sum of offset and
    // size could. In a file of 100 bytes a 4-byte read passes at 96 and fails at 97.
    if (offset > bytes_.size() || sizeof(T) > bytes_.size() - offset) return false;
    // Copied rather than cast, since the offset need not be aligned for T.
    std::memcpy(&into, bytes_.data() + offset, sizeof(T));
    return true;
  }
  bool ReadName(std::size_t offset, std::string& into) const {
    if (offset >= bytes_.size()) return false;
    const auto start = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto end = std::find(start, bytes_.end(), '\0');
    // A name that runs to the end of the file without its null counts as damaged.
    if (end == bytes_.end()) return false;
    into.assign(start, end);
    return true;
  }

 private:
  std::vector<char> bytes_;
};

}  // namespace

// Goes from the DOS header to the NT headers, then to the export directory and its table of name
// addresses. On failure the names added before the damaged entry stay in the list, so the result
// decides whether they count.
bool ReadModuleExports(const std::string& path, std::vector<std::string>& names,
                       std::string& error) {
  std::ifstream in(ToNativePath(path).c_str(), std::ios::binary);
  if (!in) {
    error = "cannot open it";
    return false;
  }
  const Image image(
      std::vector<char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  IMAGE_DOS_HEADER dos;
  IMAGE_NT_HEADERS64 nt;
  // The order matters: e_lfanew is used only once the DOS header has been read and recognised. A
  // negative value becomes a huge offset in the cast, which Read refuses.
  if (!image.Read(0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE ||
      !image.Read(static_cast<std::size_t>(dos.e_lfanew), nt) ||
      nt.Signature != IMAGE_NT_SIGNATURE ||
      nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
    error = "it is not a 64-bit Windows module binary";
    return false;
  }
  // The section table follows the optional header, whose size the file states itself, so sizeof
  // the whole structure would not do.
  const std::size_t sections = static_cast<std::size_t>(dos.e_lfanew) +
                               offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                               nt.FileHeader.SizeOfOptionalHeader;
  // A relative virtual address as an offset in the file, through the section that holds it.
  const auto offsetOf = [&](DWORD address, std::size_t& offset) {
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER section;
      if (!image.Read(sections + i * sizeof section, section)) return false;
      const DWORD size = std::max(section.Misc.VirtualSize, section.SizeOfRawData);
      if (address >= section.VirtualAddress && address - section.VirtualAddress < size) {
        // For a section at address 0x1000 with its data at file offset 0x400, the address 0x1234
        // gives 0x634. The result may still lie past the end of the file, which the later read
        // finds out.
        offset = section.PointerToRawData + (address - section.VirtualAddress);
        return true;
      }
    }
    return false;
  };
  const IMAGE_DATA_DIRECTORY& directory =
      nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  // An entry past NumberOfRvaAndSizes is not part of the directory, whatever bytes stand there.
  if (nt.OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_EXPORT ||
      directory.VirtualAddress == 0) {
    return true;  // exports nothing
  }
  std::size_t at = 0;
  IMAGE_EXPORT_DIRECTORY exports;
  if (!offsetOf(directory.VirtualAddress, at) || !image.Read(at, exports)) {
    error = "its export directory is damaged";
    return false;
  }
  std::size_t table = 0;
  // A module may export by ordinal alone; the table offset then stays 0 and the loop below does
  // not run.
  if (exports.NumberOfNames > 0 && !offsetOf(exports.AddressOfNames, table)) {
    error = "its export names are damaged";
    return false;
  }
  for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
    DWORD address = 0;
    std::size_t offset = 0;
    std::string name;
    if (!image.Read(table + i * sizeof address, address) || !offsetOf(address, offset) ||
        !image.ReadName(offset, name)) {
      error = "its export names are damaged";
      return false;
    }
    names.push_back(name);
  }
  return true;
}

}  // namespace host

#endif
