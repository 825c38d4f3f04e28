#pragma once

#include <cstddef>
#include <string>

#include "host/Platform.h"

namespace host {

// Where a plug-in module carries its metadata: on Linux an ELF section of this name, on Windows
// an RCDATA resource of this name. conduit_add_plugin puts it there.
inline constexpr const char* kMetadataSectionName = ".conduit.metadata";
inline constexpr const wchar_t* kMetadataResourceName = L"CONDUIT_METADATA";

// More than any plug-in needs; a larger claim in a file is taken for damage, not read.
inline constexpr std::size_t kMaxMetadataBytes = 1 << 20;

// Reads the metadata bytes embedded in the module binary at `path` from its file, without
// loading it as code: no code of the module runs. False, with the reason in `error`, when the
// file cannot be read, is not a module binary of this platform, is damaged or truncated, or
// carries no metadata. The bytes are returned as they were embedded.
HOST_API bool ReadEmbeddedMetadata(const std::string& path, std::string& bytes, std::string& error);

}  // namespace host
