// E-mail sending: the header lines with their encoded words, and whole messages through a loopback
// SMTP server with a log-in (smtp_server.py), which stores what it receives, decoded by part.
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/Mail/GNIPWorksSendEmailImp.h"
#include "NetworkLib/TestSupport/ConnectionChecks.h"
#include "NetworkLib/TestSupport/LoopbackServer.h"

#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Files/GNativePath.h"
#include "Foundation/Localization/GProgressor.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using NetworkTest::readFile;
using NetworkTest::writeFile;

// Every character, NULs included.
GString gText(const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    return GString(bytes.constData(), int(bytes.size()), GUTF8Encoding::instance());
}

// What a refused address shows: the field and the address as given.
QString notOneAddress(const char* field, const QString& address)
{
    // Both values go in with one arg() call, so a "%1" inside an address would stay as it is and
    // not be replaced.
    return QStringLiteral("The %1 address \"%2\" cannot be sent: give one e-mail address of the form name@domain, "
                          "in ASCII characters, without a name or comment.")
        .arg(QLatin1String(field), address);
}

// The text names the field but does not repeat its content, unlike the one for addresses.
QString lineBreakIn(const char* field)
{
    return QStringLiteral("The %1 holds a line break or a NUL character, which a mail header cannot carry.")
        .arg(QLatin1String(field));
}

// Adds nothing of its own: the tests read the total, the position and the status text that the
// base class keeps.
class Progress : public GProgressor
{
};

// Holds characters of two and three UTF-8 bytes, so a body sent in another encoding fails the byte
// comparison. The source has to be saved as UTF-8 for this.
const char kBody[] = "<html><body><p>Grüße aus Köln – 東京</p></body></html>";

} // namespace

class tst_SendEmail : public QObject
{
    Q_OBJECT

    QTemporaryDir m_store;
    // The attachments to send; m_store is the folder into which the server writes what it
    // received.
    QTemporaryDir m_files;
    // Declared after the folders and so destroyed before them: the server object goes first, then
    // the folder it writes to.
    NetworkTest::LoopbackServer m_server;

    // Each stored message has one .eml file and the numbers begin at 1. The count is therefore the
    // number of the latest message, and the count before a send plus one is the number of the
    // next.
    int storedMessages() const
    {
        return int(QDir(m_store.path()).entryList({QStringLiteral("*.eml")}).size());
    }
    // The server keeps several views of a message under its number: .eml as received, .envelope,
    // .headers, .parts with one line for each part, .part1 and so on with the decoded contents,
    // and .strict with the strict reader's findings.
    QByteArray stored(int message, const QString& suffix) const
    {
        return readFile(m_store.filePath(QString::number(message) + suffix));
    }

    // A send to the loopback server as alice; the texts that the row does not change are fixed.
    bool send(GNIPWorksSendEmailImp& mail, const QString& senderName, const QString& recipientName,
              const QString& subject, const std::vector<GPathName>& attachments, GProgressor* progressor = nullptr,
              const QString& sender = QStringLiteral("alice@example.org"),
              const QString& recipient = QStringLiteral("bob@example.org"))
    {
        // Each address comes before its name, and all of them have the same type, so a swapped
        // pair would still compile.
        return mail.send(GBuffer("127.0.0.1"), m_server.port(), gText(sender), gText(senderName), gText(recipient),
                         gText(recipientName), gText(subject), gText(QString::fromUtf8(kBody)), attachments,
                         progressor);
    }

    GPathName file(const QString& name) const { return gPathFromNative(m_files.filePath(name)); }

private slots:
    // The folders must exist before the server is told to store there, and the library must run
    // before any mailer is made.
    void initTestCase()
    {
        QVERIFY(m_store.isValid() && m_files.isValid());
        QVERIFY(initNetworkLibrary(0));
        QVERIFY(m_server.start(QStringLiteral(SMTP_SERVER_SCRIPT),
                               {QStringLiteral("--store"), m_store.path(), QStringLiteral("--login"),
                                QStringLiteral("alice:s3cret")}));
        QByteArray binary;
        // 7 and 256 have no common factor, so each run of 256 steps yields every byte value once,
        // NUL, CR and LF among them. 3000 bytes hold eleven full runs and are too many for one
        // line of encoded text.
        for (int i = 0; i < 3000; ++i)
            binary.append(char(i * 7 % 256));
        QVERIFY(writeFile(m_files.filePath("plain.txt"), "first attachment\r\n"));
        QVERIFY(writeFile(m_files.filePath(QString::fromUtf8("Anhänge-ü.bin")), binary));
    }
    void cleanupTestCase() { shutdownNetworkLibrary(); }

