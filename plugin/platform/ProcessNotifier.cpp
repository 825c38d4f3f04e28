#if !defined(_WIN32)

#include "plugin/platform/ProcessNotifier.h"

namespace conduit::platform {

// Any address inside the module's binary names the module.
HMODULE ProcessNotifier::ThisModule() noexcept {
  static const char anchor = 0;
  return &anchor;
}

}  // namespace conduit::platform

#endif
