#include "Kitwrangler/Packs/Pack.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Kitwrangler/Disk/WorkFolder.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Zip/ZipArchive.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QObject>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace Korvane {

namespace {

const QString kManifestSuffix = QStringLiteral(".man");
const QString kPackSuffix = QStringLiteral(".zelpack");

// The archive's entry is outside XML: past the bounds it reads as no document, as a malformed one does.
QDomElement parseRoot(const QByteArray& bytes, QDomDocument& document)
{
    GXmlBounds::setBoundedContent(document, bytes);
    return document.documentElement();
}

} // namespace

Pack::Pack(const QString& path)
    : m_path(path)
{
}

void Pack::LoadManifest()
{
    if (m_manifestRead)
        return;
    m_manifestRead = true;
    ZipArchive archive(m_path);
    extractManifest(archive);
}

PackInfo& Pack::Info()
{
    LoadManifest();
    return m_info;
}

bool Pack::IsNull()
{
    LoadManifest();
    return m_info.IsNull();
}

const QString& Pack::Key()
{
    LoadManifest();
    return m_key;
}

void Pack::extractManifest(ZipArchive& archive)
{
    const std::optional<QByteArray> bytes
        = archive.ExtractToMemory(QRegularExpression(QStringLiteral(".*\\.man")), QString());
    m_key.clear();
    m_info = PackInfo();
    if (archive.AtEnd())
        return;
    if (!bytes) {
        const QString storage = archive.CurrentStorageProblem();
        if (storage.isEmpty()) {
            LogMessage(LogLevelError,
                QObject::tr("%1 is not a pack: its manifest %2 cannot be read. %1 is probably corrupt.")
                    .arg(m_path, archive.CurrentName()));
        } else {
            LogMessage(LogLevelError,
                QObject::tr("%1 is not a pack: its manifest %2 cannot be read: %3.")
                    .arg(m_path, archive.CurrentName(), storage));
        }
        return;
    }
    const QString name = ZipEntryRelativePath(archive.CurrentName());
    m_key = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    m_key.chop(kManifestSuffix.size());
    QDomDocument document;
    m_info.ReadManifest(parseRoot(*bytes, document));
}

void Pack::LoadIcon()
{
    if (m_iconRead)
        return;
    m_iconRead = true;
    ZipArchive archive(m_path);
    extractManifest(archive);
    m_manifestRead = true;
    extractIcon(archive);
}

QString& Pack::IconFile()
{
    LoadIcon();
    return m_iconFile;
}

void Pack::extractIcon(ZipArchive& archive)
{
    if (m_info.iconInstalledFile.isEmpty() || WorkFolder().isEmpty())
        return;
    // The manifest's path is a name, not a pattern: only the folders in front of it are free.
    const QRegularExpression pattern(QStringLiteral(".*") + QRegularExpression::escape(m_info.iconInstalledFile));
    const std::optional<QByteArray> bytes = archive.ExtractToMemory(pattern, QString());
    if (!bytes)
        return;
    QTemporaryFile icon(WorkFolder() + QStringLiteral("/Icon.XXXXXXXX"));
    icon.setAutoRemove(false);
    if (!icon.open())
        return;
    icon.write(*bytes);
    m_iconFile = icon.fileName();
}

QStringList& Pack::FileList()
{
    if (!m_fileListRead) {
        m_fileListRead = true;
        ZipArchive archive(m_path);
        // An unreadable list reads as none.
        const std::optional<QByteArray> bytes
            = archive.ExtractToMemory(QRegularExpression(QStringLiteral(".*\\.lst")), QString());
        QDomDocument document;
        const QDomElement root = parseRoot(bytes.value_or(QByteArray()), document);
        m_hasFileList = !root.isNull();
        m_fileList = FileListEntries(root);
    }
    return m_fileList;
}

bool Pack::HasFileList()
{
    FileList();
    return m_hasFileList;
}

bool IsPackFile(const QString& path)
{
    return !Pack(path).IsNull();
}

bool HoldsListedPack(const QString& path, const PackInfo& listed, QString& problem)
{
    Pack pack(path);
    if (pack.IsNull())
        problem = QObject::tr("The file is not a pack");
    else if (!pack.Info().IsSamePack(listed))
        problem = QObject::tr("The file holds another pack than the one listed");
    else if (pack.Info().packVersion != listed.packVersion)
        problem = QObject::tr("The file holds version %1 of the pack, not the listed version %2")
                      .arg(pack.Info().packVersion)
                      .arg(listed.packVersion);
    else
        return true;
    return false;
}

namespace {

// ExpandMultiPack into a fresh folder of the work folder; the folder (empty when nothing was made).
QString expandMultiPack(const QString& path, QVector<Pack>& packs)
{
    packs.clear();
    ZipArchive archive(path);
    // A damaged directory is handled as a damaged inner pack is: logged, and nothing extracted.
    if (!archive.WalkAllEntries()) {
        if (!archive.DirectoryDamage().isEmpty())
            LogMessage(LogLevelError, archive.DirectoryDamage());
        return QString();
    }
    // Only what is extracted needs room: the entries named as packs.
    qint64 declaredTotal = 0;
    for (archive.StartIterate(); !archive.AtEnd(); archive.Next()) {
        if (ZipEntryRelativePath(archive.CurrentName()).endsWith(kPackSuffix, Qt::CaseInsensitive))
            declaredTotal = AddDeclaredSizes(declaredTotal, archive.CurrentDeclaredSize());
    }
    // Inner packs of one name in two multi-packs must not overwrite each other.
    const QString folder = NewWorkSubfolder();
    if (folder.isEmpty())
        return QString();
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() < declaredTotal) {
        LogMessage(LogLevelError,
            QObject::tr("%1 is not expanded: it needs %2 bytes, but %3 has only %4 bytes free.")
                .arg(path)
                .arg(declaredTotal)
                .arg(folder)
                .arg(storage.bytesAvailable()));
        return folder;
    }
    for (archive.StartIterate(); !archive.AtEnd(); archive.Next()) {
        const QString name = ZipEntryRelativePath(archive.CurrentName());
        if (!name.endsWith(kPackSuffix, Qt::CaseInsensitive))
            continue;
        if (!archive.ExtractCurrentToFolder(folder, QString())) {
            LogMessage(LogLevelError, archive.LastError());
            continue;
        }
        const QString extracted = folder + QLatin1Char('/') + name;
        Pack pack(extracted);
        if (!pack.IsNull())
            packs.append(pack);
        else
            QFile::remove(extracted);
    }
    return folder;
}

} // namespace

void ExpandMultiPack(const QString& path, QVector<Pack>& packs)
{
    const QString folder = expandMultiPack(path, packs);
    if (!folder.isEmpty() && packs.isEmpty())
        QDir(folder).removeRecursively();
}

bool IsMultiPackFile(const QString& path)
{
    QVector<Pack> packs;
    const QString folder = expandMultiPack(path, packs);
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
    return !packs.isEmpty();
}

bool ReadPackOrMultiPack(const QString& path, QVector<Pack>& innerPacks)
{
    innerPacks.clear();
    if (!Pack(path).IsNull())
        return true;
    ExpandMultiPack(path, innerPacks);
    return !innerPacks.isEmpty();
}

bool AllSameLanguage(const QStringList& paths)
{
    if (paths.isEmpty())
        return false;
    const QString language = Pack(paths.first()).Info().language;
    if (language.isEmpty())
        return false;
    for (qsizetype i = 1; i < paths.size(); ++i) {
        if (Pack(paths.at(i)).Info().language != language)
            return false;
    }
    return true;
}

} // namespace Korvane
