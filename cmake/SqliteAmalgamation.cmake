# SQLite for Windows, compiled from its amalgamation (sqlite3.c, sqlite3.h),
# which tools/sqlite-amalgamation makes once from Debian's own sqlite3 source:
# Debian has no SQLite built for Windows. VELTRANE_SQLITE_AMALGAMATION names a
# folder that holds the two files already.
# Defines SQLite::SQLite3, as find_package(SQLite3) does.
set(VELTRANE_SQLITE_AMALGAMATION "" CACHE PATH "A folder holding sqlite3.c and sqlite3.h")
if(NOT VELTRANE_SQLITE_AMALGAMATION)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/sqlite-amalgamation
        OUTPUT_VARIABLE sqlite_folder OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE sqlite_result)
    if(NOT sqlite_result EQUAL 0)
        message(FATAL_ERROR "tools/sqlite-amalgamation failed: ${sqlite_result}")
    endif()
    set(VELTRANE_SQLITE_AMALGAMATION ${sqlite_folder} CACHE PATH
        "A folder holding sqlite3.c and sqlite3.h" FORCE)
endif()
set(sqlite_source ${VELTRANE_SQLITE_AMALGAMATION})
if(NOT EXISTS ${sqlite_source}/sqlite3.c OR NOT EXISTS ${sqlite_source}/sqlite3.h)
    message(FATAL_ERROR "${sqlite_source} holds no sqlite3.c and sqlite3.h")
endif()

enable_language(C)
add_library(veltrane_sqlite STATIC ${sqlite_source}/sqlite3.c)
target_include_directories(veltrane_sqlite SYSTEM PUBLIC ${sqlite_source})
# No extension loading: nothing but SQLite's own code runs in the program.
target_compile_definitions(veltrane_sqlite PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
# Its own code, built as it comes: its warnings are not ours to act on.
target_compile_options(veltrane_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS veltrane_sqlite)
