// libFuzzer entry point: an FTP server's replies, read line by line (GNFtpReplies). The first byte
// chooses: even, the rest is lines of any bytes as a server may send them ('\n' between them), and
// every reply read is bounded (its lines, their lengths) and ends with a line that ends a reply;
// odd, the rest is replies written as a server writes them (each input line a line of text, a line
// beginning '!' the last of its reply; the code from its bytes, multi-line replies with "ddd-"
// first and "ddd " last), which read back as written (bounded as the reader bounds them), with the
// same listing-cut words, which only a positive completion has.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "NetworkLib/Kit/GNFtpReplies.h"

#include <QByteArray>
#include <QList>

namespace {

// The reply as the reader keeps it: the first lines and always the last, each line cut.
QList<QByteArray> bounded(const QList<QByteArray>& reply)
{
    QList<QByteArray> kept;
    for (const QByteArray& line : reply)
        kept << line.left(GNFtpReplies::MaxKeptLineBytes);
    if (kept.size() > GNFtpReplies::MaxKeptLines) {
        const QByteArray last = kept.last();
        kept = kept.mid(0, GNFtpReplies::MaxKeptLines - 1);
        kept << last;
    }
    return kept;
}

void readAnything(const QList<QByteArray>& lines)
{
    GNFtpReplies replies;
    for (const QByteArray& line : lines) {
        if (!replies.line(line))
            continue;
        const QList<QByteArray>& reply = replies.lastReply();
        FUZZ_CHECK(!reply.isEmpty() && reply.size() <= GNFtpReplies::MaxKeptLines);
        for (const QByteArray& kept : reply)
            FUZZ_CHECK(kept.size() <= GNFtpReplies::MaxKeptLineBytes);
        FUZZ_CHECK(GNFtpReplies::endsReply(reply.last()));
        const QByteArray words = GNFtpReplies::listingCutWords(reply);
        FUZZ_CHECK(words.isEmpty() || reply.last()[0] == '2');
    }
}

void readWritten(const QList<QByteArray>& texts)
{
    GNFtpReplies replies;
    QList<QByteArray> written;
    for (const QByteArray& given : texts) {
        const bool last = given.startsWith('!');
        QByteArray text = last ? given.mid(1) : given;
        if (written.isEmpty()) {
            // The code from the text's bytes: 100 to 599.
            int code = 100;
            for (const char c : text)
                code = (code * 31 + static_cast<unsigned char>(c)) % 500;
            const QByteArray digits = QByteArray::number(code + 100);
            written << digits + (last ? ' ' : '-') + text;
        } else if (last) {
            written << written.first().left(3) + ' ' + text;
        } else {
            // A line within a reply never ends it.
            written << (GNFtpReplies::endsReply(text) ? ' ' + text : text);
        }
        const bool ended = replies.line(written.last());
        FUZZ_CHECK(ended == last);
        if (!last)
            continue;
        FUZZ_CHECK(replies.lastReply() == bounded(written));
        FUZZ_CHECK(GNFtpReplies::listingCutWords(replies.lastReply()) == GNFtpReplies::listingCutWords(bounded(written)));
        written.clear();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (size > 64 * 1024)
        size = 64 * 1024;
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)).split('\n');
    if (data[0] % 2 == 0)
        readAnything(lines);
    else
        readWritten(lines);
    return 0;
}
