#pragma once

#include <memory>
#include <string>

#include "host/IPlugIn.h"
#include "host/Platform.h"

namespace host {

// A plug-in module loaded from its binary; unloaded when this object is destroyed.
class HOST_API PlugInModule {
 public:
  // Nil, with the reason in `error`, when the binary cannot be loaded or does not export
  // GetPlugIn.
  static std::unique_ptr<PlugInModule> Open(const std::string& path, std::string& error);
  ~PlugInModule();

  PlugInModule(const PlugInModule&) = delete;
  PlugInModule& operator=(const PlugInModule&) = delete;

  // Calls the module's GetPlugIn.
  IPlugIn* GetPlugIn() const { return getPlugIn_(); }
  const std::string& GetPath() const noexcept { return path_; }

 private:
  PlugInModule(std::string path, void* handle, GetPlugInFunction getPlugIn) noexcept;

  std::string path_;
  void* handle_;
  GetPlugInFunction getPlugIn_;
};

// The folder of the running program, with a trailing separator.
HOST_API std::string ExecutableDirectory();

}  // namespace host
