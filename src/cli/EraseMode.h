#pragma once

#include "CommandLine.h"
#include "ExitStatus.h"
#include "session/SessionResults.h"

#include <iosfwd>

// Runs --erase: what was removed on out, in the window's summary line, or
// for a dry run what would be; what went wrong on err. Needs the
// application object.
ExitStatus RunErase(const CCommandLine& line, std::ostream& out, std::ostream& err);

// The exit status of an erase the session finished.
ExitStatus ExitStatusOf(const CEraseReport& report);
