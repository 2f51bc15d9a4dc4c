/*
 * Turns SQLite result codes and system error numbers into the few causes a user can act on.
 * FailureOf reads both from a connection and hands them to FailureOfSqliteCode, which tries the
 * system error first for I/O and open failures and otherwise goes by SQLite's primary code.
 */
#include "EraseFailure.h"

#include <sqlite3.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace {

// A failed write or open says more through the system's own error: SQLite
// reports some of these as plain I/O errors.
EraseFailure FailureOfSystemError(int error) {
#ifdef _WIN32
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return EraseFailure::DiskFull;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EraseFailure::NotWritable;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EraseFailure::FileInUse;
    }
#else
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return EraseFailure::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return EraseFailure::NotWritable;
    }
#endif
    // Zero or an unlisted error ends here, and the caller falls back to SQLite's code.
    return EraseFailure::None;
}

} // namespace

EraseFailure FailureOfSqliteCode(int code, int systemError) {
    // The low byte is the primary code: SQLITE_IOERR_WRITE, 778, masks to 10, SQLITE_IOERR.
    if ((code & 0xFF) == SQLITE_IOERR || (code & 0xFF) == SQLITE_CANTOPEN)
        if (const EraseFailure failure = FailureOfSystemError(systemError);
            failure != EraseFailure::None)
            return failure;
    switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return EraseFailure::None;
    case SQLITE_FULL:
        return EraseFailure::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    // Reached only when the system error gave no cause.
    case SQLITE_CANTOPEN:
        return EraseFailure::NotWritable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return EraseFailure::FileInUse;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return EraseFailure::NotDatabase;
    default:
        return EraseFailure::Other;
    }
}

EraseFailure FailureOf(sqlite3* db) {
    if (!db)
        return EraseFailure::Other;
    const EraseFailure failure =
        FailureOfSqliteCode(sqlite3_extended_errcode(db), sqlite3_system_errno(db));
    // Callers ask after a step has failed, which need not be SQLite's doing: with its code at
    // SQLITE_OK, None would read as success.
    return failure == EraseFailure::None ? EraseFailure::Other : failure;
}
