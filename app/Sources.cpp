#include "Sources.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "discovery/SystemReason.h"
#include "host/application/Streams.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace app {
namespace {

// All of standard input, or nothing with the reason.
bool ReadStandardInput(std::string& bytes, std::string& reason) {
#if defined(_WIN32)
  // Text mode would turn CR LF into LF and end at the first Ctrl-Z.
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  char buffer[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    bytes.append(buffer, got);
    if (bytes.size() > host::kLargestStream) {
      reason = host::kTooLargeForAStream;
      return false;
    }
    if (got < sizeof buffer) break;
  }
  if (std::ferror(stdin)) {
    reason = SystemReason({errno, std::generic_category()});
    return false;
  }
  return true;
}

}  // namespace

host::InterfacePtr<IHostStream> OpenSource(const std::string& argument,
                                           const std::string& stdinName, std::string& reason) {
  if (argument != kStandardInput) return host::OpenFileStream(argument, reason);
  std::string bytes;
  if (!ReadStandardInput(bytes, reason)) return nullptr;
  return host::CreateMemoryStream(stdinName, std::move(bytes));
}

}  // namespace app
