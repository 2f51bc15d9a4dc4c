#pragma once

#include <QString>

// What the command line asks of the window.
struct CStartOptions {
    QString historyFile;        // put in the path box and loaded; empty: the default profile's
    bool noUpdateCheck = false; // --no-update-check: no version check this run
};
