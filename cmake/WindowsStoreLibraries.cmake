# LZ4 and libpsl for Windows, compiled into the program as static libraries
# from Debian's own sources: Debian has neither built for Windows.
# tools/lz4-source takes lz4.c and lz4.h once from Debian's lz4 source (the
# version of the installed liblz4-dev); tools/libpsl-source takes libpsl's
# sources from Debian's libpsl source (the version of libpsl-dev), with the
# built-in list made from Debian's publicsuffix data. VELTRANE_LZ4_SOURCE and
# VELTRANE_PSL_SOURCE name folders laid out as those scripts make them.
# Each folder's licenses/ holds the texts that dist/windows ships.
# Included by StoreLibraries.cmake; defines Veltrane::Lz4 and Veltrane::Psl.

# VARIABLE, unless set, becomes the folder that tools/SCRIPT prints. Found
# from this file, so that it works from any project that includes it.
function(veltrane_store_source variable script description)
    set(${variable} "" CACHE PATH "${description}")
    if(${variable})
        return()
    endif()
    execute_process(COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/${script}
        OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "tools/${script} failed: ${result}")
    endif()
    set(${variable} ${folder} CACHE PATH "${description}" FORCE)
endfunction()
veltrane_store_source(VELTRANE_LZ4_SOURCE lz4-source "A folder holding lz4.c and lz4.h")
veltrane_store_source(VELTRANE_PSL_SOURCE libpsl-source
    "A folder holding libpsl's include/ and src/, with its built-in list")

set(lz4_source ${VELTRANE_LZ4_SOURCE})
set(psl_source ${VELTRANE_PSL_SOURCE})
foreach(store_file ${lz4_source}/lz4.c ${lz4_source}/lz4.h ${psl_source}/include/libpsl.h
        ${psl_source}/src/psl.c ${psl_source}/src/lookup_string_in_fixed_set.c
        ${psl_source}/src/suffixes_dafsa.h)
    if(NOT EXISTS ${store_file})
        message(FATAL_ERROR "${store_file} is missing")
    endif()
endforeach()

enable_language(C)
# Their own code, built as it comes: their warnings are not ours to act on.
add_library(veltrane_lz4 STATIC ${lz4_source}/lz4.c)
target_include_directories(veltrane_lz4 SYSTEM PUBLIC ${lz4_source})
target_compile_options(veltrane_lz4 PRIVATE -w)
add_library(Veltrane::Lz4 ALIAS veltrane_lz4)

# libpsl as Debian builds it (the built-in list, psl_latest falling back to
# it), less the IDNA library: the hosts given are ASCII or punycode, which the
# built-in list holds too. No distribution file (PSL_DISTFILE) is named, and
# tools/libpsl-source empties the built-in list's file name: psl_latest(NULL)
# reads no file on Windows and returns the built-in list.
add_library(veltrane_psl STATIC ${psl_source}/src/psl.c ${psl_source}/src/lookup_string_in_fixed_set.c)
target_include_directories(veltrane_psl SYSTEM PUBLIC ${psl_source}/include)
target_compile_definitions(veltrane_psl PUBLIC PSL_STATIC
    PRIVATE BUILDING_PSL ENABLE_BUILTIN PACKAGE_VERSION=PSL_VERSION)
target_compile_options(veltrane_psl PRIVATE -w)
# WSAStringToAddressW, for psl_is_cookie_domain_acceptable's IP test.
target_link_libraries(veltrane_psl PRIVATE ws2_32)
add_library(Veltrane::Psl ALIAS veltrane_psl)
