#pragma once

#include "Kitwrangler/Packs/PackInfo.h"
#include "Kitwrangler/Startup/LogInterface.h"

#include <QDomDocument>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <memory>

namespace KitwranglerTests {

// Collects what is logged while it lives.
class LogCapture : public Korvane::ILogInterface
{
public:
    struct Line
    {
        int level;
        QString message;
        QString context;
    };
    QVector<Line> lines;

    void Log(int level, const QString& message, const QString& context, const QString&) override
    {
        Log(level, message, context);
    }
    void Log(int level, const QString& message, const QString& context) override
    {
        lines.append({level, message, context});
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const Line& line : lines)
            texts.append(line.message);
        return texts;
    }
    QStringList messagesAt(int level) const
    {
        QStringList texts;
        for (const Line& line : lines) {
            if (line.level == level)
                texts.append(line.message);
        }
        return texts;
    }
};

// Everything below folder, sorted: folders as "path/", files as "path", links as "path@".
inline QStringList TreeOf(const QString& folder)
{
    QStringList tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = root.relativeFilePath(path);
        if (info.isSymLink())
            tree.append(relative + QLatin1Char('@'));
        else if (info.isDir())
            tree.append(relative + QLatin1Char('/'));
        else
            tree.append(relative);
    }
    tree.sort();
    return tree;
}

// Files of the folder's tree that a run keeps only while it lasts: files kept aside, its journal, and
// partly written files.
inline QStringList RunLeftovers(const QString& folder)
{
    QStringList left;
    for (const QString& path : TreeOf(folder)) {
        if (path.contains(QLatin1String(".replaced-")) || path.contains(QLatin1String(".unfinished-"))
            || path.contains(QLatin1String(".part-")))
            left.append(path);
    }
    return left;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Makes a fresh scratch folder and in it the folder "outer/common" that the extraction and
// restore tests target; false when either could not be made.
inline bool MakeScratchTarget(std::unique_ptr<QTemporaryDir>& scratch, QString& target)
{
    scratch = std::make_unique<QTemporaryDir>();
    target = scratch->filePath(QStringLiteral("outer/common"));
    return scratch->isValid() && QDir().mkpath(target);
}

// Points the common application-data folder at folder (the first writable of $XDG_DATA_DIRS).
inline void UseCommonAppDataFolder(const QString& folder)
{
    QDir().mkpath(folder);
    qputenv("XDG_DATA_DIRS", QFile::encodeName(folder));
}

// The description a manifest document gives.
inline Korvane::PackInfo PackInfoOf(const QByteArray& manifestXml)
{
    QDomDocument document;
    document.setContent(manifestXml);
    Korvane::PackInfo pack;
    pack.ReadManifest(document.documentElement());
    return pack;
}

// Whether this process can make a file in the folder (what its permissions say is not enough: the
// superuser writes anyway).
inline bool CanWriteInto(const QString& folder)
{
    QFile probe(folder + QStringLiteral("/.permission-probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.remove();
    return true;
}

// Makes a folder read-only for this process while the object lives: by its permissions and, where
// the process writes anyway (the superuser), by a read-only mount of the folder over itself. active()
// is false when neither holds here. Release() (or the end) gives it back as it was.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& folder) : m_folder(folder), m_permissions(QFile::permissions(folder))
    {
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        if (!CanWriteInto(m_folder)) {
            m_active = true;
            return;
        }
        m_mounted = mount({QStringLiteral("--bind"), m_folder, m_folder});
        if (m_mounted && mount({QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), m_folder}))
            m_active = !CanWriteInto(m_folder);
    }
    ~ReadOnlyFolder() { Release(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool active() const { return m_active; }
    void Release()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
        m_mounted = false;
        m_active = false;
        QFile::setPermissions(m_folder, m_permissions);
    }

private:
    static bool mount(const QStringList& arguments)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"), arguments);
        return mount.waitForFinished(30000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    }

    QString m_folder;
    QFile::Permissions m_permissions;
    bool m_mounted = false;
    bool m_active = false;
};

} // namespace KitwranglerTests
