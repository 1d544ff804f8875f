#pragma once

// Whether this build runs under a sanitizer, whose shadow memory needs far more address space
// than any limit a test sets with `ulimit -v` or RLIMIT_AS.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define NDISCFG_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define NDISCFG_UNDER_SANITIZER 1
#endif
#endif

namespace ndis::testing {

#ifdef NDISCFG_UNDER_SANITIZER
inline constexpr bool UnderSanitizer = true;
#else
inline constexpr bool UnderSanitizer = false;
#endif

} // namespace ndis::testing
