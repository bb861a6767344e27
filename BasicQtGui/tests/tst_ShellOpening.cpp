// Opening documents and links with the desktop's programs, seen through a recording opener: what
// would be handed to the shell, and what is refused because it would run as a program.
#include "BasicQtGui/Shell/ProgramFiles.h"
#include "BasicQtGui/Shell/ShellOpener.h"
#include "BasicQtGui/Shell/ShellOpening.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

class RecordingOpener : public ShellOpener
{
public:
    bool open(QWidget*, const QString& target) override
    {
        targets << target;
        return true;
    }

    QStringList targets;
};

const QRegularExpression kRefusal(QStringLiteral("^Not opening .* with the shell: "));

} // namespace

class tst_ShellOpening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openFile_data();
    void openFile();
    void openUrl_data();
    void openUrl();
    void programFilesOnPosix_data();
    void programFilesOnPosix();
    void programFilesOnWindows_data();
    void programFilesOnWindows();
    void installingPutsThePreviousOpenerBack();

private:
    QString path(const QString& name) const { return m_root + QLatin1Char('/') + name; }
    QString native(const QString& name) const { return QDir::toNativeSeparators(path(name)); }
    void makeFile(const QString& name, QFileDevice::Permissions permissions);

    QTemporaryDir m_folder;
    QString m_root; // the folder's canonical path, as targets name it
    RecordingOpener m_opener;
    ShellOpener* m_previous = nullptr;
};

void tst_ShellOpening::makeFile(const QString& name, QFileDevice::Permissions permissions)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("content");
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

void tst_ShellOpening::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_root = QDir(m_folder.path()).canonicalPath();
    const auto readWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    makeFile(QStringLiteral("manual.pdf"), readWrite);
    makeFile(QStringLiteral("tool"), readWrite | QFileDevice::ExeOwner);
    makeFile(QStringLiteral("group-tool"), readWrite | QFileDevice::ExeGroup);
    makeFile(QStringLiteral("launcher.desktop"), readWrite);
    makeFile(QStringLiteral("Setup.EXE"), readWrite);
    QVERIFY(QDir(m_root).mkdir(QStringLiteral("folder")));
    QVERIFY(QDir(m_root).mkdir(QStringLiteral("folder.exe")));
}

void tst_ShellOpening::init()
{
    m_opener.targets.clear();
    m_previous = ShellOpener::install(&m_opener);
    // A refusal writes exactly the one warning the test expects; any other warning fails it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_ShellOpening::cleanup()
{
    ShellOpener::install(m_previous);
}

void tst_ShellOpening::openFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // the native path handed on; empty: nothing
    QTest::addColumn<bool>("refused");

    QTest::newRow("document") << "manual.pdf" << "manual.pdf" << false;
    QTest::newRow("canonical path") << "folder/../manual.pdf" << "manual.pdf" << false;
    QTest::newRow("folder") << "folder" << "folder" << false;
    QTest::newRow("missing file") << "missing.pdf" << "" << false;
    QTest::newRow("executable file") << "tool" << "" << true;
    QTest::newRow("desktop launcher") << "launcher.desktop" << "" << true;
}

void tst_ShellOpening::openFile()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, refused);
    if (refused)
        QTest::ignoreMessage(QtWarningMsg, kRefusal);

    QCOMPARE(openFileWithShell(nullptr, QFileInfo(path(name))), !expected.isEmpty());

    QCOMPARE(m_opener.targets, expected.isEmpty() ? QStringList() : QStringList { native(expected) });
}

