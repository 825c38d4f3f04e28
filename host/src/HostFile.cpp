/*
 * Copies a null-terminated UTF-16 path into a HostFile, and lets resource access objects hand out
 * the file kept in their ResourceFileInfo.
 */
#include "host/HostFile.h"

#include "host/ResourceAccess.h"

// A null path empties the stored one.
void HostFile::SetTString(const host::TChar* path) {
  if (!path) {
    path_ = WideString();
    return;
  }
  // TChar is UTF-16 on every platform, so the units copy as they are.
  int32 length = 0;
  while (path[length] != 0) ++length;
  path_ = WideString(reinterpret_cast<const char16_t*>(path), length);
}

IResourceAccess::~IResourceAccess() = default;

WBaseResourceAccess::ResourceFileInfo::ResourceFileInfo() noexcept
    : fLanguage(0), fFormatVersion(0), fOffset(0) {}

WBaseResourceAccess::ResourceFileInfo::~ResourceFileInfo() = default;

WBaseResourceAccess::WBaseResourceAccess(ResourceFileInfo* info) noexcept : info_(info) {}

WBaseResourceAccess::~WBaseResourceAccess() = default;

// The pointer leads into the info object, so it is good only while that object lives.
const HostFile* WBaseResourceAccess::GetResourceFile() { return info_ ? &info_->fFile : nullptr; }
