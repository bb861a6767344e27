/*
 * Tests the file handler's copying, saving, removal, search, size and temporary-folder functions,
 * and the cleaner that deletes files, against real files on disk. Before each test init() makes a
 * new temporary folder, and path() names places below it, so tests do not meet each other's files
 * there. The handler is one instance fetched through GetInstance(). writeFile() sets the scene,
 * and readFile() and treeOf() turn the result into plain values, so that a failed operation can be
 * checked for what it left behind as well as for its return value.
 */
#include "Foundation/TestSupport/FileSizeLimit.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "Mantlelib/Files/FileAutoCleaner.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <optional>

using namespace QVCore;

namespace {

// Makes the missing parent folders first, so a test can name a nested path in one call. An
// existing file is truncated; the result is false when the file does not open or takes fewer bytes
// than given.
bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that does not open reads as "<missing>", so that a comparison cannot mistake it for an
// empty file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry below the folder, hidden ones included, with the contents of its files.
QStringList treeOf(const QString& folder)
{
    QStringList entries;
    // Hidden and system entries are asked for so that a leftover with a dot name shows up too.
    // Without FollowSymlinks the iterator lists a link to a folder but does not enter it.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        // The folder "sub" gives "sub/" and a file in it "sub/d.txt=d", so a changed content or a
        // file that took a folder's place shows as a difference.
        entries << (it.fileInfo().isDir() ? relative + QLatin1Char('/') : relative + QLatin1Char('=') + readFile(path));
    }
    // The iterator promises no order; sorted lists can be compared directly.
    entries.sort();
    return entries;
}

// Where a failed folder copy was aimed, and what stood there before.
enum class CopyTarget { New, PastTheSizeLimit, FolderOfThatName, FileOfThatName, InAMissingFolder };

} // namespace

// addColumn and QFETCH move values through Qt's meta-type system, so both enums are declared to it
// to serve as columns of a data table.
Q_DECLARE_METATYPE(CopyTarget)
Q_DECLARE_METATYPE(QVCore::WriteFailure::Reason)

class tst_BaseFileHandler : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls a slot of this name before each test function and each data row; it does not
    // count as a test itself.
    void init();
    void sizeText_data();
    void sizeText();
    void driveOfAnExistingOrNewFolderIsReady();
    void temporaryNamesLieInAPrivateFolder();
    void temporaryFoldersAreNewAndDistinct();
    void domDocumentIsWrittenWhole();
    void fileCopyKeepsOrReplacesTheTarget();
    void fileCopyCanKeepTheModificationTime();
    void folderCopyTakesContentButNoLinks();
    void folderCopyIsWholeOrAbsent_data();
    void folderCopyIsWholeOrAbsent();
    void fileCopyFailureSaysWhy();
    void aFolderTooFullForTheWriteIsToldAsNoSpace();
    void folderIsNeverCopiedIntoItself();
    void folderRemovalStaysInsideItsRoot();
    void folderRemovalDoesNotFollowLinks();
    void findFileByNameDepthAndCase();
    void sizesOfFilesAndFolders();
    void cleanerDeletesItsFilesWhenDestroyed();

private:
    // Replaced by init(); destroying the previous object removes its folder with all that the test
    // before left in it.
    std::unique_ptr<QTemporaryDir> m_tree;
    // Only joins the name to the folder, without creating or checking anything, so it serves for
    // missing files and for names with ".." as well.
    QString path(const QString& relative) const { return m_tree->filePath(relative); }
};

void tst_BaseFileHandler::init()
{
    m_tree = std::make_unique<QTemporaryDir>();
    // A failure here keeps QTest from running the test function, which would otherwise work in a
    // folder that does not exist.
    QVERIFY(m_tree->isValid());
}

