#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/IHostObjectModel.h"
#include "host/application/HostObject.h"

namespace app {

// What the application does with an object of a class once the plug-ins are registered.
enum class Role {
  kNone,      // plug-ins make objects of it when they need one
  kBroker,    // one object, listed in the service registry by its own service provider
  kProvider,  // one object, listed through a tracing proxy as a provider
  kSupplier,  // one object, listed through a tracing proxy as an option supplier
};

// One host object class that a plug-in brings. The definition's name is the class's name, which
// the report and the trace use for its object.
struct ClassMetadata {
  ClassID id;
  Role role;
  host::HostObjectClass definition;
};

struct PlugInMetadata {
  std::vector<ClassMetadata> classes;
};

// The format version that this application reads.
inline constexpr int kMetadataFormat = 1;

// What metadata may hold, checked before any document is built: it is read in the host's own
// process from a file that anyone may have written. The format needs 4 levels; an array holds
// the classes, an object a class's interfaces. The whole text may take host::kMaxMetadataBytes.
inline constexpr std::size_t kMetadataDepth = 8;
inline constexpr std::size_t kMetadataArrayValues = 256;
inline constexpr std::size_t kMetadataObjectKeys = 64;
inline constexpr std::size_t kMetadataStringBytes = 256;

// Reads and checks the metadata text of a plug-in (the format is in docs/app.md). Nothing, with
// the first fault in `error` (one line), when the text is larger than its bounds, is not JSON,
// or breaks a rule of the format.
std::optional<PlugInMetadata> ParsePlugInMetadata(std::string_view text, std::string& error);

std::string_view RoleName(Role role);
// `class 0x2B300 ("text")`, how messages name a class.
std::string DescribeClass(const ClassMetadata& type);

// An ID as 0x1AA02; as metadata and messages write it.
std::string HexID(uint32 id);
// An ID from its text: 0x followed by 1 to 8 hex digits, or decimal digits, within 32 bits and
// not 0. Nothing when it is not one.
std::optional<uint32> ParseID(std::string_view text);

}  // namespace app
