/*
 * Checks the functions between the Foundation code and Qt: decoding text of unknown encoding,
 * cleaning file names, passing on reports of file operations, finding folders, explaining failed
 * writes, locking, flushing and renaming. The file tests build the state they need in a fresh
 * temporary folder, by permissions, by a second process that holds a lock or by a limit on file
 * sizes. Where the user or the machine cannot produce that state, they skip instead of failing.
 * State that would hinder the clean-up is undone before the checks, because a failed check leaves
 * the function at once.
 */
#include "Foundation/QtBridge/GflConversions.h"
#include "Foundation/QtBridge/GflFileNames.h"
#include "Foundation/QtBridge/GflFileOperationReports.h"
#include "Foundation/QtBridge/GflFileWrites.h"
#include "Foundation/QtBridge/GflRunLock.h"
#include "Foundation/QtBridge/GflShellFolders.h"
#include "Foundation/QtBridge/GflTextDecoding.h"
#include "Foundation/TestSupport/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// One report as a listener got it. The listener's key is stored with it, so that one shared list
// shows both who heard a report and in which order.
struct Heard
{
    quint32 listener;
    int level;
    QString message;
    QString operation;
};

// Appends to a list it shares with other listeners and can remove a listener from inside a
// dispatch. It holds the list by reference, so the list has to outlive it.
class Listener : public GflFileOperationListener
{
public:
    Listener(quint32 key, QList<Heard>& heard) : m_key(key), m_heard(heard) {}

    void reportFileOperation(int level, const QString& message, const QString& operation) override
    {
        m_heard.append({m_key, level, message, operation});
        if (removeDuringDispatch)
            gflRemoveFileOperationListener(removeDuringDispatch);
    }

    // Key of the listener to remove at each report heard; 0 removes none. It stays set until the
    // test resets it.
    quint32 removeDuringDispatch = 0;

private:
    quint32 m_key;
    QList<Heard>& m_heard;
};

} // namespace

