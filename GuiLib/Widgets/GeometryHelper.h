#pragma once

#include <QObject>
#include <QString>

class QDialog;
class QWidget;

namespace GuiLib {

// Keeps one window's size and position in the user settings without the window's own code taking
// part: each time the window is shown the geometry stored under the key is put back (when there is
// one, still as wide as the window's title needs: ReadableTexts::widenForTitle), and each time it is
// hidden its geometry is stored (QWidget::saveGeometry, in the application's default QSettings).
// Watches the window's events and never consumes one.
class GeometryHelper : public QObject
{
    Q_OBJECT

public:
    // `widget` must not be null.
    GeometryHelper(QWidget* widget, const QString& key, QObject* parent = nullptr);

    // A helper that watches the dialog and lives and dies with it.
    static GeometryHelper* install(QDialog* dialog, const QString& key);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    QString m_key;
};

} // namespace GuiLib
