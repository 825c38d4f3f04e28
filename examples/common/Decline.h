#pragma once

#include <string>

#include "host/ErrorUtils.h"
#include "host/IHostUnknown.h"
#include "host/Strings.h"

namespace samples {

// The global error code with which a sample provider declines a source that it took: the
// source is not what it seemed, or the options do not fit it.
inline constexpr int32 kSourceDeclined = 1;

// Sets the host's global error code with the reason for the user, and answers the nil that a
// provider's Process gives back then.
inline IHostUnknown* Decline(const std::string& reason) {
  const HostString message(reason.c_str());
  ErrorUtils::SetGlobalErrorCode(kSourceDeclined, &message, nullptr, nullptr);
  return nullptr;
}

// Sets the host's global error code with the reason why a provider does not take a source, for
// the host to show (the broker clears it before it asks the next provider), and answers no.
inline bool16 Refuse(const std::string& reason) {
  const HostString message(reason.c_str());
  ErrorUtils::SetGlobalErrorCode(kSourceDeclined, &message, nullptr, nullptr);
  return kFalse;
}

}  // namespace samples
