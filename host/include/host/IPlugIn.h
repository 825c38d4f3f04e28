#pragma once

#include "host/HostFile.h"
#include "host/Types.h"

// The object that a plug-in module hands the host from its export GetPlugIn.
class IPlugIn {
 public:
  virtual bool16 Startup() = 0;
  virtual bool16 CanUnload() = 0;
  virtual bool16 HasUserInterface() = 0;
  virtual bool16 IsPlatformSupported() = 0;
  virtual void Shutdown() = 0;
  virtual PlugInID GetPlugInID() const = 0;
  virtual void SetPlugInID(PlugInID id) = 0;
  virtual HostFile GetResourceFile() = 0;
  virtual void RegisterImplementations(PlugInID id) = 0;

 protected:
  // The host never deletes a plug-in object.
  ~IPlugIn() = default;
};

// The signature of the export that every plug-in module defines under the plain name GetPlugIn.
using GetPlugInFunction = IPlugIn* (*)();
