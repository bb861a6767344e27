#include "NetworkLib/Kit/GNMailHeaders.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>

namespace {

// The most characters of one encoded piece of a name: with its parameter name, a line stays short.
constexpr qsizetype kMostPieceCharacters = 60;

bool isHostLabelText(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Labels of letters, digits and hyphens joined by single dots, or "[...]" of printable ASCII but
// '[', ']' and '\': what a message id's right side can hold as it stands.
bool isMessageIdDomain(const QByteArray& domain)
{
    if (domain.size() >= 2 && domain.startsWith('[') && domain.endsWith(']')) {
        for (const char c : domain.mid(1, domain.size() - 2))
            if (c < '!' || c > '~' || c == '[' || c == ']' || c == '\\')
                return false;
        return true;
    }
    for (const QByteArray& label : domain.split('.')) {
        if (label.isEmpty())
            return false;
        for (const char c : label)
            if (!isHostLabelText(c))
                return false;
    }
    return true;
}

QByteArray messageIdOf(const QByteArray& envelopeSender)
{
    QByteArray address = envelopeSender;
    if (address.startsWith('<') && address.endsWith('>'))
        address = address.mid(1, address.size() - 2);
    const qsizetype at = address.lastIndexOf('@');
    const QByteArray domain = at >= 0 ? address.mid(at + 1) : QByteArray();
    return "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
           (isMessageIdDomain(domain) ? domain : QByteArray("localhost")) + '>';
}

} // namespace

namespace GNMailHeaders {

QByteArray envelopeAddress(const QByteArray& line)
{
    const qsizetype open = line.lastIndexOf('<');
    const qsizetype close = line.indexOf('>', open + 1);
    const QByteArray address = open >= 0 && close > open ? line.mid(open + 1, close - open - 1) : line.trimmed();
    return '<' + address + '>';
}

QList<QByteArray> messageHeaders(const QByteArray& from, const QByteArray& sendTo, const QByteArray& subject)
{
    return {"From: " + from, "To: " + sendTo, "Subject: " + subject,
            "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1(),
            messageIdOf(envelopeAddress(from))};
}

QByteArray disposition(const QString& fileName)
{
    const QByteArray name = fileName.toUtf8();
    // A quoted name holding "=?" would be decoded by many readers as if it held an encoded word.
    bool plain = !name.isEmpty() && !name.contains("=?");
    for (const char c : name)
        plain = plain && c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    if (plain)
        return "Content-Disposition: attachment; filename=\"" + name + '"';
    const QByteArray encoded = name.toPercentEncoding("!#$&+^`|~");
    if (encoded.size() <= kMostPieceCharacters)
        return "Content-Disposition: attachment; filename*=UTF-8''" + encoded;
    // RFC 2231 continuations, never between the three characters of one "%XX".
    QByteArray line = "Content-Disposition: attachment";
    int section = 0;
    for (qsizetype start = 0; start < encoded.size(); ++section) {
        qsizetype end = std::min(encoded.size(), start + kMostPieceCharacters);
        if (end < encoded.size() && encoded.lastIndexOf('%', end - 1) > end - 3)
            end = encoded.lastIndexOf('%', end - 1);
        line += ";\r\n filename*" + QByteArray::number(section) + "*=" + (section == 0 ? "UTF-8''" : "") +
                encoded.mid(start, end - start);
        start = end;
    }
    return line;
}

} // namespace GNMailHeaders
