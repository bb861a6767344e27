// libFuzzer entry point: the header lines of an e-mail. The input is six fields, each ended by the
// byte 0x1F: sender address, sender name, recipient address, recipient name, subject and the name of
// an attachment (at most 255 characters, the longest file name). Either the send is refused before
// anything goes out, with a message that names why (an address shown whole), or every header line
// written is ASCII within 998 bytes, and a strict reader (RFC 5322 and 2047, no comments or obsolete
// forms) takes From and To for exactly the name and address given, the envelope for the same address,
// the subject for the subject, and finds one date and one message id. The attachment's
// Content-Disposition gives its name back whatever the other fields hold.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "NetworkLib/Kit/GNMailHeaders.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/Mail/GNIPWorksSendEmailImp.h"
#include "NetworkLib/Messages/GNMessages.h"

#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Localization/GLocalizedMessage.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace {

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool isAtomCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != '\0' && QByteArray("!#$%&'*+-/=?^_`{|}~").contains(c));
}

bool isDomainLiteralCharacter(char c)
{
    return c >= '!' && c <= '~' && c != '[' && c != ']' && c != '\\';
}

bool isDotAtomText(const QByteArray& text)
{
    bool afterDot = true;
    for (const char c : text) {
        if (c == '.' && afterDot)
            return false;
        if (c != '.' && !isAtomCharacter(c))
            return false;
        afterDot = c == '.';
    }
    return !afterDot;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

struct Field
{
    QByteArray name;
    QByteArray value; // unfolded: each CR LF before a blank taken out
};

// A header block of CR LF-ended lines: every line printable ASCII or tab and at most 998 bytes, a
// line beginning with a blank continues the field before it.
bool readFields(const QByteArray& block, QList<Field>& fields)
{
    if (!block.endsWith("\r\n"))
        return false;
    QList<QByteArray> lines = block.split('\n');
    lines.removeLast();
    for (QByteArray line : lines) {
        if (!line.endsWith('\r'))
            return false;
        line.chop(1);
        if (line.size() > 998)
            return false;
        for (const char c : line)
            if ((c < ' ' || c > '~') && c != '\t')
                return false;
        if (!line.isEmpty() && isWhiteSpace(line[0])) {
            if (fields.isEmpty())
                return false;
            fields.last().value += line;
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        for (const char c : line.left(colon))
            if (c <= ' ' || c > '~')
                return false;
        fields.append({line.left(colon), line.mid(colon + 1)});
    }
    return true;
}

// An encoded word of UTF-8 (RFC 2047): at most 75 characters, B or Q encoding.
bool decodeWord(const QByteArray& token, QByteArray& text)
{
    if (token.size() > 75 || !token.startsWith("=?") || !token.endsWith("?=") || token.size() < 8)
        return false;
    const QList<QByteArray> parts = token.mid(2, token.size() - 4).split('?');
    if (parts.size() != 3 || parts[0].toLower() != "utf-8")
        return false;
    const QByteArray encoding = parts[1].toUpper();
    const QByteArray& encoded = parts[2];
    if (encoding == "B") {
        if (encoded.size() % 4 != 0)
            return false;
        const auto result = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        text = result.decoded;
        return bool(result);
    }
    if (encoding != "Q")
        return false;
    text.clear();
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '_') {
            text += ' ';
        } else if (c == '=') {
            if (i + 2 >= encoded.size() || hexValue(encoded[i + 1]) < 0 || hexValue(encoded[i + 2]) < 0)
                return false;
            text += char(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
            i += 2;
        } else if (c > ' ' && c <= '~' && c != '?') {
            text += c;
        } else {
            return false;
        }
    }
    return true;
}

// Unstructured text: encoded words decoded, the blanks between two of them dropped, all else kept.
QByteArray readUnstructured(const QByteArray& value)
{
    QByteArray text;
    QByteArray blanks;
    bool afterWord = false;
    qsizetype i = 0;
    while (i < value.size() && isWhiteSpace(value[i]))
        ++i;
    while (i < value.size()) {
        if (isWhiteSpace(value[i])) {
            blanks += value[i++];
            continue;
        }
        const qsizetype start = i;
        while (i < value.size() && !isWhiteSpace(value[i]))
            ++i;
        const QByteArray token = value.mid(start, i - start);
        QByteArray decoded;
        const bool word = decodeWord(token, decoded);
        if (!(word && afterWord))
            text += blanks;
        text += word ? decoded : token;
        blanks.clear();
        afterWord = word;
    }
    return text + blanks;
}

struct Mailbox
{
    QByteArray name;
    QByteArray address;
};

// One mailbox, as a strict reader takes it: a display name of atoms (encoded words decoded) and
// quoted strings before an address in angle brackets, or a bare address; no comments, no blanks
// inside the address. The local part comes back in its least quoted form, as readers give it.
class MailboxReader
{
public:
    explicit MailboxReader(const QByteArray& text) : m_text(text) {}

    bool read(Mailbox& mailbox)
    {
        skipBlanks();
        const qsizetype start = m_at;
        QByteArray name;
        bool afterWord = false;
        for (bool first = true;; first = false) {
            skipBlanks();
            QByteArray word;
            bool encoded = false;
            if (peek() == '"') {
                if (!quotedString(word))
                    return false;
            } else if (atom(word)) {
                QByteArray decoded;
                encoded = decodeWord(word, decoded);
                if (encoded)
                    word = decoded;
            } else {
                break;
            }
            if (!first && !(encoded && afterWord))
                name += ' ';
            name += word;
            afterWord = encoded;
        }
        skipBlanks();
        if (peek() == '<') {
            ++m_at;
            if (!bareAddress(mailbox.address) || peek() != '>')
                return false;
            ++m_at;
            mailbox.name = name;
            return atEnd();
        }
        m_at = start;
        mailbox.name.clear();
        return bareAddress(mailbox.address) && atEnd();
    }

private:
    char peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }

    void skipBlanks()
    {
        while (m_at < m_text.size() && isWhiteSpace(m_text[m_at]))
            ++m_at;
    }

    bool atEnd()
    {
        skipBlanks();
        return m_at == m_text.size();
    }

    bool atom(QByteArray& word)
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && isAtomCharacter(m_text[m_at]))
            ++m_at;
        word = m_text.mid(start, m_at - start);
        return !word.isEmpty();
    }

    bool dotAtom(QByteArray& text)
    {
        QByteArray part;
        if (!atom(part))
            return false;
        text = part;
        while (peek() == '.') {
            ++m_at;
            if (!atom(part))
                return false;
            text += '.' + part;
        }
        return true;
    }

    bool quotedString(QByteArray& content)
    {
        content.clear();
        for (++m_at; m_at < m_text.size();) {
            char c = m_text[m_at++];
            if (c == '"')
                return true;
            if (c == '\\') {
                if (m_at >= m_text.size())
                    return false;
                c = m_text[m_at++];
            }
            if ((c < ' ' && c != '\t') || c > '~')
                return false;
            content += c;
        }
        return false;
    }

    // A local part (dot-atom or quoted string), "@" and a domain (dot-atom or "[...]").
    bool bareAddress(QByteArray& address)
    {
        QByteArray local;
        if (peek() == '"') {
            QByteArray content;
            if (!quotedString(content))
                return false;
            if (isDotAtomText(content)) {
                local = content;
            } else {
                local = '"' + QByteArray(content).replace('\\', "\\\\").replace('"', "\\\"") + '"';
            }
        } else if (!dotAtom(local)) {
            return false;
        }
        if (peek() != '@')
            return false;
        ++m_at;
        QByteArray domain;
        if (peek() == '[') {
            for (++m_at; peek() != ']'; ++m_at) {
                if (!isDomainLiteralCharacter(peek()))
                    return false;
                domain += peek();
            }
            ++m_at;
            domain = '[' + domain + ']';
        } else if (!dotAtom(domain)) {
            return false;
        }
        address = local + '@' + domain;
        return true;
    }

    QByteArray m_text;
    qsizetype m_at = 0;
};

