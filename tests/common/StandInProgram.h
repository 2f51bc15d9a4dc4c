#pragma once

// What veltrane_stand_in.exe is told on its command line, and the exit codes
// that say how it ended.
constexpr char STAND_IN_PROGRAM_NAME[] = "veltrane_stand_in.exe";

// Its first argument: what it does.
constexpr char STAND_IN_CLOSE[] = "close";               // a window that closes on WM_CLOSE
constexpr char STAND_IN_IGNORE_CLOSE[] = "ignore-close"; // a window that ignores WM_CLOSE
constexpr char STAND_IN_HIDDEN[] = "hidden";             // a window that is never shown
// Writes the arguments that follow the file name into the file, each ended by
// a NUL, as CommandLineToArgvW reads them from its command line; then exits.
constexpr char STAND_IN_WRITE_ARGUMENTS[] = "write-arguments";

constexpr unsigned STAND_IN_CLOSED = 3;        // its window closed on WM_CLOSE
constexpr unsigned STAND_IN_TIMED_OUT = 4;     // it ended by itself, after two minutes
constexpr unsigned STAND_IN_ENDED_BY_TEST = 9; // the test ended it
constexpr unsigned STAND_IN_BAD_COMMAND = 2;   // it did not understand its command line
