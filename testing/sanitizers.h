// Whether the tests run under AddressSanitizer, whose own handlers own the
// fault signals. GCC says so with __SANITIZE_ADDRESS__; clang (14 and before)
// only through __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define NORPELIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NORPELIX_ADDRESS_SANITIZER 1
#endif
#endif

#if !defined(NORPELIX_ADDRESS_SANITIZER)
#define NORPELIX_ADDRESS_SANITIZER 0
#endif
