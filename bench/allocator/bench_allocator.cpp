// Mixed 8- to 1024-byte allocation and release on 1 and 8 threads: GAllocator against malloc and
// operator new, measured in the same run. Prints each time and the ratio against the baselines;
// goals against malloc: at most 1.0 on one thread, at most 1.5 on eight.

#include "BenchReport.h"
#include "Foundation/Core/GAllocator.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {
// Each thread holds at most this many blocks at a time.
constexpr int Slots = 512;
constexpr int OperationsPerThread = 2000000;
constexpr int Repeats = 3;

// The three kinds share one interface, so churn runs the same code for each. The size goes back
// with the block because deallocate asks for it.
struct GAllocatorKind
{
    static void* get(std::size_t size) { return GAllocator::instance().allocate(size); }
    static void put(void* block, std::size_t size) { GAllocator::instance().deallocate(block, size); }
};

struct MallocKind
{
    static void* get(std::size_t size) { return std::malloc(size); }
    static void put(void* block, std::size_t) { std::free(block); }
};

struct NewKind
{
    static void* get(std::size_t size) { return ::operator new(size); }
    static void put(void* block, std::size_t size) { ::operator delete(block, size); }
};

// Each step releases a random slot's block, if any, and puts a new block of random size there.
template <class Kind>
void churn(std::uint32_t seed)
{
    // Null marks an empty slot, so the first visit to a slot releases nothing.
    void* blocks[Slots] = {};
    std::size_t sizes[Slots] = {};
    std::uint32_t state = seed;
    for (int i = 0; i < OperationsPerThread; ++i) {
        // A xorshift generator: a state of zero would stay zero for good, so the seed must not be
        // zero.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int slot = static_cast<int>(state % Slots);
        if (blocks[slot])
            Kind::put(blocks[slot], sizes[slot]);
        // The slot came from the lowest nine bits, as 512 is 2 to the 9th; shifting them out keeps
        // the size independent of it. The remainder is 0 to 1016, which gives sizes from 8 to
        // 1024.
        sizes[slot] = 8 + (state >> 9) % 1017;
        blocks[slot] = Kind::get(sizes[slot]);
        // Writes to the block, so the memory is really used.
        static_cast<char*>(blocks[slot])[0] = static_cast<char>(i);
    }
    // Empties the remaining slots, so one repeat leaves nothing allocated for the next.
    for (int slot = 0; slot < Slots; ++slot) {
        if (blocks[slot])
            Kind::put(blocks[slot], sizes[slot]);
    }
}

template <class Kind>
double bestMilliseconds(int threads)
{
    double best = 1e300;
    for (int repeat = 0; repeat < Repeats; ++repeat) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> workers;
        // The seeds differ between threads but are the same for each kind, so all three allocators
        // get identical requests. Starting and joining the threads counts in the time for all of
        // them.
        for (int t = 0; t < threads; ++t)
            workers.emplace_back(&churn<Kind>, 2463534242u + 97u * static_cast<std::uint32_t>(t));
        for (std::thread& worker : workers)
            worker.join();
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}
}

int main()
{
    if (GAllocator::PassesThrough)
        std::printf("note: sanitizer build, GAllocator passes every block to the heap\n");
    std::printf("%-8s %14s %10s %10s %16s %16s\n", "threads", "GAllocator ms", "malloc ms", "new ms",
                "ratio vs malloc", "ratio vs new");
    struct Goal
    {
        int threads;
        double ratio;
    };
    for (const Goal goal : {Goal{1, 1.0}, Goal{8, 1.5}}) {
        const double pooled = bestMilliseconds<GAllocatorKind>(goal.threads);
        const double heap = bestMilliseconds<MallocKind>(goal.threads);
        const double plainNew = bestMilliseconds<NewKind>(goal.threads);
        std::printf("%-8d %14.1f %10.1f %10.1f %16.2f %16.2f\n", goal.threads, pooled, heap, plainNew,
                    pooled / heap, pooled / plainNew);
        // Below 1 means GAllocator was faster. With 90 ms against 60 ms the ratio is 1.5, which
        // still meets the goal for eight threads.
        BenchReport::row("allocator", "threads" + std::to_string(goal.threads) + "_vs_malloc", pooled / heap,
                         goal.ratio);
    }
    // The exit code does not depend on the goals; the printed rows tell whether they were met.
    return 0;
}
