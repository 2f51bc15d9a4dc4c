#pragma once

#include <QStringList>

#include <memory>

namespace platform {

// The program's arguments as the system passed them. On Windows they are
// read again in UTF-16, since argv holds them in the ANSI code page.
QStringList ProgramArguments(int argc, char* argv[]);

// Whether standard error is a terminal (on Windows, a console, also the one
// CConsoleOutput found for it), where a line may be written over in place.
bool ErrorIsTerminal();

// Standard output and error, for the command-line modes, while it lives.
// Text is UTF-8 inside the program. On Windows a console gets it as UTF-16
// through the console's own call, whatever its code page, and a file or a
// pipe gets the UTF-8 bytes unchanged, as on Linux; the same for both
// streams. A program of the GUI kind opens no console of its own, so it
// writes to the console of the program that started it (cmd, PowerShell)
// unless its output already goes to a file or a pipe. Elsewhere the streams
// are left as they are.
class CConsoleOutput {
public:
    CConsoleOutput();
    ~CConsoleOutput();
    CConsoleOutput(const CConsoleOutput&) = delete;
    CConsoleOutput& operator=(const CConsoleOutput&) = delete;

private:
    struct CState;
    std::unique_ptr<CState> m_state;
};

} // namespace platform
