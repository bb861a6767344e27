#pragma once

#include <QObject>
#include <QString>

class QApplication;

namespace GuiLib {

// Collects Qt style-sheet files into one text and installs it as the application's style sheet.
// Each file adds the lines "/* File:", its path and "*/", then its whole content and a line feed,
// so the text names the source of each part. What is tried, and how it went, goes to the debug
// output. Main thread only.
class StyleSheetLoader : public QObject
{
    Q_OBJECT

public:
    explicit StyleSheetLoader(QObject* parent = nullptr);

    // Adds the file; false, with nothing added, when it does not open for reading.
    bool loadFile(const QString& path);
    // ":/CSS/common.css", then its platform variant.
    void loadCommonStyleSheets();
    // Sets the collected text as the application's style sheet; returns true.
    bool apply(QApplication* application);

    QString styleText() const { return m_styleText; }

    // The path with "_win" before its last "." (":/CSS/client.css" -> ":/CSS/client_win.css"); a
    // path without "." stays as it is. The "_win" variants apply on every platform.
    static QString platformVariant(const QString& path);

private:
    QString m_styleText;
};

// TorvexClient's style: the common style sheets, then ":/CSS/client.css" and its platform variant.
// Run once at start-up, before any window exists.
void loadApplicationStyleSheet(QApplication* application);

} // namespace GuiLib
