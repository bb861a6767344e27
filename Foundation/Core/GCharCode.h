#pragma once

#include <cstdint>

class GBuffer;

// One character code of an encoding: 0 to 255 bytes, most significant first (0 bytes: no
// character). Codes below 8 bytes are stored inline; longer ones in storage of exactly their size
// from GAllocator, which copies never share.
class GCharCode
{
public:
    GCharCode();
    explicit GCharCode(std::uint8_t byte);
    explicit GCharCode(std::uint16_t unit);
    GCharCode(const GCharCode& other);
    ~GCharCode();

    GCharCode& operator=(const GCharCode& other);

    // count is limited to 0..255.
    void setBytes(const std::uint8_t* bytes, int count);
    void setByte(std::uint8_t byte);
    void setUnit16(std::uint16_t unit);
    // The low byteCount (0..4) bytes of value, most significant first.
    void setNumber(std::uint32_t value, int byteCount);
    void clear();
    void fromBuffer(const GBuffer& buffer);
    // As fromBuffer, with the two bytes of every 16-bit unit exchanged.
    void fromBufferSwapped(const GBuffer& buffer);

    int length() const { return m_length; }
    const std::uint8_t* bytes() const;
    // The code as a big-endian number for lengths 1 to 4; 0 otherwise.
    std::uint32_t value() const;
    GBuffer toBuffer() const;
    // The bytes as host-order UTF-16: every byte pair exchanged on a little-endian host.
    GBuffer toUnicodeBuffer() const;

private:
    static constexpr int InlineLimit = 8;
    static constexpr int MaxLength = 255;

    std::uint8_t* writableBytes();

    std::uint8_t m_length;
    // Seven inline bytes cannot hold a 64-bit pointer, so the two share the storage.
    union {
        std::uint8_t inlineBytes[InlineLimit - 1];
        std::uint8_t* external;
    } m_bytes;
};

bool operator==(const GCharCode& a, const GCharCode& b);
bool operator!=(const GCharCode& a, const GCharCode& b);
