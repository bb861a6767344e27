// Platform layer: counted start and stop, the system-information blocks, processes and sessions,
// and the clipboard and registry stand-ins that find nothing.
#include "FilesTestSupport.h"

#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Files/GFileTypeRegistry.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Platform/GClipboard.h"
#include "Foundation/Platform/GFileTypeImp.h"
#include "Foundation/Platform/GPlatformLayer.h"
#include "Foundation/Platform/GProcessInfo.h"
#include "Foundation/Platform/GRegistryKey.h"
#include "Foundation/Platform/GSessionInfo.h"
#include "Foundation/Platform/GSystemInfo.h"
#include "Foundation/Platform/PWinProcessInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>

namespace {

// True only with all five pointers set, so a single service left out of the start fails it.
// GSessionInfo is not among them: sessions() uses it without a platform start.
bool installed()
{
    return GSystemInfo::instance() && GProcessInfo::instance() && GClipboard::instance()
        && GPlatformEncodingFactory::instance() && fileTypeImplementation();
}

// Asks for all five to be null, which is stricter than !installed(): a layer taken down halfway
// satisfies neither function.
bool released()
{
    return !GSystemInfo::instance() && !GProcessInfo::instance() && !GClipboard::instance()
        && !GPlatformEncodingFactory::instance() && !fileTypeImplementation();
}

// The block's lines as "label\tvalue" without their line ends.
QStringList linesOf(const GString& text)
{
    // split() keeps empty parts. A block ending in "\t\n" therefore gives a line holding just the
    // tab and then an empty rest, which is why the expected label lists close with two empty
    // strings.
    return qt(text).split('\n');
}

QStringList labelsOf(const QStringList& lines)
{
    QStringList labels;
    // A line without a tab comes back whole, so "before" counts as its own label.
    for (const QString& line : lines)
        labels << line.section('\t', 0, 0);
    return labels;
}

} // namespace

