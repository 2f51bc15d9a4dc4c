#pragma once

#include <chrono>
#include <functional>

// For GoogleTest programs whose code posts to a QtCore event loop: one
// application object for the whole program, made before the first test.
void UseQtEventLoop(const char* programName);

// Runs the event loop until done holds; false when it still does not after timeout.
bool Pump(const std::function<bool()>& done,
          std::chrono::milliseconds timeout = std::chrono::seconds(30));
