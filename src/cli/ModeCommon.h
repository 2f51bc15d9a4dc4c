#pragma once

#include "CommandLine.h"
#include "history/HistoryLoader.h"

#include <QString>

#include <iosfwd>
#include <string>

// What the modes without a window share: how they name things on the
// console, how they say what went wrong, and which history file they read.

// A translated message as UTF-8, with first and second for its %1 and %2.
// The command line's texts are translated in the context CommandLine.
std::string Text(const QString& translated, const std::string& first = {},
                 const std::string& second = {});

// Starts an error message: "veltrane: ", as GNU programs do.
std::ostream& Error(std::ostream& err);

// What the loader's message means on a command line.
std::string LoadFailureText(const CLoadOutcome& load);

// FILE, or the default profile's history file; false, with the reason on
// err, when there is neither. The path is UTF-8, as the session takes it.
bool ChosenHistoryFile(const CCommandLine& line, std::string& file, std::ostream& err);
