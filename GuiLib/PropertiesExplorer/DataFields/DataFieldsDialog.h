#pragma once

#include "GuiLib/PropertiesExplorer/Dialogs/RecordListSteps.h"
#include "TorvexSupportCommon/Properties/ValueRecords.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QVBoxLayout;

namespace GuiLib {

// Edits a list of data fields, each named by its tag, in a list of tags beside an editor of the
// field on show. Two kinds (the editor dispatch picks one by the key row's variant):
//   PrivateFields  ("userdatafieldsedit") a tag and a default value;
//   ScriptFields   ("codewrightmetadatafieldsedit") a tag, a model ("XML", "JDF", "XMP" or
//                  "Opaque") and the path of a backing file, chosen with a file chooser that
//                  starts at the last path chosen for the model.
// The list's steps and its name rule are those of every list beside a form (RecordListSteps): a
// tag is kept without blanks around it; the list and the header follow the tag as it is typed; a
// tag that is empty, another field's or the field's own in other case turns the tag editor red
// while they show the tag the field keeps, which it keeps (on another selection, Add or OK too)
// with the rest of the edit. Input records that share a tag show as one field, the later record.
// Return in a field presses OK. Values are plain text. Run it with exec() and read dataFields()
// after an accepted run.
// Object names (for style sheets and tests): "tagList", "headerLabel", "tagEdit", "valueEdit".
// Main thread only; the host's IAppProxy keeps the chooser's last paths.
class DataFieldsDialog : public QDialog, private RecordListSteps::Records
{
    Q_OBJECT

public:
    enum class Kind { PrivateFields, ScriptFields };
    Q_ENUM(Kind)

    DataFieldsDialog(QWidget* parent, const QString& title, const QList<DataFieldDefinition>& fields, Kind kind);

    // The fields in list order.
    QList<DataFieldDefinition> dataFields() const;

protected slots:
    void addClicked();
    void removeClicked();
    void okClicked();
    void updateDialog();
    void chooseMetadataClicked();

private:
    struct ModelButton
    {
        QRadioButton* button;
        QString model;   // untranslated, as stored
        QString pattern; // of its backing files
    };

    // What the list's steps ask of the dialog (RecordListSteps::Records).
    void showRecord(int row) override;
    void writeRecord(int row) override;
    void renameRecord(int row, const QStringList& name) override;
    int addRecord(const QStringList& name) override;
    void removeRecord(int row) override;
    QStringList numberedName(int number) const override;
    QList<QLineEdit*> nameFields() const override;
    void showName(const QStringList& name) override;
    QString nameOf(const QString& typed) const override;
    void nameShown(const QStringList& name) override;
    void rowsChanged() override;

    // The parts the constructor builds: the editor of the field on show (its header, tag, dataset
    // rows in codewright mode, and value), the buttons' connections, and the fields.
    QVBoxLayout* fieldEditor();
    // The model choice and the backing file's button; answers their labels.
    QList<QLabel*> addDatasetRows(QVBoxLayout* editor);
    void connectButtons();
    void loadFields(const QList<DataFieldDefinition>& fields);

    bool isCodewright() const;
    // Null when none is checked (and always outside codewright mode).
    const ModelButton* checkedModelButton() const;
    void uncheckModels();

    QLabel* m_headerLabel;
    Kind m_kind;
    // A field a row, in list order.
    QList<DataFieldDefinition> m_fields;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_chooseButton = nullptr; // codewright only
    QListWidget* m_tagList;
    QLineEdit* m_tagEdit;
    QTextEdit* m_valueEdit;
    QList<ModelButton> m_modelButtons; // codewright only
    // Last, so it goes first: nothing of the dialog answers it once the dialog is being destroyed.
    std::unique_ptr<RecordListSteps> m_steps;
};

} // namespace GuiLib
