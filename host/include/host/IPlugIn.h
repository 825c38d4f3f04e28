/// @file
/// IPlugIn, the object that a plug-in module hands the host, and the export that yields it.
#pragma once

#include "host/HostFile.h"
#include "host/Types.h"

/// The object that a plug-in module hands the host from its export GetPlugIn.
///
/// The host calls, in this order, SetPlugInID, Startup and RegisterImplementations; at the end
/// Shutdown, before it unloads the module. conduit::PlugInObject answers all of it for a module
/// of providers or suppliers.
class IPlugIn {
 public:
  /// Whether the plug-in agrees to start; false leaves the module out.
  virtual bool16 Startup() = 0;
  /// Whether the plug-in agrees to be unloaded.
  virtual bool16 CanUnload() = 0;
  /// Whether the plug-in has a user interface.
  virtual bool16 HasUserInterface() = 0;
  /// Whether the plug-in runs on this platform.
  virtual bool16 IsPlatformSupported() = 0;
  /// Called before the module is unloaded.
  virtual void Shutdown() = 0;
  /// The ID that SetPlugInID gave, or 0.
  virtual PlugInID GetPlugInID() const = 0;
  /// Gives the plug-in its ID.
  virtual void SetPlugInID(PlugInID id) = 0;
  /// The file of the plug-in's resources; a HostFile that names nothing when it has none.
  virtual HostFile GetResourceFile() = 0;
  /// Hands every implementation of the module to the current session's IHostObjectModel, under
  /// plug-in `id`.
  virtual void RegisterImplementations(PlugInID id) = 0;

 protected:
  /// The host never deletes a plug-in object.
  ~IPlugIn() = default;
};

/// The signature of the export that every plug-in module defines under the plain name GetPlugIn
/// (`extern "C"`, marked with CONDUIT_PLUGIN_EXPORT). It answers the module's one plug-in
/// object, the same at every call.
using GetPlugInFunction = IPlugIn* (*)();
