#pragma once

#include <QDialog>
#include <QString>

class MetadataFields;
class QSplitter;
class QToolButton;
class QPushButton;

namespace GuiLib {

class MetadataTree;

// The editor of a metadata field definition list (editor key "metadatafields"): the fields as a
// tree on the left (MetadataTree: add, remove, make dependent, make independent; for a check point
// also take over fields of submit points), the properties of the current field on the right
// (MetadataFieldsEdit). Run it with exec(); after an accepted run fieldsXml() is the new value
// ("" for no field). The splitter between the halves is kept in the user setting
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
class MetadataFieldsDialog : public QDialog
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

    MetadataTree* m_tree;
    QWidget* m_editor;
    QSplitter* m_splitter;
    QToolButton* m_addButton;
    QToolButton* m_addExtraButton;
    QToolButton* m_removeButton;
    QToolButton* m_dependentButton;
    QToolButton* m_independentButton;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

} // namespace GuiLib
