#pragma once

#include <string>
#include <vector>

// Peak resident memory, in kB, for tests and benchmarks that bound memory (never time).

// One run of a program: its exit status (-1 when it did not exit normally), what it wrote, and
// the most memory it held at once (the child's ru_maxrss, from wait4).
struct MeasuredRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    long peakKb = 0;
};

// Runs program with arguments in folder. A run still going after giveUpMs is killed, a safety
// net so a broken program fails the test instead of hanging it.
MeasuredRun runMeasured(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& folder, int giveUpMs = 60000);

// This process's peak resident memory since the last resetPeakMemory() (or its start).
long peakMemoryKb();
// Starts the peak over from what the process holds now, where the system allows it; false
// when it does not, and peakMemoryKb() then counts from the start.
bool resetPeakMemory();