void tst_BaseFileHandler::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0 bytes";
    // Units change at 1024, not at 1000, and plain bytes are written without a decimal.
    QTest::newRow("below a kilobyte") << qint64(1023) << "1023 bytes";
    QTest::newRow("one kilobyte") << qint64(1024) << "1.0 KB";
    QTest::newRow("one and a half") << qint64(1536) << "1.5 KB";
    QTest::newRow("megabytes") << qint64(5) * 1024 * 1024 << "5.0 MB";
    // The qint64 factor stands first so that the whole product is computed in 64 bits: 5 * 1024^3
    // is 5368709120, more than a 32-bit int holds.
    QTest::newRow("above 4 GiB") << qint64(5) * 1024 * 1024 * 1024 << "5.0 GB";
    // 2048 * 1024^4 is 2^51 bytes. TB is the largest unit, so the number grows past 1024 instead
    // of the unit changing once more.
    QTest::newRow("terabytes stay terabytes") << qint64(2048) * 1024 * 1024 * 1024 * 1024 << "2048.0 TB";
}

void tst_BaseFileHandler::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(BaseFileHandler::GetInstance()->sizeToString(bytes), text);
}

void tst_BaseFileHandler::driveOfAnExistingOrNewFolderIsReady()
{
    BaseFileHandler* handler = BaseFileHandler::GetInstance();
    QVERIFY(handler->isDriveReady(m_tree->path()));
    // None of the three folder levels exists, so readiness must not depend on the folder itself
    // being there.
    QVERIFY(handler->isDriveReady(path(QStringLiteral("not/yet/made"))));
}

void tst_BaseFileHandler::temporaryNamesLieInAPrivateFolder()
{
    BaseFileHandler* handler = BaseFileHandler::GetInstance();
    const QString root = handler->tempRoot();
    QVERIFY(!root.isEmpty());
    // The separator belongs to the prefix: without it, a sibling such as "/tmp2/x" would pass for
    // a folder below "/tmp".
    QVERIFY(root.startsWith(QDir::tempPath() + QLatin1Char('/')));
    // Keeps only the bits of group and others and expects none to be set: mode 0700 passes, while
    // 0750 fails because read and execute remain for the group.
    QCOMPARE(QFileInfo(root).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                              | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());

    const QString first = handler->makeTempFileName(QStringLiteral("mimetmpfile"), QString());
    const QString second = handler->makeTempFileName(QStringLiteral("mimetmpfile"), QStringLiteral(".wav"));
    QVERIFY(first != second);
    QCOMPARE(QFileInfo(first).absolutePath(), root);
    QVERIFY(QFileInfo(first).fileName().startsWith(QStringLiteral("mimetmpfile")));
    QVERIFY(second.endsWith(QStringLiteral(".wav")));
    QVERIFY(!QFileInfo::exists(first));
    // The name is free, so a copy to it succeeds.
    QVERIFY(writeFile(path(QStringLiteral("sound")), "RIFF"));
    // QFile::copy refuses an existing target, which makes its success the proof that no file was
    // created under the second name.
    QVERIFY(QFile::copy(path(QStringLiteral("sound")), second));
}

void tst_BaseFileHandler::temporaryFoldersAreNewAndDistinct()
{
    BaseFileHandler* handler = BaseFileHandler::GetInstance();
    QString first;
    QString second;
    QVERIFY(handler->createTempFolder(first, QStringLiteral("downloaded"), QString()));
    QVERIFY(handler->createTempFolder(second, QStringLiteral("downloaded"), QString()));
    QVERIFY(first != second);
    QVERIFY(QFileInfo(first).isDir());
    QVERIFY(QDir(first).isEmpty());
    QCOMPARE(QFileInfo(first).absolutePath(), handler->tempRoot());
    QVERIFY(QFileInfo(first).fileName().startsWith(QStringLiteral("downloaded")));
    // The second argument is the root that bounds the removal: a folder is removed only when it
    // lies below it.
    QVERIFY(handler->removeFolder(first, handler->tempRoot()));
    QVERIFY(!QFileInfo::exists(first));
}

