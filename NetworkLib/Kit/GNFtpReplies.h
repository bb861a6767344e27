#pragma once

#include <QByteArray>
#include <QList>

// The replies of an FTP server's control connection, read line by line as they arrive (lines without
// their line breaks). A reply is every line since the last reply ended, up to and including the first
// line of three digits and a blank ("226 Transfer complete"): where libcurl, which drives the
// connection, takes a reply to end, so that both read the same replies (RFC 959's multi-line replies,
// "226-Options: -l" ... "226 Output truncated to 10000 matches", end there too). What a server sends
// is bounded here: a reply keeps at most MaxKeptLines lines (its first ones and always its last), each
// cut at MaxKeptLineBytes bytes.
class GNFtpReplies
{
public:
    static constexpr int MaxKeptLines = 32;
    static constexpr int MaxKeptLineBytes = 512;

    // Takes one line; true when it ended a reply, which lastReply then holds.
    bool line(const QByteArray& line);
    // The last reply that ended, its lines in order; empty before one has, and after forgetLast.
    const QList<QByteArray>& lastReply() const { return m_last; }
    // A new exchange begins: the last reply no longer answers it (a reply being read goes on).
    void forgetLast() { m_last.clear(); }

    // Whether the line ends a reply: three digits and a blank.
    static bool endsReply(const QByteArray& line);
    // Where a listing's final reply says that the server listed only part of the folder, the server's
    // words that say so; else empty. Such a reply is a positive completion (2xx) of which a line says
    // that the output was truncated (pure-ftpd at its file limit, "-L": "226 Output truncated to 10000
    // matches", after "226-Options: -l"; a whole listing ends "226 3 matches total"); the words are
    // those lines without their codes, joined by a blank. A plain "226 Transfer complete" is a whole
    // listing, and a server that cuts without saying so cannot be told from one.
    static QByteArray listingCutWords(const QList<QByteArray>& reply);

private:
    QList<QByteArray> m_reading;
    QList<QByteArray> m_last;
};
