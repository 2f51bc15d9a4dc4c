#pragma once

#include <cstddef>

#ifdef _WIN32
#include <string.h>
#else
#include <strings.h>
#endif

namespace platform {

// Byte comparisons that fold ASCII letters, as _stricmp and _strnicmp do.
inline int StrICmp(const char* a, const char* b) {
#ifdef _WIN32
    return _stricmp(a, b);
#else
    return strcasecmp(a, b);
#endif
}

inline int StrNICmp(const char* a, const char* b, size_t count) {
#ifdef _WIN32
    return _strnicmp(a, b, count);
#else
    return strncasecmp(a, b, count);
#endif
}

} // namespace platform