void tst_BaseFileHandler::domDocumentIsWrittenWhole()
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("ClientSettings"));
    root.setAttribute(QStringLiteral("Name"), QStringLiteral("a & <b>"));
    document.appendChild(root);
    const QString target = path(QStringLiteral("settings/ClientSettings.xml"));
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    // The target exists beforehand with bytes that are not XML, so the parse below succeeds only
    // if the old content is gone entirely.
    QVERIFY(writeFile(target, "old content"));
    QVERIFY(BaseFileHandler::GetInstance()->saveDomDocument(document, target));
    QDomDocument again;
    QVERIFY(again.setContent(readFile(target)));
    // The value holds "&" and "<", which must be escaped on writing; it comes back unchanged only
    // if they were.
    QCOMPARE(again.documentElement().attribute(QStringLiteral("Name")), QStringLiteral("a & <b>"));
    // Hidden files are listed as well, so a temporary file left beside the target would fail the
    // comparison.
    QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"ClientSettings.xml"});
    // The parent folder is not created on saving: a path in a missing folder is a failure.
    QVERIFY(!BaseFileHandler::GetInstance()->saveDomDocument(document, path(QStringLiteral("missing/x.xml"))));
    QVERIFY(BaseFileHandler::GetInstance()->saveFile("bytes as given", target));
    QCOMPARE(readFile(target), QByteArray("bytes as given"));
}

void tst_BaseFileHandler::fileCopyKeepsOrReplacesTheTarget()
{
    BaseFileHandler* handler = BaseFileHandler::GetInstance();
    QVERIFY(writeFile(path(QStringLiteral("source.pdf")), "new"));
    QVERIFY(writeFile(path(QStringLiteral("target.pdf")), "old"));
    // The third argument allows an existing target to be replaced; the fourth keeps the source's
    // modification time.
    QVERIFY(!handler->copy(path(QStringLiteral("source.pdf")), path(QStringLiteral("target.pdf")), false, false));
    QCOMPARE(readFile(path(QStringLiteral("target.pdf"))), QByteArray("old"));
    // copyFile takes flags in place of the two bools; 0 leaves out Overwrite, so the existing
    // target is refused here too.
    QVERIFY(!handler->copyFile(path(QStringLiteral("source.pdf")), path(QStringLiteral("target.pdf")), 0));
    QVERIFY(handler->copyFile(path(QStringLiteral("source.pdf")), path(QStringLiteral("target.pdf")), BaseFileHandler::Overwrite));
    QCOMPARE(readFile(path(QStringLiteral("target.pdf"))), QByteArray("new"));
    QVERIFY(handler->copy(path(QStringLiteral("source.pdf")), path(QStringLiteral("fresh.pdf")), false, false));
    QCOMPARE(readFile(path(QStringLiteral("fresh.pdf"))), QByteArray("new"));
    // Overwriting is allowed, so the missing source is what causes the refusal, and no empty
    // target may appear.
    QVERIFY(!handler->copy(path(QStringLiteral("absent.pdf")), path(QStringLiteral("other.pdf")), true, false));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("other.pdf"))));
}

