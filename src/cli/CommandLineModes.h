#pragma once

#include "CommandLine.h"

#include <iosfwd>

// Exit codes, as GNU programs use them.
enum {
    EXIT_OK = 0,
    EXIT_FAILED = 1, // the work could not be done
    EXIT_USAGE = 2,  // the command line was wrong
};

// Runs a mode that needs no window (everything but CCommandLine::WINDOW):
// results on out, errors on err. Needs the application object; returns the
// exit code.
int RunCommandLine(const CCommandLine& line, std::ostream& out, std::ostream& err);
