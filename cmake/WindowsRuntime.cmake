# What a program of the Windows build loads besides itself: Qt's DLLs, the
# plugins Qt loads (by their folder below the program), and the compiler's
# runtime, as the compiler itself names it. The packages ship these; the
# tests find them beside them in the build's bin folder.
set(VELTRANE_QT_DLLS Core Gui Network Widgets)
list(TRANSFORM VELTRANE_QT_DLLS PREPEND ${QT6_INSTALL_PREFIX}/bin/Qt6)
list(TRANSFORM VELTRANE_QT_DLLS APPEND .dll)
set(VELTRANE_QT_PLUGINS platforms/qwindows.dll styles/qwindowsvistastyle.dll)

set(VELTRANE_MINGW_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
        message(FATAL_ERROR "The compiler knows no ${dll}")
    endif()
    get_filename_component(dll_path ${dll_path} REALPATH)
    list(APPEND VELTRANE_MINGW_DLLS ${dll_path})
endforeach()

# The same beside the programs of the build, with what only the tests load:
# Qt Test, and the platform plugin that draws nowhere (minimal: see tests/).
function(veltrane_copy_windows_runtime folder)
    set(copies "")
    foreach(dll ${VELTRANE_QT_DLLS} ${QT6_INSTALL_PREFIX}/bin/Qt6Test.dll ${VELTRANE_MINGW_DLLS})
        get_filename_component(name ${dll} NAME)
        list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dll} ${folder}/${name})
    endforeach()
    foreach(plugin ${VELTRANE_QT_PLUGINS} platforms/qminimal.dll)
        get_filename_component(sub ${plugin} DIRECTORY)
        list(APPEND copies
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/${sub}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QT6_INSTALL_PREFIX}/plugins/${plugin}
                ${folder}/${plugin})
    endforeach()
    add_custom_target(veltrane_windows_runtime ALL ${copies} VERBATIM)
endfunction()