void tst_BaseFileHandler::fileCopyCanKeepTheModificationTime()
{
    const QString source = path(QStringLiteral("old.txt"));
    QVERIFY(writeFile(source, "text"));
    // Three days back, so that a copy stamped with the present time cannot match by chance.
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    {
        // setFileTime needs an open file. ReadWrite does not truncate it, and the inner block
        // closes it before the copy starts.
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    QVERIFY(BaseFileHandler::GetInstance()->copy(source, path(QStringLiteral("kept.txt")), false, true));
    // Compared in whole seconds, as a file system may store times more coarsely than QDateTime
    // does.
    QCOMPARE(QFileInfo(path(QStringLiteral("kept.txt"))).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());
}

void tst_BaseFileHandler::folderCopyTakesContentButNoLinks()
{
    QVERIFY(writeFile(path(QStringLiteral("job/a.txt")), "a"));
    QVERIFY(writeFile(path(QStringLiteral("job/sub/.hidden")), "h"));
    QVERIFY(writeFile(path(QStringLiteral("outside/secret.txt")), "s"));
    // The link lies inside the copied folder and leads outside it; following it would bring
    // secret.txt into the copy.
    QVERIFY(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("job/link"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("saved"))));
    QVERIFY(BaseFileHandler::GetInstance()->copy(path(QStringLiteral("job")), path(QStringLiteral("saved/job")), false, false));
    QCOMPARE(readFile(path(QStringLiteral("saved/job/a.txt"))), QByteArray("a"));
    QCOMPARE(readFile(path(QStringLiteral("saved/job/sub/.hidden"))), QByteArray("h"));
    // QFileInfo::exists() looks through a link, and the linked folder is still there, so this
    // catches a copied link as well as a copied folder.
    QVERIFY(!QFileInfo(path(QStringLiteral("saved/job/link"))).exists());
    QCOMPARE(QDir(path(QStringLiteral("saved"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {QStringLiteral("job")});
}

void tst_BaseFileHandler::folderCopyIsWholeOrAbsent_data()
{
    QTest::addColumn<CopyTarget>("target");
    QTest::addColumn<QVCore::WriteFailure::Reason>("reason");
    QTest::newRow("whole") << CopyTarget::New << WriteFailure::None;
    QTest::newRow("a file of the job grows past what may be written")
        << CopyTarget::PastTheSizeLimit << WriteFailure::Other;
    QTest::newRow("a folder of that name is there") << CopyTarget::FolderOfThatName << WriteFailure::NameExists;
    QTest::newRow("a file of that name is there") << CopyTarget::FileOfThatName << WriteFailure::NameExists;
    QTest::newRow("the folder is gone") << CopyTarget::InAMissingFolder << WriteFailure::FolderMissing;
}

// The folder the user chose holds the job's folder whole, or whatever it held before: never part of
// the job, nor a leftover of the attempt. The third file of the job does not fit under the limit.
void tst_BaseFileHandler::folderCopyIsWholeOrAbsent()
{
    QFETCH(CopyTarget, target);
    QFETCH(QVCore::WriteFailure::Reason, reason);
    QVERIFY(writeFile(path(QStringLiteral("FolderJob/a.bin")), QByteArray(20000, 'a')));
    QVERIFY(writeFile(path(QStringLiteral("FolderJob/b.bin")), QByteArray(20000, 'b')));
    // Only this file passes the limit of 100000 bytes used below. The two of 20000 bytes fit, so
    // an attempt can have written something before it fails.
    QVERIFY(writeFile(path(QStringLiteral("FolderJob/c.bin")), QByteArray(200000, 'c')));
    QVERIFY(writeFile(path(QStringLiteral("FolderJob/sub/d.txt")), "d"));
    const QString chosen = path(target == CopyTarget::InAMissingFolder ? QStringLiteral("gone") : QStringLiteral("chosen"));
    if (target != CopyTarget::InAMissingFolder)
        QVERIFY(QDir().mkpath(chosen));
    // The user's folder holds a file that the job has too, so merging the two folders would
    // overwrite "the user's own".
    if (target == CopyTarget::FolderOfThatName)
        QVERIFY(writeFile(chosen + QStringLiteral("/FolderJob/a.bin"), "the user's own"));
    if (target == CopyTarget::FileOfThatName)
        QVERIFY(writeFile(chosen + QStringLiteral("/FolderJob"), "the user's own"));
    // Taken once the row's own files are in place, so that the comparison after a failure covers
    // them. For the missing folder the list is empty.
    const QStringList before = treeOf(chosen);

    WriteFailure failure;
    bool copied = false;
    {
        // An optional, so that one row alone sets the limit, and yet it lives until the copy is
        // over. It is destroyed at the end of the block, before the results are read.
        std::optional<FoundationTest::FileSizeLimit> limit;
        if (target == CopyTarget::PastTheSizeLimit && !limit.emplace(100000).active())
            QSKIP("This system cannot limit the size of a file.");
        // Overwriting is allowed in each row, yet two of them expect NameExists: a folder copy
        // neither replaces nor joins what already bears its name.
        copied = BaseFileHandler::GetInstance()->copy(path(QStringLiteral("FolderJob")), chosen + QStringLiteral("/FolderJob"),
                                                      true, false, &failure);
    }
    QCOMPARE(failure.reason, reason);
    if (reason == WriteFailure::None) {
        QVERIFY(copied);
        // The listed paths are relative to the folder given, so the different parents do not
        // matter, and equal lists mean equal names and contents.
        QCOMPARE(treeOf(chosen + QStringLiteral("/FolderJob")), treeOf(path(QStringLiteral("FolderJob"))));
        QCOMPARE(QDir(chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {"FolderJob"});
        return;
    }
    QVERIFY(!copied);
    if (reason == WriteFailure::Other)
        QCOMPARE(failure.text(), QStringLiteral("File too large"));
    QCOMPARE(treeOf(chosen), before);
    // treeOf() gives an empty list for a missing folder and for an empty one alike, so this checks
    // separately that a refused copy did not create the chosen folder.
    QCOMPARE(QFileInfo::exists(chosen), target != CopyTarget::InAMissingFolder);
}

void tst_BaseFileHandler::fileCopyFailureSaysWhy()
{
    BaseFileHandler* handler = BaseFileHandler::GetInstance();
    QVERIFY(writeFile(path(QStringLiteral("big.pdf")), QByteArray(200000, 'p')));
    QVERIFY(writeFile(path(QStringLiteral("chosen/big.pdf")), "old"));
    WriteFailure failure;
    {
        // The source has 200000 bytes, so no copy can finish inside this block. The block ends
        // before the last copy of the test, which needs the full size.
        const FoundationTest::FileSizeLimit limit(100000);
        if (!limit.active())
            QSKIP("This system cannot limit the size of a file.");
        QVERIFY(!handler->copy(path(QStringLiteral("big.pdf")), path(QStringLiteral("chosen/new.pdf")), false, false, &failure));
        QCOMPARE(failure.reason, WriteFailure::Other);
        QCOMPARE(failure.text(), QStringLiteral("File too large"));
        QVERIFY(!handler->copy(path(QStringLiteral("big.pdf")), path(QStringLiteral("chosen/big.pdf")), true, false, &failure));
    }
    // One entry answers for both failures: no part of new.pdf, no leftover under another name, and
    // big.pdf with its old bytes although overwriting was allowed.
    QCOMPARE(treeOf(path(QStringLiteral("chosen"))), QStringList {QStringLiteral("big.pdf=old")});
    QVERIFY(!handler->copy(path(QStringLiteral("big.pdf")), path(QStringLiteral("chosen/big.pdf")), false, false, &failure));
    QCOMPARE(failure.reason, WriteFailure::NameExists);
    QVERIFY(!handler->copy(path(QStringLiteral("big.pdf")), path(QStringLiteral("gone/big.pdf")), true, false, &failure));
    QCOMPARE(failure.reason, WriteFailure::FolderMissing);
    QVERIFY(!handler->copy(path(QStringLiteral("absent.pdf")), path(QStringLiteral("chosen/absent.pdf")), true, false, &failure));
    QCOMPARE(failure.reason, WriteFailure::SourceUnreadable);
    // `failure` still holds SourceUnreadable from the call before, so None shows that a successful
    // copy resets it.
    QVERIFY(handler->copy(path(QStringLiteral("big.pdf")), path(QStringLiteral("chosen/big.pdf")), true, false, &failure));
    QCOMPARE(failure.reason, WriteFailure::None);
    QCOMPARE(readFile(path(QStringLiteral("chosen/big.pdf"))), QByteArray(200000, 'p'));
}

// A disk cannot be filled here; what tells a full one is the free space against the write that failed.
// The write wanted is more than any disk holds: tests beside this one free and take space meanwhile.
void tst_BaseFileHandler::aFolderTooFullForTheWriteIsToldAsNoSpace()
{
    const BaseFileHandler* handler = BaseFileHandler::GetInstance();
    const qint64 moreThanAnyDisk = std::numeric_limits<qint64>::max();
    QCOMPARE(handler->whyNotWritten(path(QStringLiteral("x.bin")), moreThanAnyDisk, QStringLiteral("No space left on device")).reason,
             WriteFailure::NoSpace);
    // With one byte wanted, lack of space is ruled out as the cause, and the system's message is
    // passed on as the text.
    const WriteFailure other = handler->whyNotWritten(path(QStringLiteral("x.bin")), 1, QStringLiteral("File too large"));
    QCOMPARE(other.reason, WriteFailure::Other);
    QCOMPARE(other.text(), QStringLiteral("File too large"));
    // FolderMissing is told even with an empty message, so it rests on the folder and not on the
    // wording of the error.
    QCOMPARE(handler->whyNotWritten(path(QStringLiteral("gone/x.bin")), 1, QString()).reason, WriteFailure::FolderMissing);
    QCOMPARE(WriteFailure(WriteFailure::NoSpace).text(), QStringLiteral("there is not enough free space on the disk"));

    // Asked before a write into the temporary folder: only what the disk says counts.
    BaseFileHandler* files = BaseFileHandler::GetInstance();
    QCOMPARE(files->whyTempFolderRefuses(moreThanAnyDisk).reason, WriteFailure::NoSpace);
    QVERIFY(!files->whyTempFolderRefuses(1).failed());
    QCOMPARE(files->shownTempFolder(), files->tempRoot());
}

void tst_BaseFileHandler::folderIsNeverCopiedIntoItself()
{
    QVERIFY(writeFile(path(QStringLiteral("job/a.txt")), "a"));
    BaseFileHandler* handler = BaseFileHandler::GetInstance();
    // Each file copied to a place below the source would become part of the source again, so such
    // a copy might not end.
    QVERIFY(!handler->copy(path(QStringLiteral("job")), path(QStringLiteral("job/copy")), false, false));
    // With overwriting allowed, clearing the target first would delete the source, as both are the
    // same folder.
    QVERIFY(!handler->copy(path(QStringLiteral("job")), path(QStringLiteral("job")), true, false));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("job/copy"))));
}

void tst_BaseFileHandler::folderRemovalStaysInsideItsRoot()
{
    BaseFileHandler* handler = BaseFileHandler::GetInstance();
    QVERIFY(writeFile(path(QStringLiteral("root/download/job/a.txt")), "a"));
    QVERIFY(writeFile(path(QStringLiteral("elsewhere/b.txt")), "b"));
    const QString root = path(QStringLiteral("root"));
    QVERIFY(!handler->removeFolder(path(QStringLiteral("elsewhere")), root));
    // As plain text this path begins with the root; it leads outside only once ".." is resolved,
    // so comparing prefixes would not be enough.
    QVERIFY(!handler->removeFolder(path(QStringLiteral("root/../elsewhere")), root));
    // The root is no folder below itself, so it cannot be removed through its own bound.
    QVERIFY(!handler->removeFolder(root, root));
    // The folder is real but the root is not, and a root that does not exist holds nothing.
    QVERIFY(!handler->removeFolder(path(QStringLiteral("root/download")), path(QStringLiteral("missing"))));
    // A file is refused although it lies below the root: the function removes folders only.
    QVERIFY(!handler->removeFolder(path(QStringLiteral("root/download/job/a.txt")), root));
    QVERIFY(QFileInfo::exists(path(QStringLiteral("elsewhere/b.txt"))));

    // The folder refused above under a missing root goes with all its content when the right root
    // is given, and the root stays.
    QVERIFY(handler->removeFolder(path(QStringLiteral("root/download")), root));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("root/download"))));
    QVERIFY(QFileInfo(root).isDir());
}

