#pragma once

#include <QStringList>

namespace platform {

// The program's arguments as the system passed them. On Windows they are
// read again in UTF-16, since argv holds them in the ANSI code page.
QStringList ProgramArguments(int argc, char* argv[]);

// Makes standard output and error reach the console that started the
// program, for its command-line modes. A Windows program of the GUI kind
// opens no console of its own, so started from Explorer none appears; from
// cmd or PowerShell it writes to theirs, unless its output already goes to
// a file or a pipe. Standard output then writes its bytes unchanged, as on
// Linux. Elsewhere nothing needs doing.
void AttachToParentConsole();

} // namespace platform
