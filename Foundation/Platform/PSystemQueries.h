#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// What the system information, process and session objects ask the operating system.
namespace PSystemQueries {

struct Processor
{
    std::uint32_t count = 0;
    // The Windows architecture numbers: 0 x86, 5 ARM, 6 Itanium, 9 x64, 12 ARM64, 0xFFFF unknown.
    std::uint32_t architecture = 0xFFFF;
    std::uint32_t level = 0;
    std::uint32_t revision = 0;
    // The machine's own name for its architecture ("x86_64", "aarch64"); empty where none is kept.
    QString machineName;
};
Processor processor();

struct OperatingSystem
{
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    std::uint32_t platformId = 0;
    QString description;
};
OperatingSystem operatingSystem();

// Bytes; zero where the system cannot tell.
struct Memory
{
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
    std::uint64_t totalPageFile = 0;
    std::uint64_t availablePageFile = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t availableVirtual = 0;
    // The swap space alone, where the system keeps one apart from its memory.
    std::uint64_t totalSwap = 0;
    std::uint64_t availableSwap = 0;
};
Memory memory();

struct Process
{
    int id = 0;
    int parentId = 0;
    // The executable's file name; empty when it cannot be read (a process of another user).
    QString name;
    bool ownedByCurrentUser = false;
};
// Every process of the system, in the system's order; empty when the list cannot be read.
std::vector<Process> processes();
int currentProcessId();

// The login session of the process, -1 when the system keeps none.
int currentSessionId();
// The sessions that processes run in.
std::vector<int> sessionIds();

// The name of the character set the system's locale writes text in ("UTF-8").
QString localeEncodingName();

// The file extension of shared libraries.
QString libraryExtension();

} // namespace PSystemQueries
