#pragma once

#ifdef _WIN32

#include <memory>
#include <windows.h>

namespace platform {

// Owns a kernel handle: closed when this goes, whatever path a function takes.
struct CHandleCloser {
    void operator()(HANDLE handle) const {
        if (handle && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};
using CWinHandle = std::unique_ptr<void, CHandleCloser>;

// Whether a handle names something: Win32 fails with null or INVALID_HANDLE_VALUE.
inline bool IsValid(const CWinHandle& handle) {
    return handle && handle.get() != INVALID_HANDLE_VALUE;
}

} // namespace platform

#endif
