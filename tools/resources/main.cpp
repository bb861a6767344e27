// Draws every picture of the resource trees and the desktop icons, and writes the application icon
// and the alert sound.
// Run by hand when a picture changes (see README.md); the build never runs it.
#include "ResourceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <stdexcept>

namespace {

// Writes each file below `treeFolder`: ":/Images/a.png" goes to "<treeFolder>/Images/a.png".
void writeTree(const QString& treeFolder, const QVector<ResourceFile>& files)
{
    QTextStream out(stdout);
    for (const ResourceFile& file : files) {
        const QString target = treeFolder + QLatin1Char('/') + file.path.mid(2);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw std::runtime_error("cannot make the folder of " + target.toStdString());
        QFile output(target);
        if (!output.open(QIODevice::WriteOnly) || output.write(file.contents()) < 0 || !output.flush())
            throw std::runtime_error("cannot write " + target.toStdString() + ": " + output.errorString().toStdString());
        out << target << Qt::endl;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no display; the fonts come from files.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: " << arguments.value(0) << " <Resources folder>" << Qt::endl;
        return 2;
    }
    const QString root = arguments.at(1);
    try {
        writeTree(root + QStringLiteral("/client"), clientFiles());
        writeTree(root + QStringLiteral("/kitwrangler"), kitwranglerFiles());
        writeTree(root + QStringLiteral("/desktop/icons"), desktopIconFiles());
    } catch (const std::exception& error) {
        QTextStream(stderr) << error.what() << Qt::endl;
        return 1;
    }
    return 0;
}