// The tests share one process and one start count, so each must leave the count at 0 as it found
// it. The string tables stay up for the whole run, while the platform layer is started by each
// test that needs it.
class tst_GPlatformLayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanupTestCase() { m_started.reset(); }

    // Has to run before the other tests, and does as the first slot declared: it expects the
    // encoding factory from the string tables' set-up, which its own last stop removes. Later
    // tests get their factory from PlatformStarted.
    void startsAndStopsAreCounted()
    {
        // The string tables' set-up installed an encoding factory of its own; the platform stop
        // takes it down with the rest.
        QVERIFY(!GSystemInfo::instance() && !GProcessInfo::instance() && !GClipboard::instance());
        // A stop without a start leaves the count at 0 rather than -1 and touches nothing, so the
        // encoding factory is still there afterwards.
        GPlatformLayer::Terminate();
        QCOMPARE(GPlatformLayer::startCount(), 0);
        QVERIFY(!GSystemInfo::instance() && GPlatformEncodingFactory::instance());
        // Three starts followed by two stops leave a count of 1, so the services stay, and as the
        // same object rather than a rebuilt one. The third stop brings the count to 0 and releases
        // them.
        for (int i = 0; i < 3; ++i)
            QVERIFY(GPlatformLayer::Initialize());
        QVERIFY(installed());
        GSystemInfo* const first = GSystemInfo::instance();
        GPlatformLayer::Terminate();
        GPlatformLayer::Terminate();
        QVERIFY(installed());
        QCOMPARE(GSystemInfo::instance(), first);
        GPlatformLayer::Terminate();
        QVERIFY(released());
        QCOMPARE(GPlatformLayer::startCount(), 0);
    }

    void processorBlock()
    {
        // A failing QCOMPARE returns from the function at once; the guard's destructor still runs
        // the matching stop then.
        const PlatformStarted platform;
        // Text already in the string has to survive, as the block is appended to it.
        GString text("before\n");
        GSystemInfo::instance()->addProcessorInfo(text);
        const QStringList lines = linesOf(text);
        QCOMPARE(labelsOf(lines), QStringList({"before", "Num Processors:", "Processor Architecture:", "Processor Level:",
                                               "Processor Revision:", "", ""}));
        QVERIFY(qt(text).endsWith("\t\n"));
        // The machine's processors, as the system reports them: a process held to fewer (taskset, a
        // container's share) still reports them all, where QThread::idealThreadCount() would not.
        QCOMPARE(lines[1], QString("Num Processors:\t%1").arg(std::thread::hardware_concurrency()));
#ifdef Q_OS_WIN
        // A number, two spaces and a name in brackets, as in "9  (x64)". The exact text is
        // compared only on x86_64; other machines are held to the pattern alone.
        QVERIFY2(QRegularExpression("^Processor Architecture:\t\\d+  \\(.+\\)$").match(lines[2]).hasMatch(),
                 qPrintable(lines[2]));
        if (QSysInfo::currentCpuArchitecture() == "x86_64")
            QCOMPARE(lines[2], QString("Processor Architecture:\t9  (x64)"));
#else
        // The machine's own name for its architecture, not a Windows number.
        QVERIFY2(QRegularExpression("^Processor Architecture:\t[a-z0-9_]+$").match(lines[2]).hasMatch(),
                 qPrintable(lines[2]));
        if (QSysInfo::currentCpuArchitecture() == "x86_64")
            QCOMPARE(lines[2], QString("Processor Architecture:\tx86_64"));
#endif
    }

    void operatingSystemAndMemoryBlocks()
    {
        const PlatformStarted platform;
        GString os;
        GSystemInfo::instance()->addOSInfo(os);
#ifdef Q_OS_WIN
        QCOMPARE(labelsOf(linesOf(os)), QStringList({"Windows Major Version:", "Windows Minor Version:", "Build number:",
                                                     "Platform ID:", "OS Description:", "", ""}));
#else
        // Only the lines of the system the program runs on.
        QCOMPARE(labelsOf(linesOf(os)), QStringList({"Operating System:", "Kernel:", "OS Description:", "", ""}));
        QCOMPARE(linesOf(os)[0], QString("Operating System:\t") + QSysInfo::prettyProductName());
#endif
        // Looked up by label because the line's position differs: index 4 on Windows, 2 elsewhere.
        QVERIFY(linesOf(os)[labelsOf(linesOf(os)).indexOf("OS Description:")].contains(QSysInfo::kernelVersion()));
        GString memory;
        GSystemInfo::instance()->addMemoryInfo(memory);
        const QStringList lines = linesOf(memory);
#ifdef Q_OS_WIN
        const QString pageFile = "pagefile";
#else
        const QString pageFile = "swap";
#endif
        QCOMPARE(labelsOf(lines),
                 QStringList({"Memory Total physical:", "Memory Available physical:", "Memory Total " + pageFile + ":",
                              "Memory Available " + pageFile + ":", "Memory Total virtual:", "Memory Available virtual:",
                              "", ""}));
        // Only the first six lines carry values, each a bare number without a unit; the two after
        // them are the block's empty end.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(QRegularExpression("^[^\t]+\t\\d+$").match(lines[i]).hasMatch(), qPrintable(lines[i]));
        // toULongLong() gives 0 for text it can't convert, so the check for more than 0 covers
        // that case too.
        const quint64 total = lines[0].section('\t', 1).toULongLong();
        QVERIFY(total > 0);
        QCOMPARE(GProcessInfo::instance()->totalPhysicalMemory(), total);
        // Free memory changes from one call to the next, so it is only held to an upper bound,
        // while the total has to match exactly.
        QVERIFY(GProcessInfo::instance()->availableMemory() <= total);
    }

    void libraries()
    {
        const PlatformStarted platform;
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("system")));
        QVERIFY(QDir().mkpath(dir.filePath("own")));
        QVERIFY(writeFile(dir.filePath("own/plugin.so"), ""));
        QVERIFY(writeFile(dir.filePath("system/shared.so"), ""));
        // Both variables are set before clearSpecialFolders(), so that the lookups below work with
        // the temporary folders. The "windows" folder is named but not created.
        qputenv("TORVEX_SYSTEM_FOLDER", QFile::encodeName(dir.filePath("system")));
        qputenv("TORVEX_WINDOWS_FOLDER", QFile::encodeName(dir.filePath("windows")));
        GFileUtils::clearSpecialFolders();
        GSystemInfo& info = *GSystemInfo::instance();
        // The bare name gets its ".so" from findLibrary(). The folder passed in is tried, and
        // "shared", which is not there, is found in the system folder; a name in neither gives an
        // empty path.
        QCOMPARE(nativeOf(info.findLibrary(pathOf(dir.filePath("own")), GString("plugin"))), dir.filePath("own/plugin.so"));
        QCOMPARE(nativeOf(info.findLibrary(pathOf(dir.filePath("own")), GString("shared"))), dir.filePath("system/shared.so"));
        QVERIFY(info.findLibrary(pathOf(dir.filePath("own")), GString("nowhere")).isEmpty());
        QVERIFY(info.fileVersionText(pathOf(QCoreApplication::applicationFilePath())).isEmpty());
        GFileUtils::clearSpecialFolders();
    }

    void processes()
    {
        const PlatformStarted platform;
        GProcessInfo& info = *GProcessInfo::instance();
        QCOMPARE(info.currentProcessId(), int(QCoreApplication::applicationPid()));
        QVERIFY(info.isProcessRunning(info.currentProcessId()));
        const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // The program's own process belongs to the current user, so it must turn up in the full
        // list and in the narrowed one.
        for (bool userOnly : {false, true}) {
            GTable<GString> names;
            names.Append(GString("stale"));
            info.processNames(names, userOnly);
            bool found = false;
            for (int i = 0; i < names.count(); ++i)
                found = found || qt(names[i]) == ownName;
            QVERIFY(found);
            GTable<int> ids;
            // A marker no real process id can equal. Its absence afterwards shows that the table's
            // old contents are dropped, not added to.
            ids.Append(-5);
            info.processIdsByName(gs(ownName), ids, userOnly);
            QVERIFY(ids.Find(info.currentProcessId()) >= 0);
            QVERIFY(ids.Find(-5) < 0);
        }

        QProcess child;
        // Thirty seconds keeps the child alive well past the lookup; it is then killed, so the
        // test doesn't wait for it.
        child.start("/bin/sleep", {"30"});
        QVERIFY(child.waitForStarted());
        GTable<int> children;
        info.childProcessIds(info.currentProcessId(), children);
        QVERIFY(children.Find(int(child.processId())) >= 0);
        child.kill();
        child.waitForFinished();
        QVERIFY(!info.isProcessRunning(int(child.processId())));
        // executablePath() is reached through the derived class. The cast is unchecked and relies
        // on the platform start having installed a PWinProcessInfo.
        QCOMPARE(nativeOf(static_cast<PWinProcessInfo&>(info).executablePath()), QCoreApplication::applicationFilePath());
    }

    void sessions()
    {
        GSessionInfo& session = *GSessionInfo::instance();
        QCOMPARE(GSessionInfo::instance(), &session);
        GTable<int> ids;
        // Another marker: ids[0] must be -1 afterwards, so the 77 does not stay in front.
        ids.Append(77);
        session.sessionIds(ids);
        QVERIFY(ids.count() >= 1);
        QCOMPARE(ids[0], -1);
        // A negative session id skips the check. Otherwise the id must sit after index 0, which is
        // taken by -1, the value whose prefix is "Global\".
        if (session.sessionId() >= 0)
            QVERIFY(ids.Find(session.sessionId()) > 0);
        QCOMPARE(qt(session.objectNamePrefix(-1)), QString("Global\\"));
        QCOMPARE(qt(session.objectNamePrefix(2)), QString("Session\\2\\"));
    }

    void clipboardAndRegistryFindNothing()
    {
        const PlatformStarted platform;
        GClipboard& clipboard = *GClipboard::instance();
        // A failed getText() must leave its output alone, so the string starts with something
        // recognisable. The extension description below follows the same rule.
        GString text("kept");
        QVERIFY(!clipboard.setText(GString("a\nb")));
        QVERIFY(!clipboard.setBytes(GBuffer("bytes")));
        QCOMPARE(clipboard.textLength(), 0);
        QVERIFY(!clipboard.getText(text));
        QCOMPARE(qt(text), QString("kept"));

        GString description("unchanged");
        QVERIFY(!fileTypeImplementation()->descriptionOfExtension(GString("txt"), description));
        QCOMPARE(qt(description), QString("unchanged"));

        GRegistryKey key;
        // open() reports through isOpen() and status() here, not by a return value.
        key.open(GRegistryKey::ClassesRoot, GString(".txt"), GRegistryKey::KeyRead);
        QVERIFY(!key.isOpen());
        QCOMPARE(key.status(), 2);
        // Unlike the clipboard, a failed readString() empties its output.
        GString value("old");
        std::uint32_t type = 0;
        QVERIFY(!key.readString(GString(), value, 100, type));
        QVERIFY(value.isEmpty());
        // Closing a key that did not open is allowed and still moves the status to Closed.
        key.close();
        QCOMPARE(key.status(), GRegistryKey::Closed);
    }

private:
    // One platform start for the scope.
    struct PlatformStarted
    {
        // Pairs with the stop in the destructor. A start left over would keep the services
        // installed and the count above 0 for the tests that follow.
        PlatformStarted() { GPlatformLayer::Initialize(); }
        ~PlatformStarted() { GPlatformLayer::Terminate(); }
    };

    std::unique_ptr<StringTablesStarted> m_started;
};

// Creates a QCoreApplication without a GUI, which the calls for the program's path need.
QTEST_GUILESS_MAIN(tst_GPlatformLayer)
#include "tst_GPlatformLayer.moc"
