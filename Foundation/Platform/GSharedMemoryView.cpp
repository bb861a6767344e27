#include "Foundation/Platform/GSharedMemoryView.h"

#include "Foundation/Platform/GIPObjectNames.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {
constexpr int SizeWordLength = 4;
}

GSharedMemoryView::GSharedMemoryView(const GBuffer& scopePrefix, const GBuffer& name) : m_mapped(true)
{
    GBuffer fullName = scopePrefix;
    fullName += GIPObjectNames::kindPrefix(GIPObjectNames::SharedMemoryBlock);
    fullName += name;
    if (!PInterProcess::openSharedMemory(fullName.toStdString(), m_block))
        GIPObjectNames::throwSystemFailure();
}

GSharedMemoryView::GSharedMemoryView(char* address, std::size_t length) : m_mapped(false)
{
    m_block.address = address;
    m_block.length = length;
}

GSharedMemoryView::~GSharedMemoryView()
{
    if (m_mapped)
        PInterProcess::closeSharedMemory(m_block);
}

int GSharedMemoryView::size() const
{
    if (m_block.length < SizeWordLength)
        return 0;
    const auto* word = reinterpret_cast<const unsigned char*>(m_block.address);
    const std::int32_t total = static_cast<std::int32_t>(static_cast<std::uint32_t>(word[0])
                                                         | static_cast<std::uint32_t>(word[1]) << 8
                                                         | static_cast<std::uint32_t>(word[2]) << 16
                                                         | static_cast<std::uint32_t>(word[3]) << 24);
    const std::size_t mapped = std::min<std::size_t>(m_block.length, INT_MAX);
    const std::int64_t usable = std::min<std::int64_t>(total, static_cast<std::int64_t>(mapped)) - SizeWordLength;
    return static_cast<int>(std::max<std::int64_t>(usable, 0));
}

void GSharedMemoryView::read(int offset, void* destination, int count) const
{
    std::memcpy(destination, m_block.address + SizeWordLength + offset, static_cast<std::size_t>(count));
}

void GSharedMemoryView::write(int offset, const void* source, int count)
{
    std::memcpy(m_block.address + SizeWordLength + offset, source, static_cast<std::size_t>(count));
}
