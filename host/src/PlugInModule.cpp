/*
 * Loads a plug-in binary, finds its GetPlugIn export and keeps both in a PlugInModule, which
 * unloads the binary when it is destroyed. LoadBinary, FindExport and UnloadBinary have one
 * version for Windows and one for dlopen, so Open reads the same on both. The directory of the
 * running program is found here as well.
 */
#include "host/application/PlugInModule.h"

#include "NativePath.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#include <climits>
#endif

namespace host {
namespace {

#if defined(_WIN32)

std::string LastErrorText() {
  // Taken before anything else, since later system calls may overwrite it.
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the buffer
  // argument, hence the cast and the LocalFree. If it has no text, the pointer stays null and the
  // number is used.
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = text ? FromNativePath(text) : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

void* LoadBinary(const std::string& path, std::string& error) {
  HMODULE module = LoadLibraryW(ToNativePath(path).c_str());
  if (!module) error = LastErrorText();
  return module;
}

void* FindExport(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void UnloadBinary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

#else

void* LoadBinary(const std::string& path, std::string& error) {
  // RTLD_NOW makes an unresolved function fail here, with a reason, and not at its first call.
  // RTLD_LOCAL keeps the symbols of one plug-in out of the lookups of others.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) error = dlerror();
  return handle;
}

void* FindExport(void* handle, const char* name) { return dlsym(handle, name); }

void UnloadBinary(void* handle) { dlclose(handle); }

#endif

}  // namespace

std::unique_ptr<PlugInModule> PlugInModule::Open(const std::string& path, std::string& error) {
  if (!IsRegularFile(path)) {
    error = "cannot load plug-in " + path + ": no such file";
    return nullptr;
  }
  std::string reason;
  void* handle = LoadBinary(path, reason);
  if (!handle) {
    error = "cannot load plug-in " + path + ": " + reason;
    return nullptr;
  }
  auto getPlugIn = reinterpret_cast<GetPlugInFunction>(FindExport(handle, "GetPlugIn"));
  if (!getPlugIn) {
    // No PlugInModule owns the handle yet, so it has to be unloaded by hand.
    UnloadBinary(handle);
    error = "cannot load plug-in " + path + ": it does not export GetPlugIn";
    return nullptr;
  }
  return std::unique_ptr<PlugInModule>(new PlugInModule(path, handle, getPlugIn));
}

PlugInModule::PlugInModule(std::string path, void* handle, GetPlugInFunction getPlugIn) noexcept
    : path_(std::move(path)), handle_(handle), getPlugIn_(getPlugIn) {}

// The code may be unmapped here, so objects and function pointers that come from the module must
// no longer be used.
PlugInModule::~PlugInModule() { UnloadBinary(handle_); }

std::string ExecutableDirectory() {
#if defined(_WIN32)
  wchar_t buffer[32768];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
  // A length equal to the buffer size means the path was cut short, which is treated as not found.
  std::string path = length > 0 && length < 32768 ? FromNativePath(buffer) : std::string();
#else
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink writes no terminator, so the length has to bound the string.
  std::string path = length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : "";
#endif
  const std::size_t slash = path.find_last_of("/\\");
  // The separator is kept, so a file name can be appended directly: "/opt/app/host" gives
  // "/opt/app/".
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace host
