#pragma once

#include "Foundation/Platform/GSharedMemoryView.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Storage that outlives the view built on it: a base initialised before the view.
struct InProcessStorage
{
    explicit InProcessStorage(std::size_t length) : bytes(length, '\0') {}
    std::vector<char> bytes;
};

// A shared-memory view on memory of the test process, with its size word written as a creating
// process would.
class InProcessBlock : private InProcessStorage, public GSharedMemoryView
{
public:
    // mapped: the bytes that exist; sizeWord: what the block claims (a foreign process may lie).
    InProcessBlock(std::size_t mapped, std::int32_t sizeWord)
        : InProcessStorage(mapped), GSharedMemoryView(bytes.data(), bytes.size())
    {
        if (mapped >= 4)
            std::memcpy(bytes.data(), &sizeWord, 4);
    }
    explicit InProcessBlock(std::int32_t total) : InProcessBlock(static_cast<std::size_t>(total), total) {}

    char* dataArea() { return bytes.data() + 4; }
    std::int32_t wordAt(int dataOffset) const
    {
        std::int32_t word;
        std::memcpy(&word, bytes.data() + 4 + dataOffset, 4);
        return word;
    }
    void setWordAt(int dataOffset, std::int32_t word) { std::memcpy(bytes.data() + 4 + dataOffset, &word, 4); }
};
