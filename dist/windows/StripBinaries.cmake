# cmake -DSTRIP=... -DFOLDER=... -P StripBinaries.cmake: removes the symbols
# and debug information of every program and DLL under FOLDER, which the
# packages do not need and which made them more than twice their size.
file(GLOB_RECURSE binaries ${FOLDER}/*.exe ${FOLDER}/*.com ${FOLDER}/*.dll)
foreach(binary ${binaries})
    execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot strip ${binary}")
    endif()
endforeach()
