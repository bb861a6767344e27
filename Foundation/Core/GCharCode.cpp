/*
 * Holds a short byte sequence, inside the object when it is shorter than InlineLimit and in a
 * GAllocator block otherwise. m_length alone tells which of the two is in use, so it must change
 * together with m_bytes. New content goes through setBytes, which prepares it completely before
 * clear releases the old. Numbers are stored with the most significant byte first, on any host;
 * toUnicodeBuffer is where the host's byte order comes in.
 */
#include "Foundation/Core/GCharCode.h"

#include "Foundation/Core/GAllocator.h"
#include "Foundation/Core/GBuffer.h"

#include <algorithm>
#include <cstring>

namespace {
bool hostIsLittleEndian()
{
    // The lowest-addressed byte of the value 1 is 1 only when the low byte is stored first.
    const std::uint16_t probe = 1;
    std::uint8_t first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

void swapPairs(std::uint8_t* bytes, int count)
{
    for (int i = 0; i + 1 < count; i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}
}

// Other constructors start from this empty state, because setBytes calls clear, which reads
// m_length to decide whether a block must be released.
GCharCode::GCharCode()
    : m_length(0), m_bytes()
{
}

GCharCode::GCharCode(std::uint8_t byte)
    : GCharCode()
{
    setByte(byte);
}

GCharCode::GCharCode(std::uint16_t unit)
    : GCharCode()
{
    setUnit16(unit);
}

GCharCode::GCharCode(const GCharCode& other)
    : GCharCode()
{
    setBytes(other.bytes(), other.length());
}

GCharCode::~GCharCode()
{
    clear();
}

GCharCode& GCharCode::operator=(const GCharCode& other)
{
    if (this != &other)
        setBytes(other.bytes(), other.length());
    return *this;
}

void GCharCode::setBytes(const std::uint8_t* bytes, int count)
{
    // Input longer than MaxLength is cut to it without notice, and a null pointer counts as empty.
    count = std::clamp(count, 0, MaxLength);
    if (!bytes)
        count = 0;
    std::uint8_t* storage = nullptr;
    if (count >= InlineLimit) {
        // The block is filled before the old content is dropped, so the source may be this
        // object's own bytes, and a throwing allocation changes nothing.
        storage = static_cast<std::uint8_t*>(GAllocator::instance().allocate(static_cast<std::size_t>(count)));
        std::memcpy(storage, bytes, static_cast<std::size_t>(count));
    }
    // Starts as zeros, so inline bytes beyond the length are zero after the copy.
    std::uint8_t staged[InlineLimit - 1] = {};
    if (count > 0 && count < InlineLimit)
        std::memcpy(staged, bytes, static_cast<std::size_t>(count)); // bytes may be our own
    clear();
    m_length = static_cast<std::uint8_t>(count);
    if (storage)
        m_bytes.external = storage;
    else
        std::memcpy(m_bytes.inlineBytes, staged, sizeof staged);
}

void GCharCode::setByte(std::uint8_t byte)
{
    setBytes(&byte, 1);
}

void GCharCode::setUnit16(std::uint16_t unit)
{
    setNumber(unit, 2);
}

void GCharCode::setNumber(std::uint32_t value, int byteCount)
{
    byteCount = std::clamp(byteCount, 0, 4);
    std::uint8_t bytes[4];
    // Writes the highest kept byte first: 0x1234 with two bytes shifts by 8 and then by 0, giving
    // 0x12 0x34. Bits above byteCount bytes are dropped.
    for (int i = 0; i < byteCount; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * (byteCount - 1 - i)));
    setBytes(bytes, byteCount);
}

void GCharCode::clear()
{
    // Must run before m_length is reset: the length shows that a block exists and is also the size
    // it was allocated with.
    if (m_length >= InlineLimit)
        GAllocator::instance().deallocate(m_bytes.external, m_length);
    m_length = 0;
    m_bytes = {};
}

void GCharCode::fromBuffer(const GBuffer& buffer)
{
    setBytes(reinterpret_cast<const std::uint8_t*>(buffer.constData()), buffer.length());
}

void GCharCode::fromBufferSwapped(const GBuffer& buffer)
{
    fromBuffer(buffer);
    // The exchange happens in this object's copy, so the buffer keeps its order. An odd last byte
    // stays in place.
    swapPairs(writableBytes(), m_length);
}

const std::uint8_t* GCharCode::bytes() const
{
    return m_length >= InlineLimit ? m_bytes.external : m_bytes.inlineBytes;
}

std::uint8_t* GCharCode::writableBytes()
{
    return m_length >= InlineLimit ? m_bytes.external : m_bytes.inlineBytes;
}

std::uint32_t GCharCode::value() const
{
    // Empty and longer sequences answer 0, the same as a stored zero, so callers that must tell
    // them apart need length(). The bytes 0x12 0x34 give 0x1234, the reverse of setNumber.
    if (m_length < 1 || m_length > 4)
        return 0;
    std::uint32_t result = 0;
    for (int i = 0; i < m_length; ++i)
        result = (result << 8) | bytes()[i];
    return result;
}

GBuffer GCharCode::toBuffer() const
{
    return GBuffer(reinterpret_cast<const char*>(bytes()), m_length);
}

GBuffer GCharCode::toUnicodeBuffer() const
{
    GBuffer result = toBuffer();
    // Turns the stored order into 16-bit units of the host: 0x30 0x42 becomes 0x42 0x30 on a
    // little-endian machine, which reads as the unit 0x3042.
    if (hostIsLittleEndian() && !result.isEmpty())
        swapPairs(reinterpret_cast<std::uint8_t*>(result.data()), result.length());
    return result;
}

bool operator==(const GCharCode& a, const GCharCode& b)
{
    // Length counts as well as value: the single byte 0x41 differs from 0x00 0x41 although value()
    // is the same for both.
    return a.length() == b.length()
        && std::memcmp(a.bytes(), b.bytes(), static_cast<std::size_t>(a.length())) == 0;
}

bool operator!=(const GCharCode& a, const GCharCode& b)
{
    return !(a == b);
}
