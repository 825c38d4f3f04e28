#pragma once

#include "host/HostFile.h"
#include "host/Platform.h"
#include "host/Types.h"

// Where a plug-in's resources are found.
class HOST_API IResourceAccess {
 public:
  virtual ~IResourceAccess();
  virtual const HostFile* GetResourceFile() = 0;
};

class HOST_API WBaseResourceAccess : public IResourceAccess {
 public:
  // What a plug-in tells the host about its resources: the file that holds them, and where in it
  // they are. Zero in every number means the defaults: the neutral language, the first format
  // version, resources from the file's start.
  struct HOST_API ResourceFileInfo {
    ResourceFileInfo() noexcept;
    ~ResourceFileInfo();

    HostFile fFile;
    uint16 fLanguage;
    uint16 fFormatVersion;
    uint64 fOffset;
  };

  explicit WBaseResourceAccess(ResourceFileInfo* info) noexcept;
  ~WBaseResourceAccess() override;

  // Valid while this object lives.
  const HostFile* GetResourceFile() override;

 private:
  ResourceFileInfo* info_;
};
