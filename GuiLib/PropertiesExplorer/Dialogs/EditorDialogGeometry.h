#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace GuiLib {

// The remembered size and position of one editor dialog, kept in the user settings through the
// host (IAppProxy::value/setValue) per context, property and dialog:
//   "Editors/<context>_<tag>_<name>_Size" and "..._Pos"
// where an empty context reads "Generic<name>" ("Editors/GenericDescription_Comment_Description_Size").
//
// Values are stored as text, "W,H" and "X,Y", so they come back from a host whose settings return
// texts; a stored QSize or QPoint is read as well. Made on the stack around one dialog run:
//
//   EditorDialogGeometry geometry(tag, context, "Accounts", &dialog); // restores
//   if (dialog.exec() == QDialog::Accepted)
//       geometry.save();                                              // a cancelled run keeps nothing
//
// The stored geometry is applied only when it lies strictly inside the primary screen (no shared
// edge), and then wholly on the available area of the screen (GeometryHelper::restore); otherwise,
// and without stored values, the dialog keeps its own size and place.
// Main thread only. Without a registered IAppProxy nothing is restored or saved.
class EditorDialogGeometry
{
public:
    // `dialog` may be null (nothing is restored or saved).
    EditorDialogGeometry(const QString& tag, const QString& context, const QString& name, QWidget* dialog);
    // The geometry of a dialog that names its own two keys; restores like the constructor.
    static EditorDialogGeometry withKeys(const QString& sizeKey, const QString& positionKey, QWidget* dialog);

    // Stores the dialog's client size and its frame's position.
    void save();

    QString sizeKey() const { return m_sizeKey; }
    QString positionKey() const { return m_positionKey; }

private:
    EditorDialogGeometry(QWidget* dialog, const QString& sizeKey, const QString& positionKey);
    void restore();

    QString m_sizeKey;
    QString m_positionKey;
    QPointer<QWidget> m_dialog;
};

} // namespace GuiLib
