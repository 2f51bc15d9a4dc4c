# Run by `cmake --install` and cpack: writes the user service with the full
# path of the program as installed, which only the install knows, since both
# choose the prefix then (cpack's is /usr whatever the build was configured
# with). Needs unit_template, unit_output and unit_bindir.
if(IS_ABSOLUTE "${unit_bindir}")
    set(program "${unit_bindir}/veltrane")
else()
    set(program "${CMAKE_INSTALL_PREFIX}/${unit_bindir}/veltrane")
endif()
# A relative prefix counts from the folder the install runs in, as it does
# for the files themselves; systemd takes only an absolute path.
get_filename_component(program "${program}" ABSOLUTE)
# systemd refuses a program path with quotes, backslashes or control
# characters: better no install than a unit that cannot start.
string(ASCII 1 first_control)
string(ASCII 31 last_control)
string(ASCII 127 delete)
if(program MATCHES "[\"'\\\\${first_control}-${last_control}${delete}]")
    message(FATAL_ERROR "systemd cannot start a program at this path: ${program}")
endif()
# The first word of ExecStart= ends at a space unless quoted, and % starts a
# specifier there.
if(NOT program MATCHES "^[A-Za-z0-9/._+-]+$")
    set(program "\"${program}\"")
endif()
string(REPLACE "%" "%%" VELTRANE_UNIT_PROGRAM "${program}")
configure_file("${unit_template}" "${unit_output}" @ONLY)
