/*
 * Checks how installed translators, language folders, documentation files and the start-language
 * file behave, against a folder tree that initTestCase lays out once. place, makeFolder and
 * writeText fill the tree; install then selects a language there and returns the name reported as
 * in effect. The slots run in declaration order and share process-wide state: lookups answer for
 * the latest install, so slots that install nothing themselves lean on an earlier one. The two
 * slots that install with another root therefore stand last, after those that expect the sandbox
 * tree.
 */
#include "Foundation/QtBridge/GflShellFolders.h"
#include "Foundation/QtBridge/GflStartLanguage.h"
#include "Foundation/QtBridge/GflTranslate.h"
#include "Foundation/QtBridge/GflTranslators.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// Lays out translation trees from the .qm files built from translations/*.ts. Installed translators
// stay for the whole process, so the test that checks the installation order runs first.
class tst_GflTranslators : public QObject
{
    Q_OBJECT

private:
    // Order matters: where two files translate the same text, the one matched by the later pattern
    // is expected to win. Other_deDE.qm matches none of the three.
    const QStringList ClientPatterns{"Common*.qm", "GuiCommon*.qm", "Client*.qm"};

    QString m_common;
    // Ends in the application name and version that install() passes, so the two have to be
    // changed together.
    QString m_root;

    // Copies one fixture below m_root. QFile::copy does not overwrite, so a file left in the
    // sandbox by an earlier run makes this fail. A failed QVERIFY returns from this helper only:
    // the caller goes on, though the test is recorded as failed.
    void place(const QString& fixture, const QString& relative)
    {
        const QString target = m_root + QLatin1Char('/') + relative;
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        // TRANSLATION_FIXTURES has to be a string literal, since it is joined to "/" at compile
        // time.
        QVERIFY2(QFile::copy(QStringLiteral(TRANSLATION_FIXTURES "/") + fixture, target), qPrintable(fixture));
    }

    void makeFolder(const QString& relative) { QVERIFY(QDir().mkpath(m_root + QLatin1Char('/') + relative)); }

    // The file is opened without the Text flag, so CR and LF reach the disk exactly as given on
    // every platform; the start-language rows need that.
    void writeText(const QString& path, const QByteArray& bytes)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Lies beside the product tree under m_common, so it depends on the application name but not
    // on the version.
    QString startLanguagePath() const
    {
        return m_common + QStringLiteral("/Korvane Prefs Folder/TorvexStartLanguage/TorvexClient.txt");
    }

