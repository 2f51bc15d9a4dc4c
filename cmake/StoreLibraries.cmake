# The libraries that read a profile's other stores: LZ4 (the session files'
# mozLz4 blocks) and libpsl (the Public Suffix List, for a site's registrable
# domain). Defines Veltrane::Lz4 and Veltrane::Psl.
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsStoreLibraries.cmake)
    return()
endif()
find_path(VELTRANE_LZ4_INCLUDE lz4.h)
find_library(VELTRANE_LZ4_LIBRARY lz4)
find_path(VELTRANE_PSL_INCLUDE libpsl.h)
find_library(VELTRANE_PSL_LIBRARY psl)
if(NOT VELTRANE_LZ4_INCLUDE OR NOT VELTRANE_LZ4_LIBRARY)
    message(FATAL_ERROR "liblz4 is missing (Debian: liblz4-dev)")
endif()
if(NOT VELTRANE_PSL_INCLUDE OR NOT VELTRANE_PSL_LIBRARY)
    message(FATAL_ERROR "libpsl is missing (Debian: libpsl-dev)")
endif()
add_library(Veltrane::Lz4 UNKNOWN IMPORTED)
set_target_properties(Veltrane::Lz4 PROPERTIES IMPORTED_LOCATION ${VELTRANE_LZ4_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${VELTRANE_LZ4_INCLUDE})
add_library(Veltrane::Psl UNKNOWN IMPORTED)
set_target_properties(Veltrane::Psl PROPERTIES IMPORTED_LOCATION ${VELTRANE_PSL_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${VELTRANE_PSL_INCLUDE})
