#include "Mantlelib/Files/BaseFileHandler.h"

#include "Foundation/QtBridge/GflTranslators.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace QVCore {

namespace {

constexpr qint64 kCopyChunk = 256 * 1024;

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

bool isStrictlyInside(const QString& path, const QString& root)
{
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path.length() > base.length() && path.startsWith(base, kPathCase);
}

bool isLinkOrJunction(const QFileInfo& info)
{
    return info.isSymLink() || info.isJunction();
}

// The path with every existing part resolved, so that links and ".." cannot hide where it lies.
QString resolvedPath(const QString& path)
{
    QFileInfo existing(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QStringList missing;
    while (!existing.exists() && !existing.isSymLink()) {
        const QString parent = existing.absolutePath();
        if (parent == existing.absoluteFilePath())
            return QString();
        missing.prepend(existing.fileName());
        existing = QFileInfo(parent);
    }
    const QString base = existing.canonicalFilePath();
    if (base.isEmpty())
        return QString();
    return missing.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + missing.join(QLatin1Char('/')));
}

bool removeTree(const QString& folder)
{
    QDir dir(folder);
    bool removed = true;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (entry.isJunction())
            removed = dir.rmdir(path) && removed;
        else if (entry.isSymLink() || !entry.isDir())
            removed = QFile::remove(path) && removed;
        else
            removed = removeTree(path) && removed;
    }
    return dir.rmdir(folder) && removed;
}

QString findIn(const QString& folder, const QString& name, int depth, Qt::CaseSensitivity nameCase)
{
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
        if (file.fileName().compare(name, nameCase) == 0)
            return file.absoluteFilePath();
    }
    if (depth == 0)
        return QString();
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& subfolder : folders) {
        if (isLinkOrJunction(subfolder))
            continue;
        const QString found = findIn(subfolder.absoluteFilePath(), name, depth < 0 ? depth : depth - 1, nameCase);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace

BaseFileHandler::BaseFileHandler() = default;

BaseFileHandler::~BaseFileHandler()
{
    // What is still inside may be open in another program (a job being viewed or edited), so only
    // an empty folder goes; the rest is left to the system's clean-up of temporary files.
    if (m_tempRoot)
        QDir().rmdir(m_tempRoot->path());
}

BaseFileHandler* BaseFileHandler::GetInstance()
{
    static BaseFileHandler handler;
    return &handler;
}

QString BaseFileHandler::sizeToString(qint64 bytes) const
{
    QLocale locale = gflInterfaceLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (bytes < 1024)
        return tr("%1 bytes").arg(locale.toString(bytes));
    const char* const units[] = {QT_TR_NOOP("%1 KB"), QT_TR_NOOP("%1 MB"), QT_TR_NOOP("%1 GB"), QT_TR_NOOP("%1 TB")};
    double value = double(bytes) / 1024.0;
    int unit = 0;
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return tr(units[unit]).arg(locale.toString(value, 'f', 1));
}

bool BaseFileHandler::isDriveReady(const QString& path) const
{
    QFileInfo existing(path);
    while (!existing.exists()) {
        const QString parent = existing.absolutePath();
        if (parent == existing.absoluteFilePath())
            return false;
        existing = QFileInfo(parent);
    }
    const QStorageInfo storage(existing.absoluteFilePath());
    return storage.isValid() && storage.isReady();
}

QString BaseFileHandler::tempRoot()
{
    QMutexLocker locker(&m_mutex);
    if (!m_tempRoot) {
        auto root = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Mantlelib-XXXXXX"));
        if (!root->isValid())
            return QString();
        root->setAutoRemove(false);
        m_tempRoot = std::move(root);
    }
    return m_tempRoot->path();
}

QString BaseFileHandler::uniqueTempPath(const QString& prefix, const QString& extension)
{
    const QString root = tempRoot();
    if (root.isEmpty())
        return QString();
    QMutexLocker locker(&m_mutex);
    // The folder is private, so a fresh random part is enough to name nothing that exists.
    for (;;) {
        const QString path = root + QLatin1Char('/') + prefix
            + QString::number(QRandomGenerator::global()->generate64(), 36) + extension;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
}

QString BaseFileHandler::makeTempFileName(const QString& prefix, const QString& extension)
{
    return uniqueTempPath(prefix, extension);
}

bool BaseFileHandler::createTempFolder(QString& folder, const QString& name, const QString& suffix)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = uniqueTempPath(name, suffix);
        if (path.isEmpty())
            return false;
        // mkdir fails when another thread took the name in between; then try another.
        if (QDir().mkdir(path)) {
            folder = path;
            return true;
        }
    }
    return false;
}

bool BaseFileHandler::saveFile(const QByteArray& contents, const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(contents) == contents.size() && file.commit();
}

bool BaseFileHandler::saveDomDocument(const QDomDocument& document, const QString& path) const
{
    return saveFile(document.toByteArray(), path);
}

bool BaseFileHandler::copy(const QString& source, const QString& target, bool overwrite, bool preserveTimes) const
{
    const int options = (overwrite ? Overwrite : 0) | (preserveTimes ? PreserveTimes : 0);
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isDir())
        return copyFile(source, target, options);

    const QString sourcePath = sourceInfo.canonicalFilePath();
    const QString targetPath = resolvedPath(target);
    if (targetPath.isEmpty() || targetPath.compare(sourcePath, kPathCase) == 0
        || isStrictlyInside(targetPath, sourcePath) || QFileInfo(target).isSymLink()) {
        return false;
    }
    if (!QDir().mkpath(targetPath))
        return false;
    bool copied = true;
    const QFileInfoList entries =
        QDir(sourcePath).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (isLinkOrJunction(entry))
            continue;
        copied = copy(entry.absoluteFilePath(), targetPath + QLatin1Char('/') + entry.fileName(), overwrite,
                      preserveTimes)
            && copied;
    }
    return copied;
}

bool BaseFileHandler::copyFile(const QString& source, const QString& target, int options) const
{
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir() || ((targetInfo.exists() || targetInfo.isSymLink()) && !(options & Overwrite)))
        return false;
    QFile input(source);
    if (!QFileInfo(source).isFile() || !input.open(QIODevice::ReadOnly))
        return false;
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(kCopyChunk);
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
            return false;
        if (output.write(chunk) != chunk.size())
            return false;
    }
    if (!output.commit())
        return false;
    if (options & PreserveTimes) {
        QFile copied(target);
        if (!copied.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            return false;
        return copied.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    }
    return true;
}

bool BaseFileHandler::removeFolder(const QString& folder, const QString& root) const
{
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    const QFileInfo info(folder);
    if (rootPath.isEmpty() || isLinkOrJunction(info) || !info.isDir())
        return false;
    const QString path = info.canonicalFilePath();
    if (!isStrictlyInside(path, rootPath))
        return false;
    return removeTree(path);
}

QString BaseFileHandler::findFile(const QString& folder, const QString& name, int depth, int options) const
{
    if (name.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return findIn(folder, name, depth, (options & FindCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

qint64 BaseFileHandler::sizeOf(const QString& path) const
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        return 0;
    if (!info.isDir())
        return info.size();
    qint64 total = 0;
    QDirIterator entries(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        total += entries.fileInfo().size();
    }
    return total;
}

} // namespace QVCore
