/*
 * Makes copies of a built provider module by overwriting bytes in memory instead of compiling
 * again. Load reads the module and its metadata file and records where the metadata and the mark
 * sit in the module. Write relies on those offsets, so it may be called only after Load has
 * returned true. It patches a fresh copy of the bytes each time, so one Load serves many copies.
 */
#include "PlugInFolder.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace conduit::bench {
namespace {

constexpr std::string_view kMark = "conduit-startup-copy:BE0000:-";
constexpr std::size_t kMarkBlockAt = sizeof "conduit-startup-copy:" - 1;
// Six block digits and a colon come first: the block starts at offset 21 and the fault is at 28,
// the last character of kMark.
constexpr std::size_t kMarkFaultAt = kMarkBlockAt + 7;
constexpr std::string_view kTemplateBlock = "BE0000";

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where `text` is in `bytes`, when it is there exactly once.
bool FindOnce(const std::string& bytes, std::string_view text, std::size_t& at) {
  at = bytes.find(text);
  return at != std::string::npos && bytes.find(text, at + 1) == std::string::npos;
}

std::string Hex6(unsigned value) {
  char text[8];
  // The provider's Block() reads exactly six digits and takes letters as upper case; the mask
  // keeps larger values from growing past six.
  std::snprintf(text, sizeof text, "%06X", value & 0xFFFFFF);
  return text;
}

}  // namespace

bool ProviderCopies::Load(const std::filesystem::path& module,
                          const std::filesystem::path& metadata, std::string& error) {
  bytes_ = ReadAll(module);
  metadata_ = ReadAll(metadata);
  // objcopy embeds the file as it is, its last line end included.
  if (bytes_.empty() || metadata_.empty()) {
    error = "cannot read " + module.string() + " or " + metadata.string();
    return false;
  }
  if (!FindOnce(bytes_, metadata_, metadataAt_) || !FindOnce(bytes_, kMark, markAt_)) {
    error = module.string() + " does not hold its metadata and its mark once each: rebuild it";
    return false;
  }
  return true;
}

void ProviderCopies::Write(const std::filesystem::path& file, unsigned index, Fault fault) const {
  const std::string block = Hex6(kFirstBlock + index);
  std::string copy = bytes_;
  // The same length, so the module's layout does not move.
  std::string metadata = metadata_;
  // For copy 1 each BE0000 becomes BE0001. The search goes on behind the replaced text, so a block
  // just written is not matched again.
  for (std::size_t at = metadata.find(kTemplateBlock); at != std::string::npos;
       at = metadata.find(kTemplateBlock, at + block.size())) {
    metadata.replace(at, block.size(), block);
  }
  copy.replace(metadataAt_, metadata.size(), metadata);
  copy.replace(markAt_ + kMarkBlockAt, block.size(), block);
  copy[markAt_ + kMarkFaultAt] = static_cast<char>(fault);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(copy.data(), static_cast<long>(copy.size()));
}

std::string CopyFile(unsigned index) {
  char name[32];
  std::snprintf(name, sizeof name, "startup-%04u.so", index);
  return name;
}

}  // namespace conduit::bench