bool readMailbox(const QByteArray& value, Mailbox& mailbox)
{
    return MailboxReader(value).read(mailbox);
}

// "<left@right>": the left a dot-atom, the right a dot-atom or a literal.
bool isMessageId(const QByteArray& value)
{
    const QByteArray id = value.trimmed();
    if (!id.startsWith('<') || !id.endsWith('>'))
        return false;
    const QByteArray inside = id.mid(1, id.size() - 2);
    const qsizetype at = inside.indexOf('@');
    if (at < 0)
        return false;
    const QByteArray right = inside.mid(at + 1);
    if (right.startsWith('[') && right.endsWith(']') && right.size() >= 2) {
        for (const char c : right.mid(1, right.size() - 2))
            if (!isDomainLiteralCharacter(c))
                return false;
        return isDotAtomText(inside.left(at));
    }
    return isDotAtomText(inside.left(at)) && isDotAtomText(right);
}

// The file name of "attachment" with one "filename" parameter, quoted, or as RFC 2231 encoded UTF-8,
// whole or continued in numbered sections. A quoted name holding "=?" is not read: readers (Python's,
// many mail programs) decode what looks like an encoded word in it into another name.
bool readDisposition(const QByteArray& value, QByteArray& fileName)
{
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < value.size() && isWhiteSpace(value[at]))
            ++at;
    };
    skipBlanks();
    if (value.mid(at, 10) != "attachment")
        return false;
    at += 10;
    QList<QByteArray> attributes;
    QList<QByteArray> texts;
    bool quoted = false;
    for (skipBlanks(); at < value.size(); skipBlanks()) {
        if (value[at++] != ';')
            return false;
        skipBlanks();
        const qsizetype equals = value.indexOf('=', at);
        if (equals < 0)
            return false;
        attributes.append(value.mid(at, equals - at));
        at = equals + 1;
        QByteArray text;
        if (at < value.size() && value[at] == '"') {
            const qsizetype close = value.indexOf('"', at + 1);
            if (close < 0)
                return false;
            text = value.mid(at + 1, close - at - 1);
            at = close + 1;
            quoted = true;
        } else {
            while (at < value.size() && !isWhiteSpace(value[at]) && value[at] != ';')
                text += value[at++];
        }
        texts.append(text);
    }
    if (attributes.size() == 1 && attributes[0] == "filename" && quoted) {
        fileName = texts[0];
        return !fileName.contains('\\') && !fileName.contains("=?");
    }
    if (quoted || attributes.isEmpty())
        return false;
    QByteArray encoded;
    for (qsizetype section = 0; section < attributes.size(); ++section) {
        const QByteArray expected =
            attributes.size() == 1 ? QByteArray("filename*") : "filename*" + QByteArray::number(section) + '*';
        if (attributes[section] != expected)
            return false;
        encoded += texts[section];
    }
    if (!encoded.startsWith("UTF-8''"))
        return false;
    fileName.clear();
    for (qsizetype i = 7; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '%') {
            if (i + 2 >= encoded.size() || hexValue(encoded[i + 1]) < 0 || hexValue(encoded[i + 2]) < 0)
                return false;
            fileName += char(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
            i += 2;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   QByteArray("!#$&+-.^_`|~").contains(c)) {
            fileName += c;
        } else {
            return false;
        }
    }
    return true;
}

