#pragma once

// CONDUIT_SANITIZED: this build runs under AddressSanitizer or UndefinedBehaviorSanitizer, which
// report crashes themselves and keep their own account of the heap.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define CONDUIT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define CONDUIT_SANITIZED 1
#endif
#endif

// CONDUIT_ADDRESS_SANITIZED: AddressSanitizer alone, whose allocator replaces the C library's.
#if defined(__SANITIZE_ADDRESS__)
#define CONDUIT_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONDUIT_ADDRESS_SANITIZED 1
#endif
#endif
