#pragma once

// How the program ends, as scripts read it: GNU's 0, 1 and 2, then the
// erase's own. Unscoped so that main can return it as it is.
enum ExitStatus : int {
    EXIT_OK = 0,
    EXIT_FAILED = 1,          // the work could not be done; an erase changed nothing
    EXIT_USAGE = 2,           // the command line was wrong
    EXIT_BROWSER_RUNNING = 3, // Firefox holds the profile: refused, or it would not close
    EXIT_LEFT = 4,            // erased, but some of it is still left somewhere
};
