#pragma once

#include "TorvexSupportCommon/Properties/IEditorManager.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>

#include <optional>

namespace GuiLib {

// The editor dispatch: the one place where a property's editor key becomes a modal dialog. The
// client's editor manager hands it every key the properties framework does not answer itself; it
// runs the dialog that the key's row names (TorvexSupportCommon::findEditorKey, EditorKeyRows.h):
// it turns the stored value into what that dialog edits, runs it, and turns the result back into
// the stored form. Each dialog keeps its size and place per context, property and
// dialog (EditorDialogGeometry) after an accepted run; the file and folder choosers keep their last
// path. The dialogs of the variables, conditions, locations and databases editors and the remote
// folder browser come through the EditorDialogRegistry, which their registration fills. No dialog
// shows a secret in clear, and OK keeps it whole unless the answer differs from what the same dialog
// answers untouched, read as it opens (EditorCall::startingValue and EditorCall::acceptedAnswer);
// nothing a secret's dialog or chooser sets is remembered (UntracedChoosing).
//
// A call may nest: "Define variables" of a text dialog edits again through the front end, which
// comes back here with "sltextwithvar". No state is kept between calls. Main thread only; the host
// registers its IAppProxy before the first call.
class TorvexEditorManager
{
    Q_DECLARE_TR_FUNCTIONS(GuiLib::TorvexEditorManager)

public:
    // The new value of the property, or the current value with *cancelled set (when given) when
    // the user cancels; *cancelled is never cleared. A key the dispatch does not know, and a key
    // whose registered dialog is missing, gives the current value and leaves *cancelled alone. The
    // parent is the owner's widget when there is an owner, else the edit's parent, and the host's
    // main window when that is null (the SQL statement dialog has none). The data map is read and
    // written only by "choosedir"; the default value is not read (the inline default is the
    // framework's, editPropertyValue).
    static QString editProperty(const TorvexSupportUI::PropertyEdit& edit, bool* cancelled);

    // The start folders of the file and folder choosers by last-path name (the settings key
    // without "Editors/"): the elements below "DefaultLocations" of the client's
    // ":/xml/xml_DefaultLocations_WIN.xml"; empty when it cannot be read.
    static QMap<QString, QString> loadDefaultLocations();
    // Makes the choosers use `locations` instead of the resource's (tests); nullopt goes back to
    // the resource.
    static void overrideDefaultLocations(std::optional<QMap<QString, QString>> locations);
};

} // namespace GuiLib
