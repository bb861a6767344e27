#pragma once

#include "Foundation/Core/GBuffer.h"

// One broadcast message of the library: a code, a value, data bytes (always followed by a NUL) and
// the sender's IPv4 address as "a.b.c.d".
class GNetworkMessage
{
public:
    // Empty data and sender.
    GNetworkMessage(int code, int value);
    // The text as data.
    GNetworkMessage(const char* text, int code, int value);
    GNetworkMessage(const GNetworkMessage& other);
    GNetworkMessage& operator=(const GNetworkMessage& other);
    virtual ~GNetworkMessage();

    virtual void setIds(int code, int value);
    virtual int code() const;
    virtual void setSender(const char* text);
    virtual void sender(GBuffer& copy, int& length) const;
    virtual int value() const;
    // Takes the text's length.
    virtual void setData(const char* text);
    virtual void setData(const char* bytes, int length);
    virtual void data(GBuffer& copy, int& length) const;

private:
    int m_code;
    int m_value;
    GBuffer m_data;
    GBuffer m_sender;
};
