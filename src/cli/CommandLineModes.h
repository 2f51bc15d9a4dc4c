#pragma once

#include "CommandLine.h"
#include "ExitStatus.h"

#include <iosfwd>

// Runs a mode that needs no window (everything but CCommandLine::WINDOW):
// results on out, errors on err. Needs the application object.
ExitStatus RunCommandLine(const CCommandLine& line, std::ostream& out, std::ostream& err);

// The program without its window, for every mode but CCommandLine::WINDOW
// (which here means there is no display): makes the application object,
// writes to the console as it expects, and gives the exit status. An error
// that escapes a mode ends it with a message, never uncaught.
int RunWithoutWindow(int argc, char* argv[], const CCommandLine& line);