GString textOf(const QByteArray& utf8)
{
    return GString(utf8.constData(), int(utf8.size()), GUTF8Encoding::instance());
}

QByteArray bytesOf(const GString& text)
{
    GBuffer utf8;
    text.convertTo(utf8, GUTF8Encoding::instance());
    return gflToQByteArray(utf8);
}

QByteArray bytesOf(const GBuffer& bytes)
{
    return gflToQByteArray(bytes);
}

bool hasHeaderBreak(const QByteArray& text)
{
    return text.contains('\r') || text.contains('\n') || text.contains('\0');
}

// Whether a refusal shows the address: quoted, control characters as their pictures; compared
// composed, as the message's text is.
bool showsAddress(const QString& message, const QByteArray& address)
{
    QString text = QString::fromUtf8(address);
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QChar(c.unicode() == 0x7f ? 0x2421 : 0x2400 + c.unicode());
    const QString quoted = QLatin1Char('"') + text + QLatin1Char('"');
    return message.normalized(QString::NormalizationForm_C).contains(quoted.normalized(QString::NormalizationForm_C));
}

void checkAttachmentName(const QByteArray& field)
{
    const QString name = QString::fromUtf8(field).left(255);
    const QByteArray line = GNMailHeaders::disposition(name);
    QList<Field> fields;
    FUZZ_CHECK(readFields(line + "\r\n", fields));
    FUZZ_CHECK(fields.size() == 1 && fields[0].name == "Content-Disposition");
    QByteArray read;
    FUZZ_CHECK(readDisposition(fields[0].value, read));
    FUZZ_CHECK(read == name.toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = initNetworkLibrary(0);
    FUZZ_CHECK(started);
    if (size > 8 * 1024)
        size = 8 * 1024;
    QList<QByteArray> fields = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\x1f');
    while (fields.size() < 6)
        fields.append(QByteArray());
    checkAttachmentName(fields[5]);

    // The texts as the sender gets them, and their bytes as it reads them.
    QList<GString> texts;
    QList<QByteArray> given;
    for (int i = 0; i < 5; ++i) {
        texts.append(textOf(QString::fromUtf8(fields[i]).toUtf8()));
        given.append(bytesOf(texts.last()));
    }
    const QByteArray &sender = given[0], &senderName = given[1], &recipient = given[2],
                     &recipientName = given[3], &subject = given[4];

    const GLocalizedMessage refusal =
        GNIPWorksSendEmailImp::refusal(texts[0], texts[1], texts[2], texts[3], texts[4]);
    if (!refusal.isEmpty()) {
        const QString message = gflToQString(refusal.toString());
        FUZZ_CHECK(!message.isEmpty());
        switch (refusal.stringId()) {
        case 10111139: FUZZ_CHECK(sender.isEmpty()); break;
        case 10111140: FUZZ_CHECK(recipient.isEmpty()); break;
        case std::int32_t(GNMessages::BadSenderAddress):
            FUZZ_CHECK(!sender.isEmpty() && showsAddress(message, sender));
            break;
        case std::int32_t(GNMessages::BadRecipientAddress):
            FUZZ_CHECK(!recipient.isEmpty() && showsAddress(message, recipient));
            break;
        case std::int32_t(GNMessages::BreakInSenderName): FUZZ_CHECK(hasHeaderBreak(senderName)); break;
        case std::int32_t(GNMessages::BreakInRecipientName): FUZZ_CHECK(hasHeaderBreak(recipientName)); break;
        case std::int32_t(GNMessages::BreakInSubject): FUZZ_CHECK(hasHeaderBreak(subject)); break;
        default: FUZZ_CHECK(!"a refusal with another message");
        }
        return 0;
    }
    FUZZ_CHECK(!hasHeaderBreak(senderName) && !hasHeaderBreak(recipientName) && !hasHeaderBreak(subject));

    const QByteArray from = bytesOf(GNIPWorksSendEmailImp::senderLine(texts[0], texts[1]));
    const QByteArray to = bytesOf(GNIPWorksSendEmailImp::recipientLine(texts[2], texts[3]));
    FUZZ_CHECK(GNMailHeaders::envelopeAddress(from) == '<' + sender + '>');
    FUZZ_CHECK(GNMailHeaders::envelopeAddress(to) == '<' + recipient + '>');
    const QList<QByteArray> lines =
        GNMailHeaders::messageHeaders(from, to, bytesOf(GNIPWorksSendEmailImp::encodedWord(texts[4])));
    QList<Field> header;
    FUZZ_CHECK(readFields(lines.join("\r\n") + "\r\n", header));
    FUZZ_CHECK(header.size() == 5);
    FUZZ_CHECK(header[0].name == "From" && header[1].name == "To" && header[2].name == "Subject" &&
               header[3].name == "Date" && header[4].name == "Message-ID");
    Mailbox mailbox;
    FUZZ_CHECK(readMailbox(header[0].value, mailbox));
    FUZZ_CHECK(mailbox.name == senderName && mailbox.address == sender);
    FUZZ_CHECK(readMailbox(header[1].value, mailbox));
    FUZZ_CHECK(mailbox.name == recipientName && mailbox.address == recipient);
    FUZZ_CHECK(readUnstructured(header[2].value) == subject);
    FUZZ_CHECK(QDateTime::fromString(QString::fromLatin1(header[3].value.trimmed()), Qt::RFC2822Date).isValid());
    FUZZ_CHECK(isMessageId(header[4].value));
    return 0;
}
