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

// How to build a dialog that another library supplies, from exactly the arguments its constructor
// takes. Empty until that library registers it.
template <typename... Arguments>
class EditorDialogFactory
{
public:
    using Make = std::function<QDialog*(Arguments...)>;

    EditorDialogFactory() = default;
    explicit EditorDialogFactory(Make make)
        : m_make(std::move(make))
    {
    }

    // The factory of `Dialog`: new Dialog(arguments...).
    template <typename Dialog>
    static EditorDialogFactory of()
    {
        return EditorDialogFactory([](Arguments... arguments) -> QDialog* { return new Dialog(arguments...); });
    }

    bool isEmpty() const { return !m_make; }
    // The caller owns the dialog. Only for a factory that is not empty.
    std::unique_ptr<QDialog> make(Arguments... arguments) const
    {
        return std::unique_ptr<QDialog>(m_make(arguments...));
    }

private:
    Make m_make;
};

// A supplied dialog whose result the dispatch reads after an accepted run (and, for a secret, before
// the run: what OK on the untouched dialog gives): the factory and the reader of that result. Empty
// unless both are set.
template <typename Result, typename... Arguments>
class EditorDialogSlot : public EditorDialogFactory<Arguments...>
{
public:
    using typename EditorDialogFactory<Arguments...>::Make;
    using Read = std::function<Result(QDialog&)>;

    EditorDialogSlot() = default;
    EditorDialogSlot(Make make, Read read)
        : EditorDialogFactory<Arguments...>(std::move(make))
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

    bool isEmpty() const { return EditorDialogFactory<Arguments...>::isEmpty() || !m_read; }
    // Only for a dialog this slot made; it changes nothing.
    Result read(QDialog& dialog) const { return m_read(dialog); }

private:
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
    // The SQL statement: (the statement as a variable, parent; always null) -> the edited statement.
    using SqlStatement = EditorDialogSlot<Variable, const Variable&, QWidget*>;
    // The data sources: (value, parent) -> the data-source set as XML.
    using DataSource = EditorDialogSlot<QString, const QString&, QWidget*>;
    // The remote-folder browser: (the data map of the FTP properties, parent, window flags). It reads
    // the server from the map and leaves the chosen folder in its "FTPRemotePath".
    using FtpBrowse = EditorDialogFactory<QMap<QString, QString>*, QWidget*, Qt::WindowFlags>;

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
