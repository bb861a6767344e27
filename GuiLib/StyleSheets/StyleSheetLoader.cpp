/*
 * Builds the application's style sheet from several files, and the order of loading is what
 * matters. Text gathers in m_styleText until apply() hands it to Qt in one piece. Among rules of
 * equal specificity Qt lets the later one win, so a "_win" file can override its base file, and
 * the client files the common ones.
 */
#include "GuiLib/StyleSheets/StyleSheetLoader.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>

namespace GuiLib {

namespace {

// What was loaded is told only when asked for (QT_LOGGING_RULES="torvex.stylesheet.debug=true").
Q_LOGGING_CATEGORY(lcStyleSheet, "torvex.stylesheet", QtInfoMsg)

} // namespace

StyleSheetLoader::StyleSheetLoader(QObject* parent)
    : QObject(parent)
{
}

bool StyleSheetLoader::loadFile(const QString& path)
{
    qCDebug(lcStyleSheet).noquote() << QStringLiteral("Try to load: ") + path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcStyleSheet).noquote() << "Fail";
        return false;
    }
    m_styleText += QStringLiteral("/* File:\n") + path + QStringLiteral("\n*/\n") + QString::fromUtf8(file.readAll())
        + QLatin1Char('\n');
    qCDebug(lcStyleSheet).noquote() << "Success";
    return true;
}

void StyleSheetLoader::loadCommonStyleSheets()
{
    const QString common = QStringLiteral(":/CSS/common.css");
    loadFile(common);
    loadFile(platformVariant(common));
}

bool StyleSheetLoader::apply(QApplication* application)
{
    // The collected text is kept, so a file loaded afterwards and a second apply() install the old
    // parts again together with the new one.
    application->setStyleSheet(m_styleText);
    qCDebug(lcStyleSheet).noquote() << QStringLiteral("Loading style: \n----------\n") + m_styleText
            + QStringLiteral("\n----------\nDone");
    return true;
}

QString StyleSheetLoader::platformVariant(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return path;
    return path.left(dot) + QStringLiteral("_win") + path.mid(dot);
}

void loadApplicationStyleSheet(QApplication* application)
{
    StyleSheetLoader loader;
    loader.loadCommonStyleSheets();
    const QString client = QStringLiteral(":/CSS/client.css");
    // The result is not looked at: a file that does not open adds nothing, and the other parts
    // still apply.
    loader.loadFile(client);
    loader.loadFile(StyleSheetLoader::platformVariant(client));
    loader.apply(application);
}

} // namespace GuiLib
