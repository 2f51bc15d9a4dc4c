#pragma once

#include "HistoryDbGenerator.h"
#include "TestFiles.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using BenchClock = std::chrono::steady_clock;

double SecondsSince(BenchClock::time_point start);
double SecondsOf(const std::function<void()>& work);
double Median(std::vector<double> values);

// One line of a figure beside its reference: both, their ratio and the target.
void PrintRatio(const char* what, double ours, double reference, const char* unit,
                const char* target);

// How long SQLite alone takes for statements (as an erase traced them) on path.
double ReferenceStatements(const std::string& path, const std::vector<std::string>& statements);

// The process's peak resident set so far, in KiB.
long PeakRssKiB();

// A whole decimal number from 0 to max; false for anything else.
bool ParseCount(const char* text, long max, long& value);

// The database a benchmark runs on: the file its argument names or, when the
// argument is a number of rows, a new database of that many rows in a scratch
// folder that goes with this object.
class CBenchDb {
public:
    // Prints what it generated, or why it failed.
    bool Prepare(const char* argument);
    const std::string& Path() const { return m_path; }
    // The rows the window should show; -1 for a file given by name.
    int ExpectedRows() const { return m_generated ? m_summary.historyRows : -1; }

private:
    std::unique_ptr<CScratchDir> m_folder;
    std::string m_path;
    bool m_generated = false;
    CGeneratedHistory m_summary;
};
