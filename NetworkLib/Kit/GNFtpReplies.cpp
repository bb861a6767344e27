#include "NetworkLib/Kit/GNFtpReplies.h"

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A line's text after its code ("226-", "226 "); the whole line when it begins with none.
QByteArray textOf(const QByteArray& line)
{
    const bool coded = line.size() >= 4 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2])
        && (line[3] == ' ' || line[3] == '-');
    return (coded ? line.mid(4) : line).trimmed();
}

// Whether the text holds the word "truncated", in any letter case, not inside a longer word.
bool saysTruncated(const QByteArray& text)
{
    static const QByteArray word = "truncated";
    const QByteArray lower = text.toLower();
    for (qsizetype at = lower.indexOf(word); at >= 0; at = lower.indexOf(word, at + 1)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || !isLetter(lower[at - 1])) && (end == lower.size() || !isLetter(lower[end])))
            return true;
    }
    return false;
}

} // namespace

bool GNFtpReplies::endsReply(const QByteArray& line)
{
    return line.size() >= 4 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2]) && line[3] == ' ';
}

bool GNFtpReplies::line(const QByteArray& line)
{
    const QByteArray kept = line.left(MaxKeptLineBytes);
    const bool ends = endsReply(line);
    // The first lines are kept, leaving room for the last, which always is.
    if (ends || m_reading.size() < MaxKeptLines - 1)
        m_reading.append(kept);
    if (!ends)
        return false;
    m_last.swap(m_reading);
    m_reading.clear();
    return true;
}

QByteArray GNFtpReplies::listingCutWords(const QList<QByteArray>& reply)
{
    if (reply.isEmpty() || !endsReply(reply.last()) || reply.last()[0] != '2')
        return QByteArray();
    QByteArray words;
    for (const QByteArray& line : reply) {
        const QByteArray text = textOf(line);
        if (!saysTruncated(text))
            continue;
        if (!words.isEmpty())
            words += ' ';
        words += text;
    }
    return words;
}
