#pragma once

#include <string>
#include <vector>

namespace platform {

// The Windows command line that hands a program exactly these arguments, the
// first being the program itself, as CommandLineToArgvW and the C runtime read
// a command line back: an argument with blanks or quotes goes in quotes, with
// its quotes and the backslashes before them escaped. Empty when there is no
// program, or its name holds a quote, which no Windows file name does.
std::string WindowsCommandLine(const std::vector<std::string>& arguments);

#ifdef _WIN32
// Starts commandLine (UTF-8) as a process of its own, its window maximised,
// inheriting no handle, and does not wait for it; 1 when it was created.
int RunCommandLine(const std::string& commandLine);
#endif

} // namespace platform
