#pragma once

#include <filesystem>
#include <string>

namespace conduit::bench {

// The first ID block of the copies; copy i (from 1) has the block kFirstBlock + i.
inline constexpr unsigned kFirstBlock = 0xBE0000;

// A fault that a copy carries (StartupProvider.cpp).
enum class Fault : char { kNone = '-', kHang = 'h', kCrash = 'c', kAbort = 'a' };

// Makes copies of the start-up provider's module, each with an ID block of its own written into
// its code and its metadata, from the built template and its metadata file.
class ProviderCopies {
 public:
  // False, with the reason, when the template does not hold the metadata and the mark of its
  // block exactly once each.
  bool Load(const std::filesystem::path& module, const std::filesystem::path& metadata,
            std::string& error);
  // Writes copy `index` (1 to 0xFFFF) to `file`.
  void Write(const std::filesystem::path& file, unsigned index, Fault fault) const;

 private:
  std::string bytes_;
  std::size_t metadataAt_ = 0;
  std::string metadata_;
  std::size_t markAt_ = 0;
};

// "startup-0001.so": the copies sort in the order of their index.
std::string CopyFile(unsigned index);

}  // namespace conduit::bench