    // Without a name the sender's line is the bare address, while the recipient's puts it in angle
    // brackets; with a name both look alike.
    void headerLines_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("sender");
        QTest::addColumn<QByteArray>("recipient");
        QTest::newRow("no name") << "a@x.org" << "" << QByteArray("a@x.org") << QByteArray("<a@x.org>");
        QTest::newRow("abc") << "a@x.org" << "abc" << QByteArray("=?UTF-8?B?YWJj?= <a@x.org>")
                             << QByteArray("=?UTF-8?B?YWJj?= <a@x.org>");
        // The name is four bytes in UTF-8, 5A 6F C3 AB, which base64 turns into eight characters
        // with two of padding.
        QTest::newRow("non-ASCII") << "a@x.org" << QString::fromUtf8("Zoë") << QByteArray("=?UTF-8?B?Wm/Dqw==?= <a@x.org>")
                                   << QByteArray("=?UTF-8?B?Wm/Dqw==?= <a@x.org>");
    }
    void headerLines()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QFETCH(QByteArray, sender);
        QFETCH(QByteArray, recipient);
        QCOMPARE(gflToQByteArray(GNIPWorksSendEmailImp::senderLine(gText(address), gText(name))), sender);
        QCOMPARE(gflToQByteArray(GNIPWorksSendEmailImp::recipientLine(gText(address), gText(name))), recipient);
    }

    void encodedWords()
    {
        QCOMPARE(gflToQByteArray(GNIPWorksSendEmailImp::encodedWord(gText("abc"))), QByteArray("=?UTF-8?B?YWJj?="));
        // An empty text gives nothing at all, not an encoded word without content.
        QVERIFY(GNIPWorksSendEmailImp::encodedWord(gText("")).isEmpty());
    }

    // A long text becomes words of at most 75 characters, one to a line, each of whole characters.
    void longTextsAreFolded_data()
    {
        QTest::addColumn<QString>("text");
        // A word of 75 characters has 12 for its frame, which leaves 60 for base64 in groups of
        // four, or 45 bytes. 700 bytes therefore need at least 16 words.
        QTest::newRow("ASCII") << QString(700, QLatin1Char('s'));
        // 45 bytes is an odd number, so a word filled to the brim would split a two-byte
        // character; at most 22 of them fit.
        QTest::newRow("two-byte characters") << QString(301, QChar(0xe9));
        // Characters of one, three and four bytes in turn put the possible cut at changing places
        // inside a character. The last one is also a surrogate pair in the QString.
        QTest::newRow("mixed") << QString::fromUtf8("a\xe6\x9d\xb1\xf0\x9f\x98\x80").repeated(90);
    }
    void longTextsAreFolded()
    {
        QFETCH(QString, text);
        const QByteArray folded = gflToQByteArray(GNIPWorksSendEmailImp::encodedWord(gText(text)));
        QByteArray decoded;
        // Lines end with CR LF and each further one begins with a blank, so after the split the CR
        // and the blank are checked and taken off before the word itself is looked at.
        const QList<QByteArray> lines = folded.split('\n');
        QVERIFY(lines.size() > 1);
        for (int i = 0; i < lines.size(); ++i) {
            QByteArray word = lines[i];
            if (i + 1 < lines.size()) {
                QVERIFY(word.endsWith('\r'));
                word.chop(1);
            }
            if (i > 0) {
                QVERIFY(word.startsWith(' '));
                word.remove(0, 1);
            }
            QVERIFY2(word.size() <= 75 && word.startsWith("=?UTF-8?B?") && word.endsWith("?="), word.constData());
            // The opening "=?UTF-8?B?" has 10 characters and the closing "?=" two more, so what
            // lies between is the base64 text.
            const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
            // Bytes cut inside a character decode to a replacement character, which does not turn
            // back into the same bytes.
            QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes); // whole characters only
            decoded += bytes;
        }
        QCOMPARE(QString::fromUtf8(decoded), text);
    }

    // A subject far over one line reaches the server whole; every message has its date and id; an
    // attachment's name with line breaks stays a name, and a long one is read back whole from its
    // continued sections.
    void whatServersAccept()
    {
        // 14 bytes repeated 120 times, 1680 in all, which is well over the 998 characters allowed
        // in one line even before encoding.
        const QString subject = QString::fromUtf8("Bericht \xc3\xbc\xe6\x9d\xb1 ").repeated(120);
        const QString evil = QStringLiteral("evil\r\nX-Injected: yes.txt");
        // 80 characters of three bytes and the ending make 244 bytes, just short enough for the
        // usual limit of 255 on a file name. Percent-encoded, each byte takes three characters, so
        // the name needs several sections.
        const QString longName = QString::fromUtf8("\xe6\x9d\xb1").repeated(80) + QStringLiteral(".bin");
        // The file system has to allow CR and LF in a file name for this file to be made.
        QVERIFY(writeFile(m_files.filePath(evil), "payload"));
        QVERIFY(writeFile(m_files.filePath(longName), "long"));
        GNIPWorksSendEmailImp mail;
        mail.setCredentials(gText("alice"), gText("s3cret"));
        const int before = storedMessages();
        QVERIFY2(send(mail, "", "", subject, {file(evil), file(longName)}),
                 qPrintable(gflToQString(mail.errorText())));
        const int n = before + 1;
        const QByteArray message = stored(n, ".eml");
        // The first empty line ends the header; later ones belong to the body and its parts.
        const int headerEnd = int(message.indexOf("\r\n\r\n"));
        QVERIFY(headerEnd > 0);
        const QList<QByteArray> lines = message.split('\n');
        for (const QByteArray& line : lines) {
            // The split took only the LF, so the CR is still counted and the check is one
            // character stricter than the limit.
            QVERIFY(line.size() <= 998);
            // If the line break in the attachment's name went out as it is, the rest of the name
            // would stand as a header line of its own.
            QVERIFY2(!line.startsWith("X-Injected"), line.constData());
        }
        // The subject's words, unfolded and decoded.
        const QByteArray raw = stored(n, ".headers");
        QByteArray decoded;
        // Both names are empty in this send, so the encoded words found here are the subject's.
        // With names the loop would join theirs to it as well.
        for (qsizetype at = raw.indexOf("=?UTF-8?B?"); at >= 0; at = raw.indexOf("=?UTF-8?B?", at + 1)) {
            const qsizetype end = raw.indexOf("?=", at + 10);
            decoded += QByteArray::fromBase64(raw.mid(at + 10, end - at - 10));
        }
        QCOMPARE(QString::fromUtf8(decoded), subject);
        const QByteArray header = message.left(headerEnd);
        // The very first header line has no CR LF before it, so it is counted separately; together
        // there must be exactly one date.
        QCOMPARE(header.count("\r\nDate: ") + int(header.startsWith("Date: ")), 1);
        QCOMPARE(header.count("Message-ID: <"), 1);
        const qsizetype date = header.indexOf("Date: ") + 6;
        QVERIFY(QDateTime::fromString(QString::fromLatin1(header.mid(date, header.indexOf('\r', date) - date)),
                                      Qt::RFC2822Date)
                    .isValid());
        QVERIFY(header.contains("@example.org>"));
        // One line for each part with number, type and name, "-" standing for no name. The line
        // break in the first attachment's name shows up in the list unchanged.
        QCOMPARE(QString::fromUtf8(stored(n, ".parts")),
                 QStringLiteral("1 text/html -\n2 application/octet-stream %1\n3 application/octet-stream %2\n")
                     .arg(evil, longName));
        QCOMPARE(stored(n, ".part2"), QByteArray("payload"));
        QCOMPARE(stored(n, ".part3"), QByteArray("long"));
        // A second section of the name shows that it really was continued and did not go out in
        // one piece.
        QVERIFY(message.contains("filename*1*="));
    }

    // An attachment's file name reads back exactly, through Python's reader (email.policy.default)
    // and its strict one, without a defect: a name holding "=?" is no encoded word for a reader to
    // decode into another name.
    void attachmentNamesReadBackExactly_data()
    {
        QTest::addColumn<QString>("name");
        // "Zm9v" is base64 for "foo", so a reader that took the name for an encoded word would
        // show "foo.txt".
        QTest::newRow("an encoded word") << "=?UTF-8?B?Zm9v?=.txt";
        QTest::newRow("quoted-printable word") << "=?utf-8?q?bar?=.pdf";
        QTest::newRow("a word between blanks") << "x =?ISO-8859-1?Q?caf=E9?= y.doc";
        // Half a marker is no encoded word, but a writer or reader that looks for one of the two
        // signs alone could still change the name.
        QTest::newRow("an opening alone") << "a=?b.txt";
        QTest::newRow("a closing alone") << "a?=b.txt";
        QTest::newRow("non-ASCII and a word") << QString::fromUtf8("Grüße =?UTF-8?B?Zm9v?=.txt");
        // Blanks and parentheses have a meaning of their own in header fields, so the name has to
        // be protected without being altered.
        QTest::newRow("plain") << "report 2021 (final).pdf";
    }
    void attachmentNamesReadBackExactly()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(writeFile(folder.filePath(name), "named"));
        GNIPWorksSendEmailImp mail;
        mail.setCredentials(gText("alice"), gText("s3cret"));
        const int before = storedMessages();
        QVERIFY2(send(mail, "", "", "s", {gPathFromNative(folder.filePath(name))}),
                 qPrintable(gflToQString(mail.errorText())));
        const int n = before + 1;
        QCOMPARE(QString::fromUtf8(stored(n, ".parts")),
                 QStringLiteral("1 text/html -\n2 application/octet-stream %1\n").arg(name));
        QCOMPARE(stored(n, ".part2"), QByteArray("named"));
        const QStringList strict = QString::fromUtf8(stored(n, ".strict")).split(QLatin1Char('\n'));
        QCOMPARE(strict.value(3), QStringLiteral("Attachment\t%1\t-").arg(name));
    }

    // What the server receives: envelope, header lines, the HTML body and both attachments decoded
    // byte for byte; the progressor ends at its total with the sending status.
    void sendsTheMessage_data()
    {
        QTest::addColumn<QString>("senderName");
        QTest::addColumn<QString>("recipientName");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QByteArray>("headers");
        QTest::newRow("names and subject")
            << "abc" << QString::fromUtf8("Zoë") << "abc"
            << QByteArray("From: =?UTF-8?B?YWJj?= <alice@example.org>\n"
                          "To: =?UTF-8?B?Wm/Dqw==?= <bob@example.org>\n"
                          "Subject: =?UTF-8?B?YWJj?=\n");
        // An empty subject still has its header line, and no encoded word stands in it.
        QTest::newRow("bare addresses, empty subject")
            << "" << "" << ""
            << QByteArray("From: alice@example.org\nTo: <bob@example.org>\nSubject: \n");
    }
    void sendsTheMessage()
    {
        QFETCH(QString, senderName);
        QFETCH(QString, recipientName);
        QFETCH(QString, subject);
        QFETCH(QByteArray, headers);
        GNIPWorksSendEmailImp mail;
        mail.setCredentials(gText("alice"), gText("s3cret"));
        Progress progress;
        // The progressor is already at 100 of 1000 when the send begins. It must end at 1000
        // exactly, neither short of the total nor past it by the 100.
        progress.setTotal(1000);
        progress.advanceTo(100);
        const int before = storedMessages();
        QVERIFY2(send(mail, senderName, recipientName, subject,
                      {file("plain.txt"), file(QString::fromUtf8("Anhänge-ü.bin"))}, &progress),
                 qPrintable(gflToQString(mail.errorText())));
        const int n = before + 1;
        // One send stores one message; a repeated delivery would show here.
        QCOMPARE(storedMessages(), n);
        QCOMPARE(stored(n, ".envelope"), QByteArray("MAIL FROM:<alice@example.org>\nRCPT TO:<bob@example.org>\n"));
        QCOMPARE(stored(n, ".headers"), headers);
        QCOMPARE(QString::fromUtf8(stored(n, ".parts")),
                 QString::fromUtf8("1 text/html -\n2 application/octet-stream plain.txt\n"
                                   "3 application/octet-stream Anhänge-ü.bin\n"));
        // The contents are compared after decoding, byte for byte, so the transfer encoding may
        // change but not the text.
        QCOMPARE(stored(n, ".part1"), QByteArray(kBody));
        QCOMPARE(stored(n, ".part2"), readFile(m_files.filePath("plain.txt")));
        QCOMPARE(stored(n, ".part3"), readFile(m_files.filePath(QString::fromUtf8("Anhänge-ü.bin"))));
        QCOMPARE(progress.current(), 1000);
        QCOMPARE(gflToQString(progress.statusText()), QStringLiteral("Sending message"));
    }

    // Nothing reaches the server; the text names the setting that was refused, then the reason.
    void refusedSends_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<int>("port"); // -1: the server's
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<QString>("error");
        const QString ok = QStringLiteral("alice@example.org");
        const QString to = QStringLiteral("bob@example.org");
        // The first part is the registered text 99600 with its trailing blank, the second the
        // reason. With -1 for the server's own port, 0 stays free as a value to test.
        QTest::newRow("no server") << QByteArray("") << -1 << "alice" << "s3cret" << ok << to << ""
                                   << "Error while setting the SMTP server: Please specify mail server";
        QTest::newRow("no server name") << QByteArray("mail host/x") << -1 << "alice" << "s3cret" << ok << to << ""
                                        << "Error while setting the SMTP server: The server name is invalid";
        QTest::newRow("port 0") << QByteArray("127.0.0.1") << 0 << "alice" << "s3cret" << ok << to << ""
                                << "Error while setting the SMTP port: RemotePort cannot be zero. Please specify a "
                                   "valid service port number";
        // This row gets as far as the log-in on the server, but still no message may be stored.
        QTest::newRow("wrong password") << QByteArray("127.0.0.1") << -1 << "alice" << "wrong" << ok << to << ""
                                        << "SMTP protocol error";
        // libcurl would cut at a NUL: the log-in would go as another text, even as the right one.
        QTest::newRow("NUL in the user name") << QByteArray("127.0.0.1") << -1 << QString::fromUtf8("alice\0x", 7)
                                              << "s3cret" << ok << to << ""
                                              << "The SMTP user name holds a NUL character, which the log-in cannot carry.";
        QTest::newRow("NUL in the password") << QByteArray("127.0.0.1") << -1 << "alice"
                                             << QString::fromUtf8("s3cret\0tail", 11) << ok << to << ""
                                             << "The SMTP password holds a NUL character, which the log-in cannot carry.";
        QTest::newRow("missing attachment") << QByteArray("127.0.0.1") << -1 << "alice" << "s3cret" << ok << to << "missing.txt"
                                            << "Can't open the file for read (doesn't exist?).";
        // "." is the folder of the attachments itself: it exists, but it cannot be read as a file
        // and is refused like a missing one.
        QTest::newRow("attachment is a folder") << QByteArray("127.0.0.1") << -1 << "alice" << "s3cret" << ok << to << "."
                                                << "Can't open the file for read (doesn't exist?).";
        // Control characters show as their pictures.
        QTest::newRow("sender CR LF") << QByteArray("127.0.0.1") << -1 << "alice" << "s3cret"
                                      << "alice@example.org\r\nRCPT TO:<eve@example.org>" << to << ""
                                      << notOneAddress("sender", QString::fromUtf8("alice@example.org\u240d\u240a"
                                                                                   "RCPT TO:<eve@example.org>"));
        QTest::newRow("sender angle") << QByteArray("127.0.0.1") << -1 << "alice" << "s3cret" << "eve@x> <alice@example.org"
                                      << to << "" << notOneAddress("sender", "eve@x> <alice@example.org");
        // In the header the part after the LF would become a Bcc line.
        QTest::newRow("recipient LF") << QByteArray("127.0.0.1") << -1 << "alice" << "s3cret" << ok
                                      << "bob@example.org\nBcc: eve@example.org" << ""
                                      << notOneAddress("recipient", QString::fromUtf8("bob@example.org\u240a"
                                                                                      "Bcc: eve@example.org"));
        QTest::newRow("recipient angle") << QByteArray("127.0.0.1") << -1 << "alice" << "s3cret" << ok << "<bob@example.org"
                                         << "" << notOneAddress("recipient", "<bob@example.org");
    }
    void refusedSends()
    {
        QFETCH(QByteArray, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, sender);
        QFETCH(QString, recipient);
        QFETCH(QString, attachment);
        QFETCH(QString, error);
        GNIPWorksSendEmailImp mail;
        mail.setCredentials(gText(user), gText(password));
        // A good attachment always comes first, so the rows with a bad one also show that a single
        // unreadable file stops the whole message.
        std::vector<GPathName> attachments{file("plain.txt")};
        if (!attachment.isEmpty())
            attachments.push_back(file(attachment));
        Progress progress;
        progress.setTotal(10);
        const int before = storedMessages();
        // Names, subject and body are the same harmless texts in all rows, so the refusal can come
        // only from what the row changes.
        QVERIFY(!mail.send(GBuffer(host.constData(), int(host.size())), port < 0 ? m_server.port() : port,
                           gText(sender), gText(""), gText(recipient), gText(""), gText("subject"), gText("<p>x</p>"),
                           attachments, &progress));
        QCOMPARE(gflToQString(mail.errorText()), error);
        // The error text alone would not show that nothing was delivered; the unchanged count
        // does.
        QCOMPARE(storedMessages(), before);
    }

    // An address goes out only as one plain mailbox, the same in the envelope and in the header, as
    // the strict reader takes it (with a name and without); anything else is refused before
    // anything is sent, naming the field and the address. Each row is tried as the sender and as the
    // recipient.
    void everyAddressIsOneMailbox_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("sent");
        // 55 characters, the at sign, 17 times 11 and the last 11 make 254. The local part and
        // each label stay short, so the next row but one tests the total length and nothing else.
        const QString longest = QString(55, QLatin1Char('l')) + QStringLiteral("@") +
                                QStringLiteral("d123456789.").repeated(17) + QStringLiteral("example.org");
        QCOMPARE(longest.size(), 254);
        // The domain gives the message id its own: a literal once freed the text under the check.
        QTest::newRow("IPv4 literal") << "a@[127.0.0.1]" << true;
        QTest::newRow("IPv6 literal") << "a@[IPv6:::1]" << true;
        QTest::newRow("specials in a dot-string") << "o'brien+tag.x@mail-1.example.org" << true;
        // A blank is allowed in the local part only within quotes, so here they have to be kept.
        QTest::newRow("quoted blank") << "\"john doe\"@example.org" << true;
        // The address itself is "a\"b\\c"@example.org: a quote and a backslash inside quotes each
        // need a backslash before them.
        QTest::newRow("quoted pairs") << "\"a\\\"b\\\\c\"@example.org" << true;
        // The domain begins after the last at sign, not the first.
        QTest::newRow("quoted at sign") << "\"a@b\"@example.org" << true;
        QTest::newRow("one label") << "postmaster@localhost" << true;
        QTest::newRow("254 bytes") << longest << true;
        // One more letter makes a local part of 56 characters, still well formed, and a total of
        // 255.
        QTest::newRow("255 bytes") << QStringLiteral("l") + longest << false;
        QTest::newRow("two addresses") << "bob@example.org,mallory@example.net" << false;
        QTest::newRow("two addresses, blank") << "bob@example.org, mallory@example.net" << false;
        QTest::newRow("a name without quotes") << "Mallory alice@example.org" << false;
        QTest::newRow("comment inside") << "bob(comment)@example.org" << false;
        QTest::newRow("comment after") << "alice@example.org (Alice)" << false;
        // All its characters may stand in an unquoted local part, so the form alone would pass;
        // but a reader might decode it to "bob" and see another address than the envelope has.
        QTest::newRow("encoded word") << "=?utf-8?q?bob?=@example.org" << false;
        QTest::newRow("encoded word, quoted") << "\"=?utf-8?q?bob?=\"@example.org" << false;
        QTest::newRow("non-ASCII") << QString::fromUtf8("jürgen@exämple.org") << false;
        QTest::newRow("underscore in the domain") << "a@b_c" << false;
        QTest::newRow("needless quotes") << "\"abc\"@example.org" << false;
        // The blank makes the quotes necessary, but the backslash before the b is not, so this is
        // again a second spelling of one address.
        QTest::newRow("needless quoted pair") << "\"a\\b c\"@example.org" << false;
        QTest::newRow("empty quotes") << "\"\"@example.org" << false;
        QTest::newRow("angle inside quotes") << "\"a<b\"@example.org" << false;
        QTest::newRow("two dots") << "a..b@example.org" << false;
        QTest::newRow("leading dot") << ".a@example.org" << false;
        QTest::newRow("hyphen first in a label") << "a@-x.example.org" << false;
        QTest::newRow("closing dot") << "a@example.org." << false;
        QTest::newRow("no local part") << "@example.org" << false;
        QTest::newRow("no domain") << "alice@" << false;
        QTest::newRow("no at sign") << "alice" << false;
        QTest::newRow("IPv4 over 255") << "a@[1.2.3.256]" << false;
        QTest::newRow("IPv6 without its tag") << "a@[::1]" << false;
        QTest::newRow("general literal") << "a@[x:y]" << false;
        QTest::newRow("NUL") << QString::fromUtf8("alice@example.org\0evil", 22) << false;
        QTest::newRow("tab") << "alice@example.org\tx" << false;
    }
    void everyAddressIsOneMailbox()
    {
        QFETCH(QString, address);
        QFETCH(bool, sent);
        GNIPWorksSendEmailImp mail;
        mail.setCredentials(gText("alice"), gText("s3cret"));
        // The same mailer serves both rounds, so the second also shows that the text names the
        // recipient and not the sender refused just before.
        for (const bool asSender : {true, false}) {
            const QString sender = asSender ? address : QStringLiteral("alice@example.org");
            const QString recipient = asSender ? QStringLiteral("bob@example.org") : address;
            // The address under test goes without a name while the fixed one on the other side has
            // one, so each accepted message holds both forms of header line.
            const QString senderName = asSender ? QString() : QStringLiteral("Alice");
            const QString recipientName = asSender ? QStringLiteral("Bob") : QString();
            const int before = storedMessages();
            QCOMPARE(send(mail, senderName, recipientName, "s", {}, nullptr, sender, recipient), sent);
            if (!sent) {
                QString shown = address;
                // Control characters are shown as the sign at 0x2400 plus their code: NUL as
                // 0x2400, tab as 0x2409. These are the two that occur in the rows.
                shown.replace(QChar(0), QChar(0x2400)).replace(QLatin1Char('\t'), QChar(0x2409));
                QCOMPARE(gflToQString(mail.errorText()), notOneAddress(asSender ? "sender" : "recipient", shown));
                QCOMPARE(storedMessages(), before);
                continue;
            }
            const int n = before + 1;
            // The envelope has to hold the address exactly as given, quotes and literal brackets
            // included.
            QCOMPARE(QString::fromUtf8(stored(n, ".envelope")),
                     QStringLiteral("MAIL FROM:<%1>\nRCPT TO:<%2>\n").arg(sender, recipient));
            const QStringList lines = QString::fromUtf8(stored(n, ".strict")).split(QLatin1Char('\n'));
            QCOMPARE(lines.value(0), QStringLiteral("From\t%1\t%2\t-").arg(senderName, sender));
            QCOMPARE(lines.value(1), QStringLiteral("To\t%1\t%2\t-").arg(recipientName, recipient));
            const QByteArray message = stored(n, ".eml");
            const qsizetype id = message.indexOf("\r\nMessage-ID: <");
            // Takes the Message-ID line without the CR LF on either side, so that endsWith() below
            // looks at the closing bracket.
            const QByteArray idLine = message.mid(id + 2, message.indexOf('\r', id + 2) - id - 2);
            QVERIFY2(idLine.endsWith('@' + sender.mid(sender.lastIndexOf(QLatin1Char('@')) + 1).toLatin1() + '>'),
                     idLine.constData());
        }
    }

    // Where an empty address has a name, it is as missing as without one.
    void anEmptyAddressIsMissing()
    {
        GNIPWorksSendEmailImp mail;
        mail.setCredentials(gText("alice"), gText("s3cret"));
        const int before = storedMessages();
        // The name must not make the field count as filled: the text asks for a sender instead of
        // calling the address malformed.
        QVERIFY(!send(mail, "Alice", "", "s", {}, nullptr, ""));
        QCOMPARE(gflToQString(mail.errorText()), QStringLiteral("Please specify a sender (from)"));
        // The sender is valid here, so the check gets as far as the recipient.
        QVERIFY(!send(mail, "", "Bob", "s", {}, nullptr, QStringLiteral("alice@example.org"), ""));
        QCOMPARE(gflToQString(mail.errorText()), QStringLiteral("Please specify a recipient"));
        QCOMPARE(storedMessages(), before);
    }

    // A NUL in the body is sent as a character of it, never an end.
    void theBodyKeepsItsNul()
    {
        GNIPWorksSendEmailImp mail;
        mail.setCredentials(gText("alice"), gText("s3cret"));
        // 9 bytes, the NUL and 9 more make 19. Without the length the text would end at "before".
        const QByteArray body("<p>before\0after</p>", 19);
        QVERIFY2(mail.send(GBuffer("127.0.0.1"), m_server.port(), gText("alice@example.org"), gText(""),
                           gText("bob@example.org"), gText(""), gText("s"), gText(QString::fromUtf8(body)), {},
                           nullptr),
                 qPrintable(gflToQString(mail.errorText())));
        // The message just sent is the latest, so the count is its number.
        QCOMPARE(stored(storedMessages(), ".part1"), body);
    }

    // The text is rebuilt after a successful send too: no context of an earlier failure stays.
    void theTextIsRebuiltAfterEachSend()
    {
        GNIPWorksSendEmailImp mail;
        mail.setCredentials(gText("alice"), gText("s3cret"));
        QVERIFY(!mail.send(GBuffer(""), m_server.port(), gText("alice@example.org"), gText(""), gText("bob@example.org"),
                           gText(""), gText("s"), gText("<p>x</p>"), {}, nullptr));
        // Only the beginning is compared: what matters is that the setting is named, which gives
        // the next send something to clear.
        QVERIFY(gflToQString(mail.errorText()).startsWith(QStringLiteral("Error while setting the SMTP server: ")));
        QVERIFY(send(mail, "", "", "s", {}));
        // Success has no error text.
        QCOMPARE(gflToQString(mail.errorText()), QString());
    }

    // A strict RFC 5322 reader (the server's Python, email.policy.strict) takes the headers without a
    // defect and decodes the names, the addresses and the subject as they were given. A line break
    // in a name or the subject would become a header of its own once a reader decodes it: refused
    // before anything is sent.
    void headersAStrictReaderTakes_data()
    {
        // An empty error means that the row must be sent; otherwise the column holds the whole
        // expected text.
        QTest::addColumn<QString>("senderName");
        QTest::addColumn<QString>("recipientName");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("error");
        QTest::newRow("plain") << "Alice" << "Bob" << "Report" << "";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Zoë Ünal") << QString::fromUtf8("東京 office")
                                   << QString::fromUtf8("Grüße") << "";
        // A name folded into several words is left out: Python 3.11 keeps the blank between two
        // encoded words of a phrase, which RFC 2047 (6.2) drops.
        QTest::newRow("specials, long subject") << QStringLiteral("Bob, \"the\" <builder>")
                                                << QStringLiteral("a@b (c); d:e")
                                                << QString::fromUtf8("Bericht ü ").repeated(20).trimmed() << "";
        QTest::newRow("no names") << "" << "" << "s" << "";
        QTest::newRow("sender name CR LF") << "Mallory\r\nX-Injected: sender" << "" << "s" << lineBreakIn("sender name");
        QTest::newRow("recipient name LF") << "" << "Bob\nBcc: eve@example.org" << "s" << lineBreakIn("recipient name");
        // A CR alone counts as a line break too, not just LF or the pair.
        QTest::newRow("subject CR") << "" << "" << "Hello\rX-Injected: subject" << lineBreakIn("subject");
        QTest::newRow("subject LF") << "" << "" << "Hello\nX-Injected: subject" << lineBreakIn("subject");
        // A NUL would cut the text where the header is written.
        QTest::newRow("subject NUL") << "" << "" << QString::fromUtf8("nul\0after", 9) << lineBreakIn("subject");
        QTest::newRow("sender name NUL") << QString::fromUtf8("Al\0ice", 6) << "" << "s" << lineBreakIn("sender name");
        QTest::newRow("recipient name NUL") << "" << QString::fromUtf8("B\0b", 3) << "s"
                                            << lineBreakIn("recipient name");
    }
    void headersAStrictReaderTakes()
    {
        QFETCH(QString, senderName);
        QFETCH(QString, recipientName);
        QFETCH(QString, subject);
        QFETCH(QString, error);
        GNIPWorksSendEmailImp mail;
        mail.setCredentials(gText("alice"), gText("s3cret"));
        const int before = storedMessages();
        // One column decides both the result and the text: a send that succeeds must leave the
        // error text empty.
        QCOMPARE(send(mail, senderName, recipientName, subject, {}), error.isEmpty());
        QCOMPARE(gflToQString(mail.errorText()), error);
        if (!error.isEmpty()) {
            QCOMPARE(storedMessages(), before);
            return;
        }
        const QStringList lines = QString::fromUtf8(stored(before + 1, ".strict")).split(QLatin1Char('\n'));
        // The reader must give back the name as it was typed, and "-" at the end stands for a
        // header without a defect. Without a name the field between the tabs is empty.
        QCOMPARE(lines.value(0), QStringLiteral("From\t%1\talice@example.org\t-").arg(senderName));
        QCOMPARE(lines.value(1), QStringLiteral("To\t%1\tbob@example.org\t-").arg(recipientName));
        // A long subject comes back in one piece, so the blanks that fold its words must not be
        // added to the text.
        QCOMPARE(lines.value(2), QStringLiteral("Subject\t%1\t-").arg(subject));
    }
};

QTEST_GUILESS_MAIN(tst_SendEmail)
#include "tst_SendEmail.moc"