void tst_BaseFileHandler::folderRemovalDoesNotFollowLinks()
{
    BaseFileHandler* handler = BaseFileHandler::GetInstance();
    const QString root = path(QStringLiteral("root"));
    QVERIFY(writeFile(path(QStringLiteral("root/download/a.txt")), "a"));
    QVERIFY(writeFile(path(QStringLiteral("precious/keep.txt")), "k"));
    // The folder to be removed gets a link to a folder and one to a file. A removal that entered
    // the first would empty "precious".
    QVERIFY(QFile::link(path(QStringLiteral("precious")), path(QStringLiteral("root/download/folderlink"))));
    QVERIFY(QFile::link(path(QStringLiteral("precious/keep.txt")), path(QStringLiteral("root/download/filelink"))));
    QVERIFY(QFile::link(path(QStringLiteral("precious")), path(QStringLiteral("root/alias"))));

    // A root-side link to an outside folder is no way out.
    QVERIFY(!handler->removeFolder(path(QStringLiteral("root/alias")), root));
    QVERIFY(handler->removeFolder(path(QStringLiteral("root/download")), root));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("root/download"))));
    // The folder is gone with both links in it, while the file they lead to is untouched.
    QCOMPARE(readFile(path(QStringLiteral("precious/keep.txt"))), QByteArray("k"));
}

