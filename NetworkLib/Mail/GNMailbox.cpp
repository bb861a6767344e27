/*
 * Decides whether a byte string is one plain mailbox by cutting it at its last '@' and testing
 * each side against a small grammar of its own. The helpers keep no state and accept listed
 * characters only, so a non-ASCII byte fails on either side. A quoted local part is tested for
 * being a dot-string once its quoting is removed, which leaves one accepted spelling for each
 * local part.
 */
#include "NetworkLib/Mail/GNMailbox.h"

#include <QHostAddress>
#include <QList>
#include <QString>

namespace {

bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isAtomText(char c)
{
    return isLetterOrDigit(c) || (c != '\0' && QByteArray("!#$%&'*+-/=?^_`{|}~").contains(c));
}

// Atoms joined by single dots.
bool isDotString(const QByteArray& text)
{
    // Starting as if after a dot refuses a leading one, and the final test refuses a trailing dot
    // and empty text: "a.b" passes, ".a", "a..b" and "a." do not.
    bool afterDot = true;
    for (const char c : text) {
        if (c == '.') {
            if (afterDot)
                return false;
            afterDot = true;
        } else if (isAtomText(c)) {
            afterDot = false;
        } else {
            return false;
        }
    }
    return !afterDot;
}

// A quoted string in its one written form: needed (its content is no dot-string), printable ASCII,
// and '"' and '\' its only quoted pairs, so a reader gives back exactly this text.
bool isNeededQuotedString(const QByteArray& text)
{
    if (text.size() < 3 || !text.startsWith('"') || !text.endsWith('"'))
        return false;
    QByteArray content;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (c == '\\') {
            // The loop ends before the closing quote, so a byte always follows the backslash; if
            // it is that closing quote, the string has no end and is refused.
            c = text[++i];
            if (i + 1 >= text.size() || (c != '"' && c != '\\'))
                return false;
        } else if (c == '"' || c < ' ' || c > '~') {
            return false;
        }
        content += c;
    }
    // "a b" in quotes passes, "ab" in quotes does not, as it can be written bare.
    return !isDotString(content);
}

bool isHostName(const QByteArray& domain)
{
    // An empty domain splits into one empty label and is refused like "a..b".
    for (const QByteArray& label : domain.split('.')) {
        if (label.isEmpty() || label.startsWith('-') || label.endsWith('-'))
            return false;
        for (const char c : label)
            if (!isLetterOrDigit(c) && c != '-')
                return false;
    }
    return true;
}

bool isIPv4(const QByteArray& text)
{
    const QList<QByteArray> numbers = text.split('.');
    if (numbers.size() != 4)
        return false;
    for (const QByteArray& number : numbers) {
        if (number.isEmpty() || number.size() > 3)
            return false;
        for (const char c : number)
            if (c < '0' || c > '9')
                return false;
        // At most three digits get here, so the conversion cannot overflow.
        if (number.toInt() > 255)
            return false;
    }
    return true;
}

bool isAddressLiteral(const QByteArray& domain)
{
    if (!domain.startsWith('[') || !domain.endsWith(']'))
        return false;
    const QByteArray inside = domain.mid(1, domain.size() - 2);
    if (!inside.left(5).toLower().startsWith("ipv6:"))
        return isIPv4(inside);
    const QByteArray address = inside.mid(5);
    // Keeps out a '%' scope suffix, which QHostAddress would accept.
    for (const char c : address)
        if (!isLetterOrDigit(c) && c != ':' && c != '.')
            return false;
    return !address.isEmpty() && QHostAddress(QString::fromLatin1(address)).protocol() == QHostAddress::IPv6Protocol;
}

} // namespace

namespace GNMailbox {

bool isPlain(const QByteArray& address)
{
    if (address.size() > MaxBytes || address.contains('<') || address.contains('>'))
        return false;
    // The last '@' is the separator, since a quoted local part may hold one too: "a@b"@c.org
    // splits before c.org.
    const qsizetype at = address.lastIndexOf('@');
    // Covers both no '@' (-1) and an empty local part (0).
    if (at <= 0)
        return false;
    const QByteArray local = address.left(at);
    const QByteArray domain = address.mid(at + 1);
    return !local.contains("=?") && (isDotString(local) || isNeededQuotedString(local)) &&
           (isHostName(domain) || isAddressLiteral(domain));
}

} // namespace GNMailbox
