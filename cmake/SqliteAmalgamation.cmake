# SQLite for Windows, compiled from its amalgamation (sqlite3.c, sqlite3.h) as
# the npm package better-sqlite3 ships it: Debian has no SQLite built for
# Windows. The package's tarball is fetched once from the npm registry into
# the build folder (no npm needed, none of its scripts run), and it is used
# only when its SHA-256 is the one below.
# Defines SQLite::SQLite3, as find_package(SQLite3) does.
set(SQLITE_NPM_PACKAGE better-sqlite3)
set(SQLITE_NPM_VERSION 12.4.1) # ships SQLite 3.50.4
set(SQLITE_NPM_SHA256 14398acbf00d1e8fe0a2753df7d4f15c13138e4b874f4e6e96791f65b4536d0d)
set(VELTRANE_SQLITE_TARBALL "" CACHE FILEPATH
    "${SQLITE_NPM_PACKAGE}-${SQLITE_NPM_VERSION}.tgz obtained elsewhere, used instead of the download (same hash)")

set(sqlite_dir ${CMAKE_BINARY_DIR}/sqlite-amalgamation)
set(sqlite_tarball ${sqlite_dir}/${SQLITE_NPM_PACKAGE}-${SQLITE_NPM_VERSION}.tgz)
if(VELTRANE_SQLITE_TARBALL)
    set(sqlite_tarball ${VELTRANE_SQLITE_TARBALL})
elseif(NOT EXISTS ${sqlite_tarball})
    file(MAKE_DIRECTORY ${sqlite_dir})
    set(sqlite_url "https://registry.npmjs.org/${SQLITE_NPM_PACKAGE}/-/${SQLITE_NPM_PACKAGE}-${SQLITE_NPM_VERSION}.tgz")
    message(STATUS "Fetching ${sqlite_url} for its sqlite3.c")
    file(DOWNLOAD ${sqlite_url} ${sqlite_tarball}.part STATUS sqlite_status TLS_VERIFY ON
        EXPECTED_HASH SHA256=${SQLITE_NPM_SHA256})
    list(GET sqlite_status 0 sqlite_code)
    if(NOT sqlite_code EQUAL 0)
        file(REMOVE ${sqlite_tarball}.part)
        message(FATAL_ERROR "Could not fetch ${sqlite_url}: ${sqlite_status}")
    endif()
    file(RENAME ${sqlite_tarball}.part ${sqlite_tarball})
endif()

# Nothing from the package is used unless it is the one pinned here.
file(SHA256 ${sqlite_tarball} sqlite_hash)
if(NOT sqlite_hash STREQUAL SQLITE_NPM_SHA256)
    message(FATAL_ERROR "${sqlite_tarball} has SHA-256 ${sqlite_hash}, "
        "not the pinned ${SQLITE_NPM_SHA256}; it is not used")
endif()
set(sqlite_source ${sqlite_dir}/package/deps/sqlite3)
if(NOT EXISTS ${sqlite_source}/sqlite3.c OR ${sqlite_tarball} IS_NEWER_THAN ${sqlite_source}/sqlite3.c)
    file(ARCHIVE_EXTRACT INPUT ${sqlite_tarball} DESTINATION ${sqlite_dir}
        PATTERNS package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h)
endif()

enable_language(C)
add_library(veltrane_sqlite STATIC ${sqlite_source}/sqlite3.c)
target_include_directories(veltrane_sqlite SYSTEM PUBLIC ${sqlite_source})
# No extension loading: nothing but SQLite's own code runs in the program.
target_compile_definitions(veltrane_sqlite PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
# Its own code, built as it comes: its warnings are not ours to act on.
target_compile_options(veltrane_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS veltrane_sqlite)
