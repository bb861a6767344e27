#pragma once

#include "GuiLib/PropertiesExplorer/Dialogs/RecordListSteps.h"

#include <QDialog>
#include <QString>

#include <memory>

class MetadataFields;
class QSplitter;
class QToolButton;
class QPushButton;
class QTreeWidgetItem;

namespace GuiLib {

class MetadataFieldsEdit;
class MetadataTree;

// The editor of a metadata field definition list (editor key "metadatafields"): the fields as a
// tree on the left (MetadataTree: add, remove, make dependent, make independent; for a check point
// also take over fields of submit points), the properties of the selected field on the right
// (MetadataFieldsEdit). The list's steps and its name rule are those of every list beside a form
// (RecordListSteps): the field on show takes the form's values when another is selected, at Add,
// at a move of the tree's and at OK; a label is the field's name, which the tree follows as it is
// typed; a label that is empty or another field's (letter case and blanks around it aside) turns
// the label red while the tree shows the label the field keeps, which it keeps. New fields are
// "Metadata Field <n>", the first n no label holds. Run it with exec(); after an accepted run
// fieldsXml() is the new value ("" for no field). The tree is as wide as its labels need, up to
// half the dialog, following them until the user drags the handle between the halves
// (EditorDialogParts::fitListPaneToNames); a split the user set is kept in the user setting
// "Editors/MetadataDialog_SplitterState" whether the dialog was accepted or not; the dialog's own
// size and place are the caller's (EditorDialogGeometry "MetadataFieldsEdit"). It opens on its first
// field, as the tree makes it current when it takes the focus, widened where that field's labels and
// values need more room than it has (a longer translation, a long description), within its screen.
//
// contextName "Checkpoint" marks check-point metadata: the button that takes over fields of submit
// points (IAppProxy::availableMetadataFields, then ChooseSubmitMetaFieldsDlg, whose geometry is
// kept under "ChooseSubmitMetaFields") shows only there. formEditor true shows the static form
// ":/forms/MetadataFieldEditWidget.ui" instead of the field editor, which only shows; the property
// editors always pass false.
//
// Object names (for tests and style sheets): "fieldsTree", "fieldEditor", "splitter",
// "addFieldButton", "addSubmitFieldsButton", "removeFieldButton", "makeDependentButton",
// "makeIndependentButton". Main thread only; the host's IAppProxy keeps the settings.
class MetadataFieldsDialog : public QDialog, private RecordListSteps::Records
{
    Q_OBJECT

public:
    // fields may be null or not valid: the tree starts empty.
    MetadataFieldsDialog(QWidget* parent, const QString& title, const MetadataFields* fields,
                         const QString& contextName, bool formEditor);
    ~MetadataFieldsDialog() override;

    QString fieldsXml() const;

public slots:
    void okClicked();
    void updateDialog();
    void addExtraFieldClickHandler();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* toolButton(const char* objectName, const QString& icon, const QString& toolTip);
    QTreeWidgetItem* itemOfRow(int row) const;

    // What the list's steps ask of the dialog (RecordListSteps::Records); in form mode the form
    // only shows, so no field reaches it.
    void showRecord(int row) override;
    void writeRecord(int row) override;
    void renameRecord(int row, const QStringList& name) override;
    int addRecord(const QStringList& name) override;
    void removeRecord(int row) override;
    QStringList numberedName(int number) const override;
    QList<QLineEdit*> nameFields() const override;
    void showName(const QStringList& name) override;
    void rowsChanged() override;

    MetadataTree* m_tree;
    MetadataFieldsEdit* m_fieldEditor = nullptr; // null in form mode
    QSplitter* m_splitter;
    QToolButton* m_addButton;
    QToolButton* m_addExtraButton;
    QToolButton* m_removeButton;
    QToolButton* m_dependentButton;
    QToolButton* m_independentButton;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    std::unique_ptr<RecordListSteps> m_steps;
};

} // namespace GuiLib