class tst_GflBridge : public QObject
{
    Q_OBJECT

private slots:
    void decodeText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The length is given because the text holds a zero byte, at which a plain literal would
        // end.
        QTest::newRow("UTF-16 little endian") << QByteArray("\xFF\xFE\x41\x00", 4) << "A";
        QTest::newRow("UTF-16 big endian") << QByteArray("\xFE\xFF\x00\x41\x00\x42", 6) << "AB";
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF\x41") << "A";
        QTest::newRow("UTF-8 without mark") << QByteArray("caf\xC3\xA9") << QString::fromUtf8("caf\xC3\xA9");
        // E9 opens a sequence of three bytes in UTF-8, and "s" cannot continue it. The whole text
        // is then read as 1252, where E9 is é.
        QTest::newRow("Latin text falls back to 1252") << QByteArray("caf\xE9s") << QString::fromUtf8("caf\xC3\xA9s");
        // 80, 93 and 94 are the euro sign and curly quotes in 1252 but control characters in
        // Latin-1. The C3 at the end is kept as a letter, since the text has already failed as
        // UTF-8.
        QTest::newRow("1252 punctuation") << QByteArray("\x80 \x93q\x94 \xE9\x20\xC3") << QString::fromUtf8("\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC3\xA9 \xC3\x83");
        // The same E9 at the very end counts as a sequence cut short, not as a fault: the text
        // stays UTF-8 and the byte is dropped.
        QTest::newRow("incomplete tail is dropped") << QByteArray("caf\xE9") << "caf";
        QTest::newRow("empty") << QByteArray() << "";
    }

    void decodeText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(gflDecodeText(bytes), text);
    }

    void encodingTests()
    {
        QVERIFY(gflHasUtf16ByteOrderMark(QByteArray("\xFF\xFE")));
        QVERIFY(gflHasUtf16ByteOrderMark(QByteArray("\xFE\xFF\x00")));
        QVERIFY(!gflHasUtf16ByteOrderMark(QByteArray("\xFF")));
        QVERIFY(gflIsValidUtf8(QByteArray("caf\xC3\xA9")));
        // Agrees with the dropped tail in decodeText: a sequence cut short at the end is still
        // valid, and only the "s" in the next line makes it a fault.
        QVERIFY(gflIsValidUtf8(QByteArray("caf\xE9")));
        QVERIFY(!gflIsValidUtf8(QByteArray("caf\xE9s")));
        // An unknown codec name gives false even for plain ASCII, so the caller need not check the
        // name first.
        QVERIFY(!gflDecodesWithoutError("NoSuchCodec", QByteArray("abc")));
        QVERIFY(gflDecodesWithoutError("ISO-8859-1", QByteArray("caf\xE9s")));
    }

    void otherAnsiCodePage()
    {
        // C0 never occurs in UTF-8, so the bytes reach the code page. In 1251 they are the
        // Cyrillic letters А and б, in 1252 À and á; the latter result is taken as a missing
        // converter.
        qputenv("TORVEX_ANSI_CODEPAGE", "1251");
        const QString decoded = gflDecodeText(QByteArray("\xC0\xE1"));
        // Unset before the checks, as QSKIP and a failed QCOMPARE return from the function and
        // would leave the variable to the tests that follow.
        qunsetenv("TORVEX_ANSI_CODEPAGE");
        if (decoded == QString::fromUtf8("\xC3\x80\xC3\xA1"))
            QSKIP("Qt has no converter for code page 1251 here");
        QCOMPARE(decoded, QString::fromUtf8("\xD0\x90\xD0\xB1"));
    }

    void sanitizeFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        // The colon stays while * and ? become an underscore each. Colons are the task of
        // gflReplaceColons.
        QTest::newRow("wildcards") << "a:b*c?.txt" << "a:b_c_.txt";
        QTest::newRow("tab") << "a\tb" << "a_b";
        QTest::newRow("control and delete") << QString("a") + QChar(1) + QChar(31) + QChar(127) << "a___";
        QTest::newRow("forbidden characters") << "<\"x\"|>" << "__x___";
        QTest::newRow("replacement characters") << QString("x") + QChar(0xFFFD) + QChar(0xFFFC) << "x__";
        // Slash, backslash and colon all stay, so a whole path can be passed and keeps its
        // folders.
        QTest::newRow("separators stay") << "dir/sub\\f:x" << "dir/sub\\f:x";
        // An e followed by a combining accent becomes the single character é, so that both
        // spellings give one file name.
        QTest::newRow("composed") << QString::fromUtf8("e\xCC\x81") << QString::fromUtf8("\xC3\xA9");
    }

    void sanitizeFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QCOMPARE(gflSanitizeFileName(name), clean);
    }

    void replaceColons() { QCOMPARE(gflReplaceColons(QStringLiteral("C:a:b")), QStringLiteral("C_a_b")); }

    void conversions()
    {
        QCOMPARE(gflLatin1ToQString(QByteArray("caf\xE9")), QString::fromUtf8("caf\xC3\xA9"));
        QCOMPARE(gflToLatin1(QString::fromUtf8("caf\xC3\xA9")), QByteArray("caf\xE9"));
        QCOMPARE(gflToUtf8(QString::fromUtf8("caf\xC3\xA9")), QByteArray("caf\xC3\xA9"));
        // A zero inside the text must not cut it short: three characters give three bytes.
        QCOMPARE(gflToUtf8(QString("a") + QChar(0) + QString("b")), QByteArray("a\0b", 3));
    }

    void reportsReachListenersInKeyOrder()
    {
        // Reported while nobody is registered: it must do no harm, and it is not kept for
        // listeners added later, as the count below shows.
        gflReportFileError(QStringLiteral("nobody listens"), QStringLiteral("FileHandler::copy"));
        QList<Heard> heard;
        Listener second(7, heard);
        Listener first(2, heard);
        // Key 7 is added before key 2, so the order heard can only come from the keys.
        gflAddFileOperationListener(7, &second);
        gflAddFileOperationListener(2, &first);
        // A listener removed during a dispatch still hears that dispatch.
        first.removeDuringDispatch = 7;
        gflReportFileError(QStringLiteral("e"), QStringLiteral("FileHandler::copy"));
        first.removeDuringDispatch = 0;
        gflReportFileWarning(QStringLiteral("w"), QStringLiteral("FileHandler::remove"));
        gflReportFileInfo(QStringLiteral("i"), QStringLiteral("FileHandler::rename"));
        // The listener is a local object, so it has to be removed before the function ends. Key 7
        // already went during the first dispatch.
        gflRemoveFileOperationListener(2);

        // The error reaches both listeners, the warning and the information only key 2: 2 + 1 + 1
        // = 4.
        QCOMPARE(heard.size(), 4);
        QCOMPARE(heard.at(0).listener, 2u);
        QCOMPARE(heard.at(1).listener, 7u);
        QCOMPARE(heard.at(1).level, -2);
        QCOMPARE(heard.at(1).message, QStringLiteral("e"));
        QCOMPARE(heard.at(1).operation, QStringLiteral("FileHandler::copy"));
        QCOMPARE(heard.at(2).level, -1);
        QCOMPARE(heard.at(2).listener, 2u);
        QCOMPARE(heard.at(3).level, 3);
        QCOMPARE(heard.at(3).operation, QStringLiteral("FileHandler::rename"));
    }

    void shellFolders()
    {
        const QString sandbox = qEnvironmentVariable("TORVEX_TEST_SANDBOX");
        const QString shared = sandbox + QStringLiteral("/shared");
        QVERIFY(QDir().mkpath(shared));
        // The list holds a missing folder, a relative path and an existing folder. The first two
        // are passed over and the third is the answer.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(sandbox + "/missing:relative/dir:" + shared));
        QCOMPARE(gflCommonAppDataFolder(), shared);
        // With no usable folder in the list, the user's own data folder stands in.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(sandbox + "/missing"));
        QCOMPARE(gflCommonAppDataFolder(), gflAppDataFolder());
        QCOMPARE(gflAppDataFolder(), sandbox + QStringLiteral("/data"));
        QCOMPARE(gflDocumentsFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // The slash at the end is dropped, so callers can append "/name" without doubling it.
        qputenv("TORVEX_PROGRAM_FILES", QFile::encodeName(sandbox + "/programs/"));
        QCOMPARE(gflProgramFilesFolder(), sandbox + QStringLiteral("/programs"));
        qunsetenv("TORVEX_PROGRAM_FILES");
        // Without the variable the answer depends on the machine, so only its presence is checked.
        QVERIFY(!gflProgramFilesFolder().isEmpty());
    }

    void installedPrefix_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("installed") << "/opt/torvex/bin/TorvexClient" << "/opt/torvex";
        QTest::newRow("system") << "/usr/bin/TorvexClient" << "/usr";
        // The path is cleaned before its folder is judged: "/opt/torvex/./bin//TorvexClient"
        // becomes "/opt/torvex/bin/TorvexClient", and the folder above bin is the prefix.
        QTest::newRow("folder path cleaned") << "/opt/torvex/./bin//TorvexClient" << "/opt/torvex";
        QTest::newRow("build tree") << "/work/build/Client/TorvexClient" << "";
        QTest::newRow("pack installer's folder") << "/opt/torvex/Korvane/Kitwrangler/Kitwrangler" << "";
        QTest::newRow("folder only ends in bin") << "/opt/torvex/sbin/TorvexClient" << "";
        // A relative path gives no prefix even though its folder is named bin.
        QTest::newRow("relative") << "bin/TorvexClient" << "";
        QTest::newRow("unknown") << "" << "";
    }

    void installedPrefix()
    {
        QFETCH(QString, program);
        QFETCH(QString, prefix);
        QCOMPARE(gflInstalledPrefix(program), prefix);
    }

    // Judged from the nearest folder on the way that exists, so that a folder that could not be made
    // is told by why; only a folder that could have been made is told as missing.
    void writeFailureCause_data()
    {
        QTest::addColumn<QString>("path");     // below a fresh folder holding "file.txt" and "readonly/"
        QTest::addColumn<qint64>("wanted");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("folder");   // the folder the cause names, below the fresh folder
        // The largest value the type holds, so the rows for a full disk do not depend on the free
        // space of the machine.
        const qint64 moreThanAnyDisk = std::numeric_limits<qint64>::max();
        QTest::newRow("the folder is there") << "x.bin" << qint64(1) << int(GflWriteFailureCause::Unknown) << "";
        QTest::newRow("more than the disk holds") << "x.bin" << moreThanAnyDisk << int(GflWriteFailureCause::NoSpace)
                                                  << "";
        // Lack of space goes before the missing folder, and the folder named is the one that
        // exists, since making "gone" would not help.
        QTest::newRow("a missing folder on a full disk")
            << "gone/x.bin" << moreThanAnyDisk << int(GflWriteFailureCause::NoSpace) << "";
        // The cause names the whole folder the file was to go into, not just the first missing
        // part of it.
        QTest::newRow("missing folders") << "gone/deeper/x.bin" << qint64(1) << int(GflWriteFailureCause::FolderMissing)
                                         << "gone/deeper";
        QTest::newRow("a file on the way") << "file.txt/gone/x.bin" << qint64(1)
                                           << int(GflWriteFailureCause::NotAFolder) << "file.txt";
        QTest::newRow("a read-only folder on the way") << "readonly/gone/x.bin" << qint64(1)
                                                       << int(GflWriteFailureCause::FolderNotWritable) << "readonly";
    }

    void writeFailureCause()
    {
        QFETCH(QString, path);
        QFETCH(qint64, wanted);
        QFETCH(int, kind);
        QFETCH(QString, folder);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        QFile file(base.filePath(QStringLiteral("file.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString readOnly = base.filePath(QStringLiteral("readonly"));
        QVERIFY(QDir().mkdir(readOnly));
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
        // The superuser may write in spite of the permissions, so the system is asked instead of
        // relying on the mode set above.
        const bool writesAnyway = QFileInfo(readOnly).isWritable();
        const GflWriteFailureCause cause = gflWriteFailureCause(base.filePath(path), wanted);
        // Write permission is given back before the first check that can leave the function, so
        // the temporary folder is removed as usual.
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (kind == GflWriteFailureCause::FolderNotWritable && writesAnyway)
            QSKIP("This user writes into read-only folders.");
        QCOMPARE(int(cause.kind), kind);
        // An empty folder in a row stands for the fresh folder itself; cleanPath takes off a slash
        // left at the end.
        QCOMPARE(cause.folder, QDir::cleanPath(base.filePath(folder)));
    }

    // A file tree the system makes up tells no size: a write refused there is not told as a full disk.
    void aTreeWithoutSizeIsNotAFullDisk()
    {
        const QStorageInfo storage(QStringLiteral("/proc"));
        if (!storage.isValid() || storage.bytesTotal() != 0)
            QSKIP("No file tree without a size here.");
        // The 10 bytes wanted are more than the 0 a tree without a size has free, so comparing the
        // two alone would give NoSpace.
        QVERIFY(gflWriteFailureCause(QStringLiteral("/proc/report.txt"), 10).kind != GflWriteFailureCause::NoSpace);
    }

    void runLockTellsLiveHoldersFromEndedOnes_data()
    {
        QTest::addColumn<bool>("runFile");
        QTest::newRow("a lock file") << false;
        QTest::newRow("a run lock file") << true;
    }

    // A held lock is busy for any other holder, of this process or another; one whose holder ended,
    // killed too, is taken, and taking it writes no data, so a full disk does not keep it.
    void runLockTellsLiveHoldersFromEndedOnes()
    {
        QFETCH(bool, runFile);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString path = base.filePath(QStringLiteral("run.lock"));
        // tryLockFile fails on a missing file, so the file is made first. A run lock file is made
        // by the lock itself.
        if (!runFile) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const auto tryLock = [&](GflRunLock& lock) {
            return runFile ? lock.tryLockRunFile(path) : lock.tryLockFile(path);
        };
        {
            GflRunLock first;
            // Both locks belong to this process. Classic fcntl locks do not conflict within one
            // process, so this pair checks something the other process further down cannot.
            GflRunLock second;
            QCOMPARE(tryLock(first), GflRunLock::Result::Taken);
            QCOMPARE(tryLock(second), GflRunLock::Result::Busy);
            QVERIFY(!second.isLocked());
            first.unlock();
            // A run lock file goes with its lock, and comes again with the next.
            QCOMPARE(QFileInfo::exists(path), !runFile);
            QCOMPARE(tryLock(second), GflRunLock::Result::Taken);
            QVERIFY(QFileInfo::exists(path));
        }
        // The run lock file went with the second lock at the end of the block, so it is made
        // again, with no lock on it.
        if (runFile)
            QVERIFY(QFile(path).open(QIODevice::WriteOnly)); // left by a run that was killed
        // Another process holds it, as the lock itself does (flock(1) for a lock file, a write lock on
        // the file open for writing for a run lock file), and is killed.
        QProcess holder;
        if (runFile) {
            holder.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                    QStringLiteral("import fcntl, sys, time\n"
                                   "f = open(sys.argv[1], 'r+')\n"
                                   "fcntl.lockf(f, fcntl.LOCK_EX)\n"
                                   "print('held', flush=True)\n"
                                   "time.sleep(60)\n"),
                    path});
        } else {
            // The last exec replaces the shell with sleep, so the kill hits the process that has
            // descriptor 9 open. A separate sleep would inherit the descriptor and keep the lock
            // after the shell's death.
            holder.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("exec 9<\"$1\" && flock -x 9 && echo held && exec sleep 60"),
                    QStringLiteral("sh"), path});
        }
        // The word "held" is printed only once the lock is taken, so output means the lock can be
        // tested. A missing command prints nothing here and leads to the skip.
        if (!holder.waitForReadyRead(10000))
            QSKIP("No command here holds a lock for the test.");
        GflRunLock lock;
        QTRY_COMPARE(tryLock(lock), GflRunLock::Result::Busy);
        // On Unix this is SIGKILL, so the holder cannot tidy up; the system drops its lock when
        // the process ends. The wait makes sure it has ended before the lock is tried.
        holder.kill();
        holder.waitForFinished();
        // With a limit of 0 bytes no file can grow, which stands for the full disk. It holds until
        // the function ends.
        const FoundationTest::FileSizeLimit full(0);
        QCOMPARE(tryLock(lock), GflRunLock::Result::Taken);
        if (!runFile && full.active()) {
            // Where QLockFile has to write its file, which a full disk refuses.
            QVERIFY(QFile::remove(path));
            QLockFile written(path);
            QVERIFY(!written.tryLock(0));
        }
    }

    // A run lock file is made readable and writable by those who may write its folder, so that their
    // runs can take it after one that was killed.
    void runLockFileTakesItsFoldersPermissions()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString shared = base.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        // These are the permissions 775: owner and group may write, others may only read and
        // enter.
        const auto group = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(shared, group));
        GflRunLock lock;
        QCOMPARE(lock.tryLockRunFile(shared + QStringLiteral("/run.lock")), GflRunLock::Result::Taken);
        // The user flags tell what the current user may do and depend on who runs the test, so
        // they are masked out.
        const QFile::Permissions userOnes = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        // The folder's 775 becomes 664, the same without execution. A usual umask of 022 would
        // leave 644 and shut out the group.
        QCOMPARE(QFile::permissions(shared + QStringLiteral("/run.lock")) & ~userOnes,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther);
    }

    void runLockOfWhatIsNotThere()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        GflRunLock lock;
        QCOMPARE(lock.tryLockFile(base.filePath(QStringLiteral("missing.lock"))), GflRunLock::Result::Failed);
        QVERIFY(!lock.errorString().isEmpty());
        // The run lock makes its file but not the folder around it. That is Failed, not Busy, so a
        // caller does not wait for a holder that does not exist.
        QCOMPARE(lock.tryLockRunFile(base.filePath(QStringLiteral("missing/run.lock"))), GflRunLock::Result::Failed);
        QVERIFY(!lock.isLocked());
        // A folder where the run lock file should be is not taken for one.
        QVERIFY(QDir().mkpath(base.filePath(QStringLiteral("folder.lock"))));
        QCOMPARE(lock.tryLockRunFile(base.filePath(QStringLiteral("folder.lock"))), GflRunLock::Result::Failed);
        QVERIFY(!lock.errorString().isEmpty());
    }

    // What was written and made reaches the disk; what is not there says why.
    void flushesReachTheDisk()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        QFile file(base.filePath(QStringLiteral("written.txt")));
        // Unbuffered, so the five bytes go to the system at once and none wait in the QFile when
        // the flush is asked for.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QCOMPARE(gflWriteAll(file, "bytes", 5), qint64(5));
        QVERIFY(gflFlushFile(file));
        file.close();
        // The folder is flushed as well, because the entry of a new file belongs to its folder and
        // is not covered by flushing the file alone.
        QVERIFY(gflFlushToDisk({file.fileName(), base.path()}));
        QString error;
        QVERIFY(!gflFlushToDisk({base.filePath(QStringLiteral("missing.txt"))}, &error));
        QVERIFY(!error.isEmpty());
    }

    // A rename never replaces what is there and never copies: what it cannot do, the system says.
    void renamesNeitherReplaceNorCopy()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString first = base.filePath(QStringLiteral("first.txt"));
        const QString second = base.filePath(QStringLiteral("second.txt"));
        for (const QString& path : {first, second}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Each file holds its own first path, so the content read later shows which of the two
            // was moved.
            file.write(path.toUtf8());
        }
        QString error;
        QVERIFY(!gflRename(first, second, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFile::exists(first));
        const QString moved = base.filePath(QStringLiteral("moved.txt"));
        QVERIFY(gflRename(first, moved));
        QVERIFY(!QFile::exists(first));
        QFile file(moved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), first.toUtf8());
        // Still holds the message of the refused rename, which would satisfy the last check even
        // if the next call set none.
        error.clear();
        QVERIFY(!gflRename(first, base.filePath(QStringLiteral("again.txt")), &error));
        QVERIFY(!error.isEmpty());
    }

    // A file marked immutable is told as one, and no rename moves it; a plain one is not protected.
    void protectionIsTold()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString path = base.filePath(QStringLiteral("kept.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(gflProtection(path), GflProtection::None);
        // A missing file counts as not protected, so the caller has to learn of its absence
        // elsewhere.
        QCOMPARE(gflProtection(base.filePath(QStringLiteral("missing.txt"))), GflProtection::None);
#ifdef Q_OS_LINUX
        // Gives true only when chattr ran, ended normally and returned 0, so a missing command and
        // a refused change both lead to the skip.
        const auto chattr = [&path](const char* change) {
            QProcess process;
            process.start(QStringLiteral("chattr"), {QString::fromLatin1(change), path});
            return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
                && process.exitCode() == 0;
        };
        if (!chattr("+i"))
            QSKIP("This user cannot mark a file immutable (it takes the superuser and a file system that keeps the mark).");
        const GflProtection protection = gflProtection(path);
        QString error;
        const bool renamed = gflRename(path, base.filePath(QStringLiteral("moved.txt")), &error);
        // The mark is taken off before the results are checked. An immutable file cannot be
        // deleted, so a check that failed earlier would leave it and its folder behind.
        QVERIFY(chattr("-i"));
        QCOMPARE(protection, GflProtection::Immutable);
        QVERIFY(!renamed);
        // The message has to be the system's own text for EPERM, passed on unchanged.
        QCOMPARE(error, QString::fromLocal8Bit(strerror(EPERM)));
#endif
    }
};

// Runs without a GUI application, so no display is needed; QProcess and the timed waits manage
// with the core one.
QTEST_GUILESS_MAIN(tst_GflBridge)
#include "tst_GflBridge.moc"
