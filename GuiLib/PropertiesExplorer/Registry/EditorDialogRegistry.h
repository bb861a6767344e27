#pragma once

#include "Mantlelib/Records/LocationInfo.h"
#include "Mantlelib/Records/Variable.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <Qt>

#include <functional>
#include <memory>
#include <utility>

class IPropertyParent;
class QWidget;

namespace GuiLib {

// A dialog that another library supplies: how to build it, from exactly the arguments its
// constructor takes, and how to read its result. The dispatch reads the result after an accepted
// run, and for a secret also as the dialog opens (what OK on the untouched dialog gives), so the
// reader gives what OK would give at any time. Empty until that library registers both.
template <typename Result, typename... Arguments>
class EditorDialogSlot
{
public:
    using Make = std::function<QDialog*(Arguments...)>;
    using Read = std::function<Result(QDialog&)>;

    EditorDialogSlot() = default;
    EditorDialogSlot(Make make, Read read)
        : m_make(std::move(make))
        , m_read(std::move(read))
    {
    }

    // The slot of `Dialog`: new Dialog(arguments...), read with its member `read`
    // (EditorDialogSlot::of<VariablesTextDialog>(&VariablesTextDialog::text)).
    template <typename Dialog, typename Member>
    static EditorDialogSlot of(Member read)
    {
        return EditorDialogSlot([](Arguments... arguments) -> QDialog* { return new Dialog(arguments...); },
                                [read](QDialog& dialog) -> Result { return (static_cast<Dialog&>(dialog).*read)(); });
    }

    bool isEmpty() const { return !m_make || !m_read; }
    // The caller owns the dialog. Only for a slot that is not empty.
    std::unique_ptr<QDialog> make(Arguments... arguments) const
    {
        return std::unique_ptr<QDialog>(m_make(arguments...));
    }
    // Only for a dialog this slot made; it changes nothing.
    Result read(QDialog& dialog) const { return m_read(dialog); }

private:
    Make m_make;
    Read m_read;
};

// The dialogs the editor dispatch (TorvexEditorManager) opens without building on them: those of
// the variables, conditions, locations and databases editors, which build on the dispatch's own
// dialog parts and are filled in by this library's registerPropertyEditorDialogs
// (PropertyEditorDialogs.h), and the remote-folder browser of a library above this one
// (NetworkViewLayer's registerEditorDialogs). One slot per dialog, each filled by a
// registration function that the host calls at start-up, before any property is edited:
//
//   auto& registry = GuiLib::EditorDialogRegistry::instance();
//   registry.variablesTextDialog =
//       GuiLib::EditorDialogRegistry::VariablesText::of<VariablesTextDialog>(&VariablesTextDialog::text);
//
// The dispatch keeps everything around the dialog: the parent, the title, its geometry, running it
// modally, the cancel rule and every conversion of the stored value. A slot that is empty answers
// like an editor key the dispatch does not know: the current value, the cancelled flag untouched.
// Main thread only.
struct EditorDialogRegistry
{
    // The single-line text with variables: (parent, title, text, property name) -> the text.
    using VariablesText = EditorDialogSlot<QString, QWidget*, const QString&, const QString&, const QString&>;
    // The condition: (parent, title, condition, property name) -> the condition as text.
    using Condition = EditorDialogSlot<QString, QWidget*, const QString&, const QString&, const QString&>;
    // The location path: (parent, title, the location to start from, allow all syntaxes) -> the
    // chosen location.
    using LocationPath = EditorDialogSlot<QVCore::LocationInfo, QWidget*, const QString&, QVCore::LocationInfo*, bool>;
    // The XMP update rules: (value, owner of the property set, parent) -> the rule set as XML.
    using UpdateXMPRules = EditorDialogSlot<QString, const QString&, IPropertyParent*, QWidget*>;
    // The SQL statement: (the statement as a variable, parent; always null, whether it starts with no
    // table chosen: a secret's, whose every choice is then an answer) -> the edited statement.
    using SqlStatement = EditorDialogSlot<Variable, const Variable&, QWidget*, bool>;
    // The data sources: (value, parent) -> the data-source set as XML.
    using DataSource = EditorDialogSlot<QString, const QString&, QWidget*>;
    // The remote-folder browser: (the data map of the FTP properties, parent, window flags, whether it
    // starts with no folder chosen: a secret's, whose every choice, the log-on folder too, is then an
    // answer) -> the remote path OK gives. It reads the server from the map and, accepted, leaves that
    // path in the map's "FTPRemotePath".
    using FtpBrowse = EditorDialogSlot<QString, QMap<QString, QString>*, QWidget*, Qt::WindowFlags, bool>;

    VariablesText variablesTextDialog;
    Condition conditionDialog;
    LocationPath locationPathDialog;
    UpdateXMPRules updateXMPRulesDialog;
    SqlStatement sqlStatementDialog;
    DataSource dataSourceDialog;
    FtpBrowse ftpBrowseDialog;

    // The process-wide registry; tests empty it by assigning {}.
    static EditorDialogRegistry& instance();
};

} // namespace GuiLib
