// An FTP server's replies read line by line as libcurl reads them, and what a listing's final reply
// says of the listing: whole, or cut by the server (in its own words).
#include "NetworkLib/Kit/GNFtpReplies.h"

#include <QTest>

class tst_FtpReplies : public QObject
{
    Q_OBJECT

private slots:
    // Lines in ('\n' between them); the last reply that ended ('|' between its lines) and the words
    // saying that the listing was cut.
    void lastReplyAndItsCut_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QByteArray>("lastReply");
        QTest::addColumn<QByteArray>("cutWords");
        // pure-ftpd 1.0.50 as Debian ships it, at its file limit ("-L 10000:5") and under it.
        QTest::newRow("pure-ftpd LIST cut")
            << QByteArray("150 Accepted data connection\n226-Options: -l \n226 Output truncated to 10000 matches")
            << QByteArray("226-Options: -l |226 Output truncated to 10000 matches")
            << QByteArray("Output truncated to 10000 matches");
        QTest::newRow("pure-ftpd NLST cut")
            << QByteArray("150 Accepted data connection\n226 Output truncated to 5 matches")
            << QByteArray("226 Output truncated to 5 matches") << QByteArray("Output truncated to 5 matches");
        QTest::newRow("pure-ftpd whole") << QByteArray("226-Options: -a -l \n226 3 matches total")
                                         << QByteArray("226-Options: -a -l |226 3 matches total") << QByteArray();
        QTest::newRow("plain 226") << QByteArray("226 Transfer complete.") << QByteArray("226 Transfer complete.")
                                   << QByteArray();
        // ProFTPD's "ListOptions ... maxfiles" cuts without a word: nothing tells it from a whole one.
        QTest::newRow("proftpd maxfiles") << QByteArray("150 Opening ASCII mode data connection for file list\n"
                                                        "226 Transfer complete")
                                          << QByteArray("226 Transfer complete") << QByteArray();
        QTest::newRow("said in a line before the last")
            << QByteArray("226-Listing truncated at 2000 entries\n226-\n226 Transfer complete")
            << QByteArray("226-Listing truncated at 2000 entries|226-|226 Transfer complete")
            << QByteArray("Listing truncated at 2000 entries");
        QTest::newRow("said twice, any case")
            << QByteArray("226-TRUNCATED\n 2000 shown, output Truncated.\n226 Truncated")
            << QByteArray("226-TRUNCATED| 2000 shown, output Truncated.|226 Truncated")
            << QByteArray("TRUNCATED 2000 shown, output Truncated. Truncated");
        // A listing that failed is a failure, whatever its words.
        QTest::newRow("a failure") << QByteArray("451 Output truncated") << QByteArray("451 Output truncated")
                                   << QByteArray();
        QTest::newRow("inside a longer word")
            << QByteArray("226 Untruncated, truncatedly") << QByteArray("226 Untruncated, truncatedly") << QByteArray();
        // libcurl ends a reply at its first line of three digits and a blank, whatever its code.
        QTest::newRow("a reply ends where libcurl ends it")
            << QByteArray("226-first\n150 inner\n226 Output truncated to 5 matches")
            << QByteArray("226 Output truncated to 5 matches") << QByteArray("Output truncated to 5 matches");
        QTest::newRow("three digits alone end nothing")
            << QByteArray("226-a\n226\n226 b") << QByteArray("226-a|226|226 b") << QByteArray();
        QTest::newRow("no reply ended") << QByteArray("226-Output truncated") << QByteArray() << QByteArray();
    }
    void lastReplyAndItsCut()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QByteArray, lastReply);
        QFETCH(QByteArray, cutWords);
        GNFtpReplies replies;
        for (const QByteArray& line : lines.split('\n'))
            replies.line(line);
        QCOMPARE(replies.lastReply().join('|'), lastReply);
        QCOMPARE(GNFtpReplies::listingCutWords(replies.lastReply()), cutWords);
    }

    // A server's reply is kept within bounds: its first lines and its last, each line cut; the next
    // reply is read whole again. A new exchange forgets the last reply.
    void aLongReplyIsBounded()
    {
        GNFtpReplies replies;
        const QByteArray longLine = "226-" + QByteArray(10000, 'x');
        for (int i = 0; i < 1000; ++i)
            QVERIFY(!replies.line(longLine));
        QVERIFY(replies.line("226 Output truncated to 10000 matches"));
        QCOMPARE(replies.lastReply().size(), GNFtpReplies::MaxKeptLines);
        QCOMPARE(replies.lastReply().first(), longLine.left(GNFtpReplies::MaxKeptLineBytes));
        QCOMPARE(replies.lastReply().last(), QByteArray("226 Output truncated to 10000 matches"));
        QCOMPARE(GNFtpReplies::listingCutWords(replies.lastReply()), QByteArray("Output truncated to 10000 matches"));
        QVERIFY(replies.line("226 Transfer complete"));
        QCOMPARE(replies.lastReply(), QList<QByteArray>{"226 Transfer complete"});
        replies.forgetLast();
        QVERIFY(replies.lastReply().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_FtpReplies)
#include "tst_FtpReplies.moc"
