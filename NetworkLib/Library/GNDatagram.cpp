/*
 * Writes and reads the broadcast datagram and compares sender addresses. parse() takes apart the
 * layout that build() writes; the data has no length field, so its end is the datagram's end and
 * it may itself contain commas or zero bytes. The input has no terminator, so every search and
 * number is limited by an end pointer or a count.
 */
#include "NetworkLib/Library/GNDatagram.h"

#include <climits>
#include <cstring>

namespace {

// A decimal int: an optional sign, then one digit or more, and nothing else.
bool readInt(const char* bytes, int count, int& value)
{
    int i = 0;
    bool negative = false;
    if (i < count && (bytes[i] == '-' || bytes[i] == '+')) {
        negative = bytes[i] == '-';
        ++i;
    }
    // Refuses an empty field as well as a lone sign.
    if (i == count)
        return false;
    long long magnitude = 0;
    // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not. Widening
    // before the negation keeps INT_MIN from overflowing.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < count; ++i) {
        const char c = bytes[i];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so the magnitude stays far inside long long however many digits
        // follow.
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

const char* findComma(const char* from, const char* end)
{
    return static_cast<const char*>(std::memchr(from, ',', static_cast<std::size_t>(end - from)));
}

} // namespace

namespace GNDatagram {

QByteArray build(const GNetworkMessage& message)
{
    QByteArray datagram(Magic, MagicLength);
    datagram += ',';
    datagram += QByteArray::number(message.code());
    datagram += ',';
    datagram += QByteArray::number(message.value());
    datagram += ',';
    GBuffer data;
    int length = 0;
    message.data(data, length);
    datagram.append(data.constData(), length);
    return datagram;
}

bool parse(const char* bytes, int n, GNetworkMessage& message)
{
    // Requiring more than the 15 magic bytes keeps codeStart, at offset 16, from passing the end.
    if (!bytes || n <= MagicLength || std::memcmp(bytes, Magic, MagicLength) != 0)
        return false;
    const char* end = bytes + n;
    const char* codeStart = bytes + MagicLength + 1;
    const char* firstComma = findComma(codeStart, end);
    if (!firstComma)
        return false;
    const char* valueStart = firstComma + 1;
    const char* secondComma = findComma(valueStart, end);
    if (!secondComma)
        return false;
    int code = 0;
    int value = 0;
    // Both numbers go into locals first, so a bad second one leaves the message untouched. After
    // the magic, ",7,-2,a,b" gives code 7, value -2 and data "a,b".
    if (!readInt(codeStart, int(firstComma - codeStart), code) || !readInt(valueStart, int(secondComma - valueStart), value))
        return false;
    message.setIds(code, value);
    message.setData(secondComma + 1, int(end - secondComma - 1));
    return true;
}

QByteArray senderText(std::uint32_t ipv4)
{
    return QByteArray::number((ipv4 >> 24) & 0xFF) + '.' + QByteArray::number((ipv4 >> 16) & 0xFF) + '.'
        + QByteArray::number((ipv4 >> 8) & 0xFF) + '.' + QByteArray::number(ipv4 & 0xFF);
}

bool isOwnAddress(const QHostAddress& sender, const QList<QHostAddress>& ownAddresses)
{
    bool senderIsIpv4 = false;
    const std::uint32_t senderIpv4 = sender.toIPv4Address(&senderIsIpv4);
    for (const QHostAddress& own : ownAddresses) {
        bool ownIsIpv4 = false;
        const std::uint32_t ownIpv4 = own.toIPv4Address(&ownIsIpv4);
        if (senderIsIpv4 ? (ownIsIpv4 && ownIpv4 == senderIpv4) : own.isEqual(sender))
            return true;
    }
    return false;
}

} // namespace GNDatagram
