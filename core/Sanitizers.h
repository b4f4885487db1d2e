// Whether this build runs under AddressSanitizer: g++ defines __SANITIZE_ADDRESS__, clang answers
// __has_feature(address_sanitizer) instead.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ORNAVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORNAVEL_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef ORNAVEL_ADDRESS_SANITIZER
#define ORNAVEL_ADDRESS_SANITIZER 0
#endif
