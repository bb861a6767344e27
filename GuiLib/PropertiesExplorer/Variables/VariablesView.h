#pragma once

#include "Mantlelib/Records/Variable.h"

#include <QObject>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTextEdit;

namespace GuiLib {

class ArgumentsWidget;
class VariablesModel;

// Keeps the focus from choosing a variable: every focus-in event of the list it watches is taken
// away from the list (and marked ignored when the list has no current row), so that focusing the
// list by keyboard or mouse never makes a row current by itself.
class NameListEventFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The browsing half of the editor of texts with variables: the groups of the variables catalogue,
// the variables of the current group, the description of either, an optional sample value, the
// argument fields (ArgumentsWidget) and the "Insert variable" button. It turns the choice into a
// reference text ("[Group.Name:Arg="value",...]") and hands it to its host, and it can be pointed at
// an existing reference (syncWithConditionRow), whose variable and arguments it then shows.
//
// The build button of the argument fields opens, for the group "Metadata", the location-path
// dialog and, for "Database", the SQL statement dialog, both as registered in
// EditorDialogRegistry (locationPathDialog, sqlStatementDialog); an empty slot counts as a
// rejected dialog. An accepted one's variable is shown and handed to the host as if inserted.
//
// Return in an argument field presses the insert button (drawn as the default while the focus is
// there), not the host dialog's OK, which would drop what was typed. The reference is written by
// the core library's one writer (StaticVariableManager::referenceText); while an argument field
// refuses a value that would not read back, the insert button is off (its tool tip says why) and
// nothing is inserted, also after a build dialog.
//
// The splitter between description and sample value keeps its state in the host's settings
// ("Editors/VariablesView_SplitterState"). The group "IPTC" (any letter case) is written "Iptc".
// Object names: "groupsList", "variablesList", "titleLabel", "variablesLabel", "descriptionEdit",
// "sampleValueEdit", "insertButton". Main thread only; IAppProxy::instance() must be set.
class VariablesView : public QWidget
{
    Q_OBJECT

public:
    // With `hideInsert` the insert button and its separator are hidden, and a variable built by a
    // build dialog is reported by synchronize and variableChanged instead of insertUpdateVariable.
    explicit VariablesView(QWidget* parent, bool hideInsert);
    ~VariablesView() override;

    // The reference of the current group and variable with its arguments; empty without both.
    QString currentVariableText() const;
    // The current variable with its arguments: empty without a current group; the first variable
    // of the group (without arguments) when none is current.
    Variable currentVariable() const;
    // Shows a sample value (a placeholder for an empty text), as plain text; its tool tip is the
    // first 2048 characters.
    void setSampleValue(const QString& text);

signals:
    // A user change of group, variable or argument (never while syncWithConditionRow runs).
    void synchronize(const Variable& variable);
    // The current reference text after every change of group, variable or argument.
    void variableChanged(const QString& text);
    // The reference to insert into the host's text, or to replace the reference at its caret with.
    void insertUpdateVariable(const QString& text);
    // A build dialog was accepted: the host's sample-jobs view restores its selection.
    void restoreSelection();

public slots:
    void currentGroupChangedHandler(int row);
    void currentVarChangedHandler(int row);
    // An argument field was edited; the text is not used.
    void argumentChangedHandler(const QString& text);
    // Selects the group and variable of a parsed reference and fills the argument fields from it.
    void syncWithConditionRow(const Variable& variable);
    // The build button of the argument fields.
    void buidLocationPathHandler();
    // An argument field took or refused its text, or went in or out of use.
    void argumentsJudged();

private slots:
    void insertButtonClick();

private:
    // The parts of the view, each set up with its object names; layOut puts them in their grid.
    QLabel* setUpHeadings();
    void setUpLists();
    void setUpDescription();
    QFrame* setUpInsertButton();
    void layOut(QLabel* groupsLabel, QFrame* insertSeparator);

    QString writtenGroup() const;
    QString currentVariableName() const;
    bool buildVariable(Variable& built);
    void emitChange();
    void setMinimumViewSize();

    bool m_hideInsert;
    bool m_syncing = false;
    VariablesModel* m_catalogue;
    QListWidget* m_groups;
    QListWidget* m_variables;
    QLabel* m_variablesLabel;
    QLabel* m_titleLabel;
    QSplitter* m_splitter;
    QTextEdit* m_description;
    QTextEdit* m_sampleValue;
    ArgumentsWidget* m_arguments;
    QPushButton* m_insertButton;
};

} // namespace GuiLib
