/// @file
/// Where a plug-in's resources are found: IResourceAccess and WBaseResourceAccess.
#pragma once

#include "host/HostFile.h"
#include "host/Platform.h"
#include "host/Types.h"

/// Where a plug-in's resources are found.
class HOST_API IResourceAccess {
 public:
  /// Ends the object; derived classes may be deleted through this interface.
  virtual ~IResourceAccess();
  /// The file of the resources, owned by this object; nil when there is none.
  virtual const HostFile* GetResourceFile() = 0;
};

/// Resource access over a plug-in's ResourceFileInfo.
class HOST_API WBaseResourceAccess : public IResourceAccess {
 public:
  /// What a plug-in tells the host about its resources: the file that holds them, and where in it
  /// they are. Zero in every number means the defaults: the neutral language, the first format
  /// version, resources from the file's start.
  struct HOST_API ResourceFileInfo {
    /// A file that names nothing, and zero in every number.
    ResourceFileInfo() noexcept;
    ~ResourceFileInfo();

    HostFile fFile;         ///< The file that holds the resources.
    uint16 fLanguage;       ///< The resources' language; 0 for neutral.
    uint16 fFormatVersion;  ///< The resources' format; 0 for the first.
    uint64 fOffset;         ///< Where in the file the resources begin; 0 for its start.
  };

  /// Access over `info`, which the caller keeps alive for as long as this object.
  explicit WBaseResourceAccess(ResourceFileInfo* info) noexcept;
  ~WBaseResourceAccess() override;

  /// The file of `info`, or nil without one; valid while this object lives.
  const HostFile* GetResourceFile() override;

 private:
  ResourceFileInfo* info_;
};
