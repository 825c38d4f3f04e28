// The reading path of a plug-in file, as discovery and the validator take it in the host's own
// process, before any of the module's code runs: the ELF reader of embedded metadata, on a file,
// then the bounded JSON scan, the checks of the format and those of reserved IDs. The input is
// metadata text, read directly, inside arrays and objects, or embedded in an ELF module that the
// harness writes (whole, or with damaged headers), or a whole file of any bytes. No crash, hang or
// leak; every refusal is one short line; what is accepted keeps every bound of docs/app.md.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/mman.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "Check.h"
#include "ElfImage.h"
#include "discovery/BoundedJson.h"
#include "discovery/IdChecks.h"
#include "discovery/PlugInMetadata.h"
#include "discovery/ReservedIds.h"
#include "host/application/EmbeddedMetadata.h"

namespace {

using Json = nlohmann::json;

constexpr app::JsonBounds kBounds{host::kMaxMetadataBytes, app::kMetadataDepth,
                                  app::kMetadataArrayValues, app::kMetadataObjectKeys,
                                  app::kMetadataStringBytes};
// Where, what and a value shown cut: far below this.
constexpr std::size_t kLongestReason = 1024;

// A file in memory, named by a path that the reader opens as any other.
const std::string& WriteFile(const std::string& bytes) {
  static const int fd = memfd_create("metadata-fuzz", MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  FUZZ_CHECK(fd >= 0, "no file in memory");
  FUZZ_CHECK(ftruncate(fd, 0) == 0 &&
                 pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
             "the file in memory cannot be written");
  return path;
}

void CheckReason(const std::string& reason, const char* of) {
  FUZZ_CHECK(!reason.empty(), std::string(of) + ": a refusal without a reason");
  FUZZ_CHECK(reason.find_first_of("\r\n") == std::string::npos,
             std::string(of) + ": a reason of more than one line: " + reason);
  FUZZ_CHECK(reason.size() <= kLongestReason,
             std::string(of) + ": a reason of " + std::to_string(reason.size()) + " bytes");
}

// Walks a document that the scan let by, without recursion, and checks every bound.
void CheckWithinBounds(const Json& document) {
  struct Level {
    const Json* value;
    std::size_t depth;
  };
  std::vector<Level> pending{{&document, 1}};
  while (!pending.empty()) {
    const Level level = pending.back();
    pending.pop_back();
    const Json& value = *level.value;
    if (value.is_string()) {
      FUZZ_CHECK(value.get_ref<const std::string&>().size() <= kBounds.stringBytes,
                 "a string past the bound was let by");
    }
    if (!value.is_structured()) continue;
    FUZZ_CHECK(level.depth <= kBounds.depth,
               "nesting of " + std::to_string(level.depth) + " levels was let by");
    FUZZ_CHECK(value.size() <= (value.is_array() ? kBounds.arrayValues : kBounds.objectKeys),
               "a container of " + std::to_string(value.size()) + " was let by");
    for (auto item = value.begin(); item != value.end(); ++item) {
      if (value.is_object()) {
        FUZZ_CHECK(item.key().size() <= kBounds.stringBytes, "a key past the bound was let by");
      }
      pending.push_back({&*item, level.depth + 1});
    }
  }
}

bool Showable(const std::string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0)
      return false;
  }
  return true;
}

// What a module whose metadata reads as `metadata` is refused for among the reserved blocks,
// told independently of the checks: whether any of its IDs has an owner at all, or the host.
void CheckReservedClaims(const app::PlugInMetadata& metadata) {
  bool reserved = false, host = false;
  for (const app::ClassMetadata& type : metadata.classes) {
    std::vector<uint32> ids{type.id};
    for (const host::InterfaceBinding& binding : type.definition.interfaces)
      ids.push_back(binding.implementation);
    for (const uint32 id : ids) {
      reserved = reserved || !app::ReservedOwner(id).empty();
      host = host || app::ReservedOwner(id) == app::kHostOwner;
    }
  }
  const std::string other = app::ReservedClaim(metadata, {false, "/plugins/conduit.so"});
  const std::string conduit = app::ReservedClaim(metadata, {true, "/plugins/conduit.so"});
  FUZZ_CHECK(other.empty() != reserved, "a reserved ID of another owner was let by: " + other);
  FUZZ_CHECK(conduit.empty() != host, "the Conduit module's claim was judged wrong: " + conduit);
  if (!other.empty()) CheckReason(other, "ReservedClaim");
}

