#pragma once

#include "StartOptions.h"

// The application: prepares the toolkit and runs the main window.
class CQuillonApp {
public:
    // Runs the program; returns 0 when the window has closed.
    int InitInstance(const CStartOptions& options = CStartOptions());
};
