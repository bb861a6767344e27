#include "tests/GuiTestSupport/OffscreenScreen.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace GuiTest {

void useOffscreenScreen(const QSize& devicePixels, double scale)
{
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        return;
    // The platform's own description of its screens (the plug-in's "configfile" option).
    const QJsonObject screen{{QStringLiteral("name"), QStringLiteral("TestScreen")},
                             {QStringLiteral("x"), 0},
                             {QStringLiteral("y"), 0},
                             {QStringLiteral("width"), devicePixels.width()},
                             {QStringLiteral("height"), devicePixels.height()},
                             {QStringLiteral("logicalDpi"), 96},
                             {QStringLiteral("logicalBaseDpi"), 96},
                             {QStringLiteral("dpr"), 1}};
    const QJsonObject description{{QStringLiteral("screens"), QJsonArray{screen}}};
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("offscreen-screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(QJsonDocument(description).toJson()) < 0 || !file.flush()) {
        qFatal("The offscreen screen's description %s could not be written.", qPrintable(path));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    if (scale != 1.0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
}

} // namespace GuiTest
