// The library's two message tables, as the start registers them.
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/Messages/GNMessages.h"

#include "Foundation/Core/GString.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Localization/GStringTableRegistry.h"

#include <QTest>

namespace {

// Gives back both whether the id was found and the text's bytes, taken by length, so that a test
// can tell a missing id from an empty text.
bool lookUp(std::uint32_t id, QByteArray& bytes)
{
    // A fresh text for each look-up, so nothing of the previous id's text can be left in bytes
    // when an id is not found.
    GString text;
    const bool found = GStringTableRegistry::lookupString(GString("enUS"), std::int32_t(id), text);
    bytes = QByteArray(text.bytes().constData(), text.bytes().length());
    return found;
}

} // namespace

class tst_NetworkMessages : public QObject
{
    Q_OBJECT

private slots:
    // Port 0 starts the library without a listener, which is enough to have the tables registered.
    void initTestCase() { initNetworkLibrary(0); }
    void cleanupTestCase() { shutdownNetworkLibrary(); }

    // Walks the whole range with both ends, so a dropped entry is reported by its number.
    // MissingNetworkId is the one gap and must stay unregistered.
    void everyNetworkIdButOneIsRegistered()
    {
        QByteArray text;
        for (std::uint32_t id = GNMessages::FirstNetworkId; id <= GNMessages::LastNetworkId; ++id) {
            const bool expected = id != GNMessages::MissingNetworkId;
            QVERIFY2(lookUp(id, text) == expected, qPrintable(QString::number(id)));
            // The text has to be non-empty exactly where the id is registered, and empty at the
            // gap.
            QVERIFY2(text.isEmpty() != expected, qPrintable(QString::number(id)));
        }
        // The neighbours on both sides show that the table does not reach beyond its range.
        QVERIFY(!lookUp(GNMessages::FirstNetworkId - 1, text));
        QVERIFY(!lookUp(GNMessages::LastNetworkId + 1, text));
    }

    // The texts of the mailer's own table, then those of its SMTP settings and of texts refused
    // before a send: each range whole, nothing beside it.
    void theEmailTextsAreRegistered()
    {
        QByteArray text;
        for (std::uint32_t id = GNMessages::FirstMailerId; id <= GNMessages::LastMailerId; ++id)
            QVERIFY2(lookUp(id, text) && !text.isEmpty(), qPrintable(QString::number(id)));
        for (std::uint32_t id = GNMessages::FirstSmtpId; id <= GNMessages::LastSmtpId; ++id)
            QVERIFY2(lookUp(id, text) && !text.isEmpty(), qPrintable(QString::number(id)));
        // The ids beside each of the two ranges must be free, so the ranges may neither grow nor
        // touch without their constants changing.
        QVERIFY(!lookUp(GNMessages::FirstMailerId - 1, text));
        QVERIFY(!lookUp(GNMessages::LastMailerId + 1, text));
        QVERIFY(!lookUp(GNMessages::FirstSmtpId - 1, text));
        QVERIFY(!lookUp(GNMessages::LastSmtpId + 1, text));
    }

    // The double blanks, the spelling "opent" and the trailing blanks are part of the expected
    // bytes: tidying a text in the table makes its row fail.
    void textsStandByteForByte_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("first") << 10111000u << QByteArray("General network error");
        QTest::newRow("two blanks") << 10111054u << QByteArray("Failed to  load CSFTPL.dll");
        QTest::newRow("two blanks, mail") << 10111056u << QByteArray("Failed to  load CSMSGL32.dll");
        QTest::newRow("opent") << 10111119u << QByteArray("Can't opent attached file");
        QTest::newRow("socket range start") << 10111062u << QByteArray("Operation would block");
        QTest::newRow("socket range end") << 10111098u << QByteArray("Too many levels of remote in path");
        QTest::newRow("two blanks inside") << 10111104u
            << QByteArray("The requested name is valid, but does not have an IP address at the Domain Name Server.  "
                          "Please check the DNS setup.");
        QTest::newRow("after the gap") << 10111165u << QByteArray("The server's SFTP draft version is unsupported.");
        // The id that tst_NetworkProducts expects when a product is made before the library
        // starts.
        QTest::newRow("not loaded") << 10111147u << QByteArray("Failed to load IPWorks.dll");
        QTest::newRow("aborted") << 10111172u << QByteArray("Operation aborted by user");
        QTest::newRow("last") << 10111174u << QByteArray("The server does not support passive FTP");
        QTest::newRow("mail first") << 99500u << QByteArray("Creating e-mail message");
        // The blank at the end matters because the reason is put right behind it, as in "Error
        // while setting the SMTP server: Please specify mail server" in tst_SendEmail.
        QTest::newRow("mail trailing blank") << 99600u << QByteArray("Error while setting the SMTP server: ");
        QTest::newRow("mail port") << 99601u << QByteArray("Error while setting the SMTP port: ");
    }

    void textsStandByteForByte()
    {
        QFETCH(uint, id);
        QFETCH(QByteArray, text);
        QByteArray registered;
        QVERIFY(lookUp(id, registered));
        QCOMPARE(registered, text);
    }

    // The exception is given just an id; getMessage() has to come back with the text that stands
    // under it in the table.
    void anExceptionShowsItsText()
    {
        GString text;
        GNException(GNMessages::UnsupportedServerType).getMessage(text);
        QCOMPARE(QByteArray(text.bytes().constData(), text.bytes().length()), QByteArray("Unsupported server type"));
    }
};

QTEST_GUILESS_MAIN(tst_NetworkMessages)
#include "tst_NetworkMessages.moc"