void tst_BaseFileHandler::sizesOfFilesAndFolders()
{
    BaseFileHandler* handler = BaseFileHandler::GetInstance();
    QVERIFY(writeFile(path(QStringLiteral("job/a.txt")), "12345"));
    QVERIFY(writeFile(path(QStringLiteral("job/sub/deeper/.hidden")), "123"));
    QVERIFY(writeFile(path(QStringLiteral("job/sub/empty.txt")), ""));
    QVERIFY(QDir().mkpath(path(QStringLiteral("job/emptyfolder"))));
    QVERIFY(writeFile(path(QStringLiteral("outside/big.bin")), QByteArray(1000, 'x')));
    QVERIFY(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("job/folderlink"))));
    QVERIFY(QFile::link(path(QStringLiteral("outside/big.bin")), path(QStringLiteral("job/filelink"))));

    QCOMPARE(handler->sizeOf(path(QStringLiteral("job/a.txt"))), qint64(5));
    // 5 + 3 + 0 = 8: the hidden file two folders down counts, while the 1000 bytes behind each of
    // the two links do not.
    QCOMPARE(handler->sizeOf(path(QStringLiteral("job"))), qint64(8));
    QCOMPARE(handler->sizeOf(path(QStringLiteral("job/emptyfolder"))), qint64(0));
    // A link to a folder counts as 0 also when it is asked for directly.
    QCOMPARE(handler->sizeOf(path(QStringLiteral("job/folderlink"))), qint64(0));
    // A missing path gives 0 like an empty folder, so the size alone does not tell whether
    // anything is there.
    QCOMPARE(handler->sizeOf(path(QStringLiteral("missing"))), qint64(0));
    QCOMPARE(handler->sizeOf(path(QStringLiteral("outside"))), qint64(1000));
}

