#pragma once

// A fuzz target's property check. A failed property aborts, which libFuzzer reports together with
// the input; the corpus replay test reports it as a crash of that data row.
#include <cstdio>
#include <cstdlib>

inline void fuzzCheck(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

#define FUZZ_STRINGIFY_LINE(line) #line
#define FUZZ_LINE_TEXT(line) FUZZ_STRINGIFY_LINE(line)
// The property's own text and place are the message.
#define FUZZ_CHECK(condition) fuzzCheck(bool(condition), #condition " (" __FILE__ ":" FUZZ_LINE_TEXT(__LINE__) ")")
