#pragma once

#include <cstdint>
#include <string>

class GCharCode;

// The foundation library's byte string. A buffer either owns its storage (from GAllocator, always
// two spare bytes after the content so it can be handed out as terminated 8- or 16-bit text) or
// borrows memory that belongs to somebody else; borrowed memory is shared by copies and copied
// into owned storage only when an operation needs to write beyond it. Positions and counts are
// bytes unless a name says units (16-bit).
class GBuffer
{
public:
    GBuffer();
    GBuffer(const char* text);
    GBuffer(const char* bytes, int count);
    explicit GBuffer(std::int32_t value);
    explicit GBuffer(std::uint32_t value);
    explicit GBuffer(std::int64_t value);
    // As assignNumber(value, format).
    GBuffer(double value, const GBuffer& format);
    GBuffer(const GBuffer& other);
    ~GBuffer();

    GBuffer& operator=(const GBuffer& other);
    GBuffer& operator=(const char* text);

    void assign(const char* bytes, int count);
    void borrow(const char* bytes, int count, int capacity);
    void borrowText(const char* text);
    void assignNumber(std::int32_t value);
    void assignNumber(std::uint32_t value);
    // printf-style format holding exactly one floating-point conversion, independent of the
    // process locale; trailing zeros after a '.' and then a trailing '.' are removed. Any other
    // format leaves the buffer empty.
    void assignNumber(double value, const GBuffer& format);
    void swap(GBuffer& other);

    void reserve(int n);
    void resize(int n);
    // The content followed by two zero bytes (borrowed memory already followed by a zero byte is
    // answered as it lies).
    const char* c_str() const;
    // Writable content; borrowed memory is first copied into owned storage.
    char* data();
    // The content as it lies, without copying or terminating; null without storage.
    const char* constData() const { return m_data; }
    int length() const { return m_length; }
    int capacity() const { return static_cast<int>(m_capacity); }
    bool isOwned() const { return m_owned != 0; }
    bool isEmpty() const { return m_length == 0; }
    // Empty, keeping the storage (as assigning an empty buffer does).
    void clear() { m_length = 0; }

    GBuffer& operator+=(const GBuffer& other);
    void append(const char* bytes, int count);
    void appendByte(char byte);
    void appendUnit16(std::uint16_t unit);
    void appendCode(const GCharCode& code);
    void replace(int position, int count, const char* bytes, int byteCount);
    void remove(int position, int count);
    GBuffer mid(int position, int count) const;
    void midInto(int position, int count, GBuffer& target) const;

    int indexOf(char byte, int from) const;
    int indexOfAny(const char* set, int setCount, int from) const;
    int indexOfNotAny(const char* set, int setCount, int from) const;
    int lastIndexOf(char byte, int notAfter) const;
    int indexOfUnit(std::uint16_t unit, int from) const;
    int indexOfAnyUnit(const std::uint16_t* set, int setCount, int from) const;
    int indexOfNotAnyUnit(const std::uint16_t* set, int setCount, int from) const;
    int lastIndexOfUnit(std::uint16_t unit, int notAfter) const;
    // wide: the buffer and the needle are 16-bit units and the answer is a unit position.
    int find(const GBuffer& needle, int from, bool wide) const;

    std::uint32_t hash() const;
    int toInt() const;
    std::string toStdString() const;

private:
    void giveBack();
    // Replaces the storage by owned storage of capacity bytes holding the given pieces in order.
    void takeOwned(int capacity, const char* a, int aCount, const char* b = nullptr, int bCount = 0,
                   const char* c = nullptr, int cCount = 0);
    void makeOwned() const;
    void terminate() const;
    void assignText(const char* text);
    int unitCount() const { return m_length / 2; }
    std::uint16_t unitAt(int index) const;

    mutable char* m_data;
    mutable int m_length;
    mutable std::uint32_t m_capacity : 31;
    mutable std::uint32_t m_owned : 1;
};

bool operator==(const GBuffer& a, const GBuffer& b);
bool operator!=(const GBuffer& a, const GBuffer& b);
GBuffer operator+(const GBuffer& a, const GBuffer& b);

inline std::uint32_t gHash(const GBuffer& key)
{
    return key.hash();
}