void tst_BaseFileHandler::findFileByNameDepthAndCase()
{
    // The two editors differ in the case of one letter and in depth: this one lies one level below
    // "apps", the other two levels.
    QVERIFY(writeFile(path(QStringLiteral("apps/b/Editor.exe")), "1"));
    QVERIFY(writeFile(path(QStringLiteral("apps/a/deep/editor.exe")), "2"));
    QVERIFY(writeFile(path(QStringLiteral("apps/top.exe")), "3"));
    QVERIFY(writeFile(path(QStringLiteral("hidden/linked.exe")), "4"));
    QVERIFY(QFile::link(path(QStringLiteral("hidden")), path(QStringLiteral("apps/link"))));
    BaseFileHandler* handler = BaseFileHandler::GetInstance();
    const QString apps = path(QStringLiteral("apps"));

    // The third argument is the depth: 0 looks in the folder itself, 1 also in its direct
    // subfolders, and -1 reaches the file two levels down.
    QCOMPARE(handler->findFile(apps, QStringLiteral("top.exe"), 0, 0), QFileInfo(path(QStringLiteral("apps/top.exe"))).absoluteFilePath());
    QCOMPARE(handler->findFile(apps, QStringLiteral("Editor.exe"), -1, 0), QFileInfo(path(QStringLiteral("apps/b/Editor.exe"))).absoluteFilePath());
    QCOMPARE(handler->findFile(apps, QStringLiteral("editor.exe"), -1, 0),
             QFileInfo(path(QStringLiteral("apps/a/deep/editor.exe"))).absoluteFilePath());
    // Depth 1 ends above apps/a/deep, and the Editor.exe within reach differs in case, so the
    // result is empty.
    QCOMPARE(handler->findFile(apps, QStringLiteral("editor.exe"), 1, 0), QString());
    // Ignoring case makes Editor.exe match; the other editor is still too deep, so just one file
    // can be the answer.
    QCOMPARE(handler->findFile(apps, QStringLiteral("EDITOR.EXE"), 1, BaseFileHandler::FindCaseInsensitive),
             QFileInfo(path(QStringLiteral("apps/b/Editor.exe"))).absoluteFilePath());
    // Below "apps" this file is reached only through a link, which the search does not follow even
    // without a depth limit.
    QCOMPARE(handler->findFile(apps, QStringLiteral("linked.exe"), -1, 0), QString());
    QCOMPARE(handler->findFile(apps, QStringLiteral("none.exe"), -1, 0), QString());
    QCOMPARE(handler->findFile(path(QStringLiteral("absent")), QStringLiteral("top.exe"), -1, 0), QString());
}