void tst_ShellOpening::openUrl_data()
{
    QTest::addColumn<QUrl>("link");
    QTest::addColumn<QString>("expected"); // what is handed on; empty: nothing
    QTest::addColumn<bool>("refused");

    const QString folder = m_root;
    QTest::newRow("web page") << QUrl("https://example.com/help?topic=a b") << "https://example.com/help?topic=a b" << false;
    QTest::newRow("plain http") << QUrl("http://example.com/") << "http://example.com/" << false;
    QTest::newRow("mail") << QUrl("mailto:support@example.com") << "mailto:support@example.com" << false;
    QTest::newRow("file link to a file") << QUrl::fromLocalFile(folder + "/manual.pdf")
                                          << QDir::toNativeSeparators(folder + "/manual.pdf") << false;
    QTest::newRow("file link to a folder") << QUrl::fromLocalFile(folder + "/folder")
                                            << QDir::toNativeSeparators(folder + "/folder") << false;
    QTest::newRow("file link to a missing file") << QUrl::fromLocalFile(folder + "/missing.pdf")
                                                  << QUrl::fromLocalFile(folder + "/missing.pdf").toString() << false;
    QTest::newRow("empty link") << QUrl() << "" << false;
    QTest::newRow("file link to an executable") << QUrl::fromLocalFile(folder + "/tool") << "" << true;
    QTest::newRow("file link to a launcher") << QUrl::fromLocalFile(folder + "/launcher.desktop") << "" << true;
    QTest::newRow("script link") << QUrl("javascript:alert(1)") << "" << true;
    QTest::newRow("other scheme") << QUrl("ftp://example.com/setup") << "" << true;
    QTest::newRow("no scheme") << QUrl("www.example.com") << "" << true;
}

void tst_ShellOpening::openUrl()
{
    QFETCH(QUrl, link);
    QFETCH(QString, expected);
    QFETCH(bool, refused);
    if (refused)
        QTest::ignoreMessage(QtWarningMsg, kRefusal);

    // True exactly when something was handed on (and the opener took it).
    QCOMPARE(openUrlWithShell(nullptr, link), !expected.isEmpty());

    QCOMPARE(m_opener.targets, expected.isEmpty() ? QStringList() : QStringList { expected });
}

void tst_ShellOpening::programFilesOnPosix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("program");

    QTest::newRow("document") << "manual.pdf" << false;
    QTest::newRow("owner may execute") << "tool" << true;
    QTest::newRow("group may execute") << "group-tool" << true;
    QTest::newRow("launcher") << "launcher.desktop" << true;
    QTest::newRow("missing launcher") << "gone.DESKTOP" << true;
    QTest::newRow("missing document") << "gone.pdf" << false;
    QTest::newRow("folder") << "folder" << false;
}

void tst_ShellOpening::programFilesOnPosix()
{
    QFETCH(QString, name);
    QFETCH(bool, program);
    QCOMPARE(isProgramFileOnPosix(QFileInfo(path(name))), program);
}

void tst_ShellOpening::programFilesOnWindows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("program");

    QTest::newRow("document") << "manual.pdf" << false;
    QTest::newRow("upper-case exe") << "Setup.EXE" << true;
    QTest::newRow("folder named like a program") << "folder.exe" << false;
    QTest::newRow("file with an execute bit") << "tool" << false;
    for (const char* suffix : { "exe", "bat", "cmd", "com", "scr", "ps1", "vbs", "js", "msi", "lnk" })
        QTest::addRow("missing .%s", suffix) << QStringLiteral("gone.") + QLatin1String(suffix) << true;
    QTest::newRow("suffix only inside the name") << "exe.txt" << false;
}

void tst_ShellOpening::programFilesOnWindows()
{
    QFETCH(QString, name);
    QFETCH(bool, program);
    QCOMPARE(isProgramFileOnWindows(QFileInfo(path(name))), program);
}

void tst_ShellOpening::installingPutsThePreviousOpenerBack()
{
    RecordingOpener second;
    QCOMPARE(ShellOpener::install(&second), &m_opener);
    QCOMPARE(&ShellOpener::current(), &second);
    QCOMPARE(ShellOpener::install(nullptr), &second);
    QCOMPARE(&ShellOpener::current(), &systemShellOpener());
    ShellOpener::install(&m_opener);
}

QTEST_GUILESS_MAIN(tst_ShellOpening)
#include "tst_ShellOpening.moc"
