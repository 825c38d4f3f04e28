#pragma once

#include <string>

#include "host/Platform.h"

namespace host {

// The message that came with the global error code, in UTF-8: empty when the code was last set
// without one, as every clear does.
HOST_API std::string GlobalErrorMessage();

}  // namespace host