void CheckMetadata(const std::string& text) {
  std::string fault;
  const auto document = app::ParseBoundedJson(text, kBounds, fault);
  if (document) {
    CheckWithinBounds(*document);
  } else {
    CheckReason(fault, "ParseBoundedJson");
  }

  std::string error;
  const auto metadata = app::ParsePlugInMetadata(text, error);
  if (!metadata) {
    CheckReason(error, "ParsePlugInMetadata");
    return;
  }
  FUZZ_CHECK(document, "metadata was read past the bounds of its JSON");
  FUZZ_CHECK(metadata->classes.size() <= kBounds.arrayValues, "too many classes");
  for (std::size_t i = 0; i < metadata->classes.size(); ++i) {
    const app::ClassMetadata& type = metadata->classes[i];
    const std::string& name = type.definition.name;
    FUZZ_CHECK(type.id != 0, "a class ID of 0");
    FUZZ_CHECK(!name.empty() && name.size() <= kBounds.stringBytes && Showable(name),
               "a name that cannot be shown: " + name);
    const auto& bindings = type.definition.interfaces;
    FUZZ_CHECK(!bindings.empty() && bindings.size() <= kBounds.objectKeys,
               std::to_string(bindings.size()) + " bindings");
    for (const host::InterfaceBinding& binding : bindings) {
      FUZZ_CHECK(binding.interface != 0 && binding.implementation != 0, "an ID of 0");
    }
    for (std::size_t j = 0; j < i; ++j) {
      FUZZ_CHECK(metadata->classes[j].id != type.id, "two classes of one ID");
    }
  }
  CheckReservedClaims(*metadata);
}

// Reads `file` as discovery does; the metadata text when it was read.
std::optional<std::string> ReadModule(const std::string& file) {
  std::string bytes, error;
  if (!host::ReadEmbeddedMetadata(WriteFile(file), bytes, error)) {
    CheckReason(error, "ReadEmbeddedMetadata");
    return std::nullopt;
  }
  FUZZ_CHECK(bytes.size() <= host::kMaxMetadataBytes, "metadata past 1 MiB was read");
  return bytes;
}

// Arrays and objects around a value, each chosen by the input: the bounds of nesting are then a
// mutation away, where bytes alone seldom reach a whole document so deep.
struct Nesting {
  std::vector<bool> arrays;  // outermost first; false: an object

  static Nesting Consume(FuzzedDataProvider& input) {
    Nesting nesting;
    const auto levels = input.ConsumeIntegralInRange<std::size_t>(0, 2 * app::kMetadataDepth);
    for (std::size_t i = 0; i < levels; ++i) nesting.arrays.push_back(input.ConsumeBool());
    return nesting;
  }

  std::string Around(const std::string& value) const {
    std::string opening, closing;
    for (const bool array : arrays) {
      opening += array ? "[" : "{\"format\":";
      closing.insert(0, array ? "]" : "}");
    }
    return opening + value + closing;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto route = input.ConsumeIntegral<uint8_t>() % 5;
  std::vector<fuzz::ElfDamage> damages(route == 2 ? input.ConsumeIntegralInRange(1, 3) : 0);
  for (fuzz::ElfDamage& damage : damages) {
    damage.field = static_cast<fuzz::ElfField>(
        input.ConsumeIntegralInRange<int>(0, static_cast<int>(fuzz::ElfField::kCount) - 1));
    // Small values and the edges are what headers are damaged with.
    damage.value = input.ConsumeBool() ? input.ConsumeIntegralInRange<uint64_t>(0, 300)
                                       : input.ConsumeIntegral<uint64_t>();
  }
  const Nesting nesting = route == 4 ? Nesting::Consume(input) : Nesting{};
  const std::string rest = input.ConsumeRemainingBytesAsString();

  std::optional<std::string> text;
  switch (route) {
    case 0:  // the metadata text alone
      text = rest;
      break;
    case 1:  // embedded in a whole module, which gives it back as it is
      text = ReadModule(fuzz::MakeElfModule(rest, {}));
      FUZZ_CHECK(text.has_value() == (rest.size() <= host::kMaxMetadataBytes),
                 "a whole module's metadata was not read");
      FUZZ_CHECK(!text || *text == rest, "a whole module's metadata was read other than it is");
      break;
    case 2:  // embedded in a module with damaged headers
      text = ReadModule(fuzz::MakeElfModule(rest, damages));
      break;
    case 3:  // a file of any bytes
      text = ReadModule(rest);
      break;
    default:  // the text inside arrays and objects
      text = nesting.Around(rest);
      break;
  }
  if (text) CheckMetadata(*text);
  return 0;
}
