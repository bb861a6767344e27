#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QDialog;
class QPoint;
class QSize;
class QWidget;

namespace GuiLib {

// Keeps one window's size and position in the user settings without the window's own code taking
// part: each time the window is shown the geometry stored under the key is put back (when there is
// one: restore), and each time it is hidden its geometry is stored (QWidget::saveGeometry, in the
// application's default QSettings). Watches the window's events and never consumes one.
//
// The one way every window of the client puts a kept geometry back (restore): the main window, the
// dialogs this helper watches, the submit point chooser, the preferences and the editor dialogs
// (EditorDialogGeometry). A geometry comes back as wide as the window's title needs
// (ReadableTexts::widenForTitle) and wholly on the screen it opens on (WindowPlacement::keepOnScreen):
// one kept on a larger screen, or at a smaller scale factor, is moved onto this one and made as
// small as it must; one that fits comes back as it was.
class GeometryHelper : public QObject
{
    Q_OBJECT

public:
    // `widget` must not be null.
    GeometryHelper(QWidget* widget, const QString& key, QObject* parent = nullptr);

    // A helper that watches the dialog and lives and dies with it.
    static GeometryHelper* install(QDialog* dialog, const QString& key);

    // Puts back a geometry QWidget::saveGeometry made (nothing for one it cannot read), then the
    // rules above.
    static void restore(QWidget* window, const QByteArray& saved);
    // Puts the window's frame at `position` and the window at `size`, then the rules above.
    static void restore(QWidget* window, const QPoint& position, const QSize& size);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    QString m_key;
};

} // namespace GuiLib
