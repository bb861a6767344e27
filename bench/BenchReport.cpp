/*
 * Times contenders against each other, prints a result line for a goal, and reads or resets the
 * memory figures that Linux keeps for the process under /proc. The timing and memory functions
 * only return numbers; the caller forms a ratio from them and passes it to row(). For the peak of
 * a single phase, call resetPeakResident() before it and peakResidentBytes() after it.
 */
#include "BenchReport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace BenchReport {

namespace {

// A "<field>: <n> kB" line of /proc/self/status, in bytes.
long long statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Including the colon keeps a field name from matching a longer one that begins with it.
        if (line.compare(0, field.size() + 1, field + ":") != 0)
            continue;
        std::istringstream value(line.substr(field.size() + 1));
        long long kibibytes = -1;
        value >> kibibytes;
        return kibibytes < 0 ? -1 : kibibytes * 1024;
    }
    return -1;
}

} // namespace

bool row(const std::string& program, const std::string& figure, double ratio, double goal)
{
    const bool met = ratio <= goal;
    std::printf("bench/%s %s ratio=%.2f goal<=%g %s\n", program.c_str(), figure.c_str(), ratio, goal,
                met ? "met" : "NOT met");
    std::fflush(stdout);
    return met;
}

std::vector<double> bestMilliseconds(const std::vector<Contender>& contenders, int rounds)
{
    // Larger than any real time, so the first round replaces it.
    std::vector<double> best(contenders.size(), 1e300);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t c = 0; c < contenders.size(); ++c) {
            contenders[c].prepare();
            const auto start = std::chrono::steady_clock::now();
            contenders[c].run();
            const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
            best[c] = std::min(best[c], elapsed.count());
        }
    }
    return best;
}

long long residentBytes()
{
    return statusBytes("VmRSS");
}

long long peakResidentBytes()
{
    return statusBytes("VmHWM");
}

bool resetPeakResident()
{
    // Writing 5 to clear_refs resets the peak resident size to the current one.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream buffers the write, so a refusal by the kernel shows only after the flush.
    clear.flush();
    return clear.good();
}

} // namespace BenchReport
