#pragma once

#include "CommandLine.h"
#include "ExitStatus.h"

#include <iosfwd>

// Runs a mode that needs no window (everything but CCommandLine::WINDOW):
// results on out, errors on err. Needs the application object.
ExitStatus RunCommandLine(const CCommandLine& line, std::ostream& out, std::ostream& err);
