#pragma once

#include "Kitwrangler/Packs/PackInfo.h"
#include "Kitwrangler/Startup/LogInterface.h"

#include <QDomDocument>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPair>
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

} // namespace KitwranglerTests
