#pragma once

#include <functional>
#include <string>
#include <vector>

// What every benchmark program prints for each of its goals, one line per goal:
//
//   bench/<program> <figure> ratio=<ratio> goal<=<goal> met|NOT met
//
// <program> is the program's folder under bench/; <figure> names what is compared, without blanks
// ("readline_vs_getline"); the ratio is against the baseline the program measured in the same run.
// scripts/bench gathers these lines from every program into its table; any other output of a
// program (its times, sizes) is its own.
namespace BenchReport {

// Prints the row and answers whether the goal was met (the ratio is at most the goal).
bool row(const std::string& program, const std::string& figure, double ratio, double goal);

// One contender of a measurement: what is timed, and what runs untimed before each of its rounds.
struct Contender
{
    std::function<void()> run;
    std::function<void()> prepare = [] {};
};

// The best time in milliseconds of each contender over `rounds` rounds. The contenders take turns
// round by round, so each sees the same load of the machine.
std::vector<double> bestMilliseconds(const std::vector<Contender>& contenders, int rounds);

// Resident memory of this process in bytes (Linux): now, and its peak since the process started or
// since the last resetPeakResident. Both answer -1 where the system does not tell.
long long residentBytes();
long long peakResidentBytes();
// Makes the current resident memory the peak; false where the system cannot.
bool resetPeakResident();

} // namespace BenchReport
