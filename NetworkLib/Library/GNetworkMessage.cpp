/*
 * Holds a message's two numbers and two byte buffers, and copies a message through the source's
 * virtual getters, so a source that overrides them decides what is copied.
 */
#include "NetworkLib/Library/GNetworkMessage.h"

#include <cstring>

GNetworkMessage::GNetworkMessage(int code, int value) : m_code(code), m_value(value) {}

GNetworkMessage::GNetworkMessage(const char* text, int code, int value) : m_code(code), m_value(value)
{
    // A virtual call in a constructor runs this class's own version, not an override.
    setData(text);
}

GNetworkMessage::GNetworkMessage(const GNetworkMessage& other)
    : m_code(other.code()), m_value(other.value())
{
    // The getters insist on returning a length; it is dropped here because each buffer carries its
    // own.
    int length = 0;
    other.data(m_data, length);
    other.sender(m_sender, length);
}

GNetworkMessage& GNetworkMessage::operator=(const GNetworkMessage& other)
{
    // Without this test, self-assignment would have the getters write into the very buffers they
    // read from.
    if (this != &other) {
        int length = 0;
        setIds(other.code(), other.value());
        other.data(m_data, length);
        other.sender(m_sender, length);
    }
    return *this;
}

GNetworkMessage::~GNetworkMessage() = default;

void GNetworkMessage::setIds(int code, int value)
{
    m_code = code;
    m_value = value;
}

int GNetworkMessage::code() const
{
    return m_code;
}

void GNetworkMessage::setSender(const char* text)
{
    m_sender = GBuffer(text ? text : "");
}

void GNetworkMessage::sender(GBuffer& copy, int& length) const
{
    copy = m_sender;
    length = m_sender.length();
}

int GNetworkMessage::value() const
{
    return m_value;
}

void GNetworkMessage::setData(const char* text)
{
    // Counts up to the first NUL, so data with NULs inside needs the overload that takes a length.
    setData(text, text ? static_cast<int>(std::strlen(text)) : 0);
}

void GNetworkMessage::setData(const char* bytes, int length)
{
    if (!bytes || length <= 0)
        m_data = GBuffer();
    else
        m_data.assign(bytes, length);
}

void GNetworkMessage::data(GBuffer& copy, int& length) const
{
    copy = m_data;
    length = m_data.length();
}
