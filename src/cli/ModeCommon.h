#pragma once

#include "CommandLine.h"
#include "history/HistoryLoader.h"

#include <iosfwd>
#include <string>

// What the modes without a window share: how they name things on the
// console, how they say what went wrong, and which history file they read.

// Starts an error message: "veltrane: ", as GNU programs do.
std::ostream& Error(std::ostream& err);

// What the loader's message means on a command line.
std::string LoadFailureText(const CLoadOutcome& load);

// FILE, or the default profile's history file; false, with the reason on
// err, when there is neither. The path is UTF-8, as the session takes it.
bool ChosenHistoryFile(const CCommandLine& line, std::string& file, std::ostream& err);