    // The last argument of gflInstallTranslators is an output, returned here. An empty
    // startLanguage stands for no start language; the fixed false selects the shared data folder
    // rather than the customised one.
    QString install(const QString& language, const QString& startLanguage = QString())
    {
        QString inEffect;
        gflInstallTranslators(QStringLiteral("TorvexClient"), QStringLiteral("10"), language, ClientPatterns, false,
                              startLanguage, inEffect);
        return inEffect;
    }

private slots:
    void initTestCase()
    {
        // With the variable unset this becomes "/common" at the file system's root, so the test
        // needs a sandbox path from its environment.
        m_common = qEnvironmentVariable("TORVEX_TEST_SANDBOX") + QStringLiteral("/common");
        QVERIFY(QDir().mkpath(m_common));
        // canonicalFilePath gives an empty string for a folder that does not exist, hence the
        // mkpath before it. Resolving links here keeps later path comparisons exact.
        m_common = QFileInfo(m_common).canonicalFilePath();
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_common));
        // Stops the setup before anything is copied if the data folder lookup did not follow the
        // environment variable; a failed initTestCase keeps the test slots from running.
        QCOMPARE(gflCommonAppDataFolder(), m_common);
        m_root = m_common + QStringLiteral("/Korvane/TorvexClient/10");

        place("Common_enUS.qm", "enUS/Strings/Common_enUS.qm");
        for (const char* file : {"Client_deDE.qm", "Common_deDE.qm", "GuiCommon_deDE.qm", "Other_deDE.qm", "qt_de.qm"})
            place(QLatin1String(file), QStringLiteral("deDE/Strings/") + QLatin1String(file));
        place("Common_frFR.qm", "frFR/Strings/Common_frFR.qm");
        // Two edge cases: xxXX has a Strings folder without files and still counts as a language
        // folder, while noStrings lacks Strings and does not.
        makeFolder("xxXX/Strings");
        makeFolder("noStrings/Docs");
        writeText(m_root + "/enUS/Docs/home.htm", "en");
        // Present in English only, so that a German lookup has to fall back.
        writeText(m_root + "/enUS/Docs/manual.pdf", "en");
        writeText(m_root + "/deDE/Docs/home.htm", "de");
    }

    void laterFilesWinAndOnlyMatchingFilesAreInstalled()
    {
        // Before any translation: the built-in English, written as American English whatever the
        // process's locale; then dates and sizes follow the language shown.
        const QDateTime december(QDate(2026, 12, 16), QTime(5, 33));
        QCOMPARE(gflShownLanguageFolder(), QStringLiteral("enUS"));
        QCOMPARE(gflInterfaceLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(gflShortDateTimeText(december), QStringLiteral("12/16/26 5:33 AM"));
        QCOMPARE(install(QStringLiteral("Deutsch")), QStringLiteral("Deutsch"));
        QCOMPARE(gflShownLanguageFolder(), QStringLiteral("deDE"));
        QCOMPARE(gflInterfaceLocale().name(), QStringLiteral("de_DE"));
        QCOMPARE(gflShortDateTimeText(december), QStringLiteral("16.12.26 05:33"));
        // Common_deDE.qm comes earlier in pattern order, so the GuiCommon text is the one
        // expected.
        QCOMPARE(gflTranslate("Order", "greeting"), QStringLiteral("Hallo (GuiCommon)"));
        QCOMPARE(gflTranslate("Order", "client only"), QStringLiteral("nur Client"));
        QCOMPARE(gflTranslate("QtOrder", "qt text"), QStringLiteral("Qt-Text"));
        // A text without an installed translation comes back as its source.
        QCOMPARE(gflTranslate("Order", "unrelated"), QStringLiteral("unrelated"));
    }

    // Needs the German translators installed by the slot before it. Both spellings of the line end
    // must lead to the same entry, whose result holds LF only.
    void translationFindsTextsWrittenWithCrLf()
    {
        QCOMPARE(gflTranslate("Lines", "first line\r\nsecond line"), QStringLiteral("erste Zeile\nzweite Zeile"));
        QCOMPARE(gflTranslate("Lines", "first line\nsecond line"), QStringLiteral("erste Zeile\nzweite Zeile"));
    }

    void availableLanguagesAndFolders()
    {
        install(QStringLiteral("English"));
        QStringList folders = gflAvailableLanguageFolders();
        // Sorting keeps the test independent of the order in which folders are listed.
        folders.sort();
        QCOMPARE(folders, (QStringList{"deDE", "enUS", "frFR", "xxXX"}));
        QStringList languages = gflAvailableLanguages();
        languages.sort();
        // frFR's own file names no language, so it is listed under its code; xxXX has no file.
        QCOMPARE(languages, (QStringList{"Deutsch", "English", "frFR"}));
    }

    // A name is matched against what the translation files call their language, not against folder
    // codes. "Deutsch" therefore leads to deDE, while "frFR" and "deutsch" match nothing and fall
    // back to enUS.
    void languageFoldersAndNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("named language") << "Deutsch" << "deDE";
        QTest::newRow("English") << "English" << "enUS";
        QTest::newRow("unknown name") << "Klingon" << "enUS";
        QTest::newRow("code of an unnamed folder cannot be mapped back") << "frFR" << "enUS";
        QTest::newRow("empty name matches the first file naming nothing") << "" << "frFR";
        QTest::newRow("exact case") << "deutsch" << "enUS";
    }

    void languageFoldersAndNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QCOMPARE(gflLanguageFolder(name), folder);
    }

    // The reverse direction treats an unnamed language differently from the list: frFR appears
    // there under its code, but asking for its name gives "English".
    void languageNames()
    {
        QCOMPARE(gflLanguageName(QStringLiteral("deDE")), QStringLiteral("Deutsch"));
        QCOMPARE(gflLanguageName(QStringLiteral("frFR")), QStringLiteral("English"));
        QCOMPARE(gflLanguageName(QStringLiteral("missing")), QStringLiteral("English"));
        QCOMPARE(gflStringsFolder(QStringLiteral("deDE")).absolutePath(), m_root + QStringLiteral("/deDE/Strings"));
    }

    // The returned name alone does not tell a caller that nothing matched; the list of available
    // languages does. Documents come from the English folder meanwhile.
    void unknownLanguageIsReportedBackUnchanged()
    {
        QCOMPARE(install(QStringLiteral("Klingon")), QStringLiteral("Klingon"));
        QVERIFY(!gflAvailableLanguages().contains(QStringLiteral("Klingon")));
        QCOMPARE(gflFindDocFile(QStringLiteral("home.htm")).absoluteFilePath(), m_root + QStringLiteral("/enUS/Docs/home.htm"));
    }

    void startLanguageTakesPrecedence()
    {
        // The start language is a folder code, the ordinary one a display name: "deDE" overrides
        // "English" and is reported as "Deutsch".
        QCOMPARE(install(QStringLiteral("English"), QStringLiteral("deDE")), QStringLiteral("Deutsch"));
        QCOMPARE(gflFindDocFile(QStringLiteral("home.htm")).absoluteFilePath(), m_root + QStringLiteral("/deDE/Docs/home.htm"));
        // A code without a folder, or whose folder has no Strings, is passed over in favour of the
        // ordinary language.
        QCOMPARE(install(QStringLiteral("English"), QStringLiteral("itIT")), QStringLiteral("English"));
        QCOMPARE(install(QStringLiteral("English"), QStringLiteral("noStrings")), QStringLiteral("English"));
    }

    void docFilesFallBackToEnglish()
    {
        install(QStringLiteral("Deutsch"));
        QCOMPARE(gflFindDocFile(QStringLiteral("home.htm")).absoluteFilePath(), m_root + QStringLiteral("/deDE/Docs/home.htm"));
        QCOMPARE(gflFindDocFile(QStringLiteral("manual.pdf")).absoluteFilePath(), m_root + QStringLiteral("/enUS/Docs/manual.pdf"));
        // A document found nowhere still yields its English path, so callers have to test exists()
        // themselves.
        QCOMPARE(gflFindDocFile(QStringLiteral("none.pdf")).absoluteFilePath(), m_root + QStringLiteral("/enUS/Docs/none.pdf"));
        // The shown language comes first, as the search order; with English shown, its folder is
        // listed once.
        QCOMPARE(gflDocumentationFolders(), (QStringList{m_root + "/deDE/Docs", m_root + "/enUS/Docs"}));
        install(QStringLiteral("English"));
        QCOMPARE(gflDocumentationFolders(), QStringList{m_root + "/enUS/Docs"});
    }

    void startLanguageFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("language");
        QTest::newRow("CR LF removed") << QByteArray("deDE\r\n") << "deDE";
        // Line ends are dropped wherever they stand, not just at the end: "de\nDE\r" gives "deDE".
        QTest::newRow("line ends anywhere") << QByteArray("de\nDE\r") << "deDE";
        QTest::newRow("blank kept") << QByteArray(" deDE") << " deDE";
        // Byte E9 is U+00E9 in Latin-1, which the expected value spells as the UTF-8 pair C3 A9.
        QTest::newRow("Latin-1") << QByteArray("d\xE9") << QString::fromUtf8("d\xC3\xA9");
        QTest::newRow("empty") << QByteArray() << "";
    }

    void startLanguageFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, language);
        writeText(startLanguagePath(), contents);
        QCOMPARE(gflReadStartLanguage(QStringLiteral("TorvexClient")), language);
        // One shot: the file is emptied once read.
        QCOMPARE(QFileInfo(startLanguagePath()).size(), qint64(0));
        QCOMPARE(gflReadStartLanguage(QStringLiteral("TorvexClient")), QString());
    }

    void missingStartLanguageFile()
    {
        QFile::remove(startLanguagePath());
        QCOMPARE(gflReadStartLanguage(QStringLiteral("TorvexClient")), QString());
        // Reading a missing file must not create it as a side effect of the emptying.
        QVERIFY(!QFileInfo::exists(startLanguagePath()));
    }

    // With customised set, the root moves to a folder next to the executable. No German is found
    // there, so documents resolve to enUS although "Deutsch" is still reported as in effect.
    void customisedBrandingReadsBesideTheProgram()
    {
        QString inEffect;
        gflInstallTranslators(QStringLiteral("TorvexClient"), QStringLiteral("10"), QStringLiteral("Deutsch"),
                              ClientPatterns, true, QString(), inEffect);
        QCOMPARE(inEffect, QStringLiteral("Deutsch"));
        QCOMPARE(gflFindDocFile(QStringLiteral("home.htm")).absoluteFilePath(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/Customization/Translations/enUS/Docs/home.htm"));
        QCOMPARE(gflAvailableLanguages(), QStringList{"English"});
    }

    void missingRootGivesTheDefaults()
    {
        QString inEffect;
        gflInstallTranslators(QStringLiteral("NoSuchApp"), QStringLiteral("1"), QStringLiteral("English"), ClientPatterns,
                              false, QString(), inEffect);
        QCOMPARE(inEffect, QStringLiteral("English"));
        QCOMPARE(gflAvailableLanguageFolders(), QStringList());
        QCOMPARE(gflAvailableLanguages(), QStringList{"English"});
        // The sandbox does know "Deutsch"; the fallback shows that the lookup follows the root of
        // the latest install.
        QCOMPARE(gflLanguageFolder(QStringLiteral("Deutsch")), QStringLiteral("enUS"));
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_GflTranslators)
#include "tst_GflTranslators.moc"
