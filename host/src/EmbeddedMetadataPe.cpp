// The Windows reader of embedded metadata: the module is mapped as a data file, which runs none
// of its code, and its resource is found there.
#if defined(_WIN32)

#include <windows.h>

#include "NativePath.h"
#include "host/application/EmbeddedMetadata.h"

namespace host {
namespace {

class DataFile {
 public:
  explicit DataFile(HMODULE module) noexcept : module_(module) {}
  ~DataFile() {
    if (module_) FreeLibrary(module_);
  }
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  HMODULE get() const noexcept { return module_; }

 private:
  HMODULE module_;
};

}  // namespace

bool ReadEmbeddedMetadata(const std::string& path, std::string& bytes, std::string& error) {
  if (!IsRegularFile(path)) {
    error = "it is not a regular file that can be opened";
    return false;
  }
  // No error box for a damaged file; the message goes to the caller.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const DataFile module(LoadLibraryExW(ToNativePath(path).c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  const DWORD loadError = GetLastError();
  SetErrorMode(previousMode);
  if (!module.get()) {
    error = "it is not a Windows module binary, or it is damaged (error " +
            std::to_string(loadError) + ")";
    return false;
  }
  HRSRC resource = FindResourceW(module.get(), kMetadataResourceName, MAKEINTRESOURCEW(10));
  if (!resource) {
    error =
        "it carries no plug-in metadata (no CONDUIT_METADATA resource; build it with "
        "conduit_add_plugin(... METADATA <file>))";
    return false;
  }
  const DWORD size = SizeofResource(module.get(), resource);
  HGLOBAL loaded = LoadResource(module.get(), resource);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data && size > 0) {
    error = "its metadata resource cannot be read (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  if (size > kMaxMetadataBytes) {
    error = "its metadata resource claims " + std::to_string(size) +
            " bytes, more than the limit of " + std::to_string(kMaxMetadataBytes);
    return false;
  }
  bytes.assign(static_cast<const char*>(data), size);
  return true;
}

}  // namespace host

#endif
