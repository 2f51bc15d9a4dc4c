#pragma once

#include <functional>

// The steps of an erase, in the order they come; a step an erase does not
// need is left out.
enum class EraseStep {
    Counting,    // what goes is found and counted
    Visits,      // the visits
    Places,      // the addresses, and what belongs to them
    Shrinking,   // the file written anew at the size of what it holds
    Icons,       // the icon file
    OtherStores, // the profile's other files
};
constexpr int ERASE_STEPS = static_cast<int>(EraseStep::OtherStores) + 1;

// Receives each step as it begins, on the thread the erase runs on.
using EraseProgress = std::function<void(EraseStep step)>;

// While it lives, the erases run on this thread tell progress each step as
// it begins, each once and in order. Scopes nest; the inner one receives.
class CEraseProgressScope {
public:
    explicit CEraseProgressScope(EraseProgress progress);
    ~CEraseProgressScope();
    CEraseProgressScope(const CEraseProgressScope&) = delete;
    CEraseProgressScope& operator=(const CEraseProgressScope&) = delete;

    // Tells the receiver of this thread's innermost scope, if any, that step begins.
    static void Report(EraseStep step);

private:
    EraseProgress m_progress;
    int m_next = 0; // the first step not yet told
    CEraseProgressScope* m_outer;
};
