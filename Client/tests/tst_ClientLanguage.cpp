// The interface language at start-up, over a translation tree built with lrelease: a stored
// language that is not installed, and the installer's one-shot start language. Translators stay
// installed for the whole process, so the test without a translation runs first.
#include "ClientRunSupport.h"

#include "Client/JobsPane/JobFields.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

class tst_ClientLanguage : public QObject
{
    Q_OBJECT

private:
    QString m_common;

    static QSettings clientSettings() { return QSettings(QStringLiteral("Korvane"), QStringLiteral("TorvexClient")); }

    QString startLanguageFile() const
    {
        return m_common + QStringLiteral("/Korvane Prefs Folder/TorvexStartLanguage/TorvexClient.txt");
    }

    // Runs the client once and answers the title of its filters dock and the shown name of the
    // Alert status.
    static QStringList runAndReadTexts()
    {
        ClientLib09::ServerProxy::install(new ClientLib09::FakeServerProxy);
        QStringList texts;
        ClientRunTest::RunObserver observer;
        observer.onEventLoopStarting = [&](Client09::ClientCore& core) {
            texts << core.window()->filtersDock()->windowTitle() << Client09::localizedStatusName(JobStatusAlert);
            ClientRunTest::quitSoon();
        };
        const int result = ClientRunTest::runClient();
        return result == 0 ? texts : QStringList();
    }

private slots:
    void initTestCase();
    void languageWithoutTranslationBecomesEnglish();
    void startLanguageIsUsedOnce();
};

void tst_ClientLanguage::initTestCase()
{
    m_common = qEnvironmentVariable("TORVEX_TEST_SANDBOX") + QStringLiteral("/common");
    QVERIFY(QDir().mkpath(m_common));
    m_common = QFileInfo(m_common).canonicalFilePath();
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_common));
    const QString strings = m_common + QStringLiteral("/Korvane/TorvexClient/10/deDE/Strings");
    QVERIFY(QDir().mkpath(strings));
    for (const char* file : {"Common_deDE.qm", "Client_deDE.qm"}) {
        QVERIFY(QFile::copy(QStringLiteral(TRANSLATION_FIXTURES "/") + QLatin1String(file),
                            strings + QLatin1Char('/') + QLatin1String(file)));
    }
}

void tst_ClientLanguage::languageWithoutTranslationBecomesEnglish()
{
    clientSettings().setValue(QStringLiteral("UserInterface/Language"), QStringLiteral("Klingon"));
    // The job texts are made in this run's language (the next test runs in another).
    QCOMPARE(runAndReadTexts(), (QStringList{"Filters", "Alert"}));
    QCOMPARE(clientSettings().value(QStringLiteral("UserInterface/Language")).toString(), QStringLiteral("English"));
}

void tst_ClientLanguage::startLanguageIsUsedOnce()
{
    clientSettings().remove(QStringLiteral("UserInterface/Language"));
    QVERIFY(QDir().mkpath(QFileInfo(startLanguageFile()).path()));
    QFile start(startLanguageFile());
    QVERIFY(start.open(QIODevice::WriteOnly));
    start.write("deDE\r\n");
    start.close();

    QCOMPARE(runAndReadTexts(), (QStringList{"Filter", "Alarm"}));
    QCOMPARE(clientSettings().value(QStringLiteral("UserInterface/Language")).toString(), QStringLiteral("Deutsch"));
    QCOMPARE(QFileInfo(startLanguageFile()).size(), 0);
}

QTEST_APPLESS_MAIN(tst_ClientLanguage)
#include "tst_ClientLanguage.moc"