void tst_BaseFileHandler::cleanerDeletesItsFilesWhenDestroyed()
{
    QVERIFY(writeFile(path(QStringLiteral("sound.wav")), "RIFF"));
    QVERIFY(writeFile(path(QStringLiteral("target.txt")), "t"));
    QVERIFY(writeFile(path(QStringLiteral("folder/inside.txt")), "i"));
    QVERIFY(QFile::link(path(QStringLiteral("target.txt")), path(QStringLiteral("link.txt"))));
    {
        // The inner block exists to destroy the cleaner: the deletion under test happens at its
        // closing brace.
        FileAutoCleaner cleaner;
        cleaner.add(path(QStringLiteral("sound.wav")));
        // The same path twice, and further down one that was never created, must not disturb the
        // deletion of the others.
        cleaner.add(path(QStringLiteral("sound.wav")));
        cleaner.add(path(QStringLiteral("link.txt")));
        // A folder may be added but is not deleted; its file is looked for at the end.
        cleaner.add(path(QStringLiteral("folder")));
        cleaner.add(path(QStringLiteral("never-made.tmp")));
        QVERIFY(QFileInfo::exists(path(QStringLiteral("sound.wav"))));
    }
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("sound.wav"))));
    // isSymLink() asks about the link itself, so a link left dangling would be noticed too, where
    // exists() would report it as absent.
    QVERIFY(!QFileInfo(path(QStringLiteral("link.txt"))).isSymLink());
    QVERIFY(QFileInfo::exists(path(QStringLiteral("target.txt"))));
    QVERIFY(QFileInfo::exists(path(QStringLiteral("folder/inside.txt"))));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(tst_BaseFileHandler)
#include "tst_BaseFileHandler.moc"
