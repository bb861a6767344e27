#pragma once

#include "TorvexSupportCommon/Properties/ValueRecords.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPalette>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace GuiLib {

// Edits a list of data fields, each named by its tag, in a list of tags beside an editor of the
// field on show. Two kinds, by editor key:
//   "userdatafieldsedit"            private data fields: a tag and a default value;
//   "codewrightmetadatafieldsedit"  script metadata fields: a tag, a model ("XML", "JDF", "XMP" or
//                                   "Opaque") and the path of a backing file, chosen with a file
//                                   chooser that starts at the last path chosen for the model.
// Tags are compared exactly. The list and the header follow the tag as it is typed; a tag that is
// empty or names another field turns the tag editor red while they show the tag the field had when
// it was shown, which it keeps (on another selection, Add or OK too) with the rest of the edit.
// Input records that share a tag show as one field, the later record.
// Values are plain text. Run it with exec() and read dataFields() after an accepted run.
// Object names (for style sheets and tests): "tagList", "headerLabel", "tagEdit", "valueEdit".
// Main thread only; the host's IAppProxy keeps the chooser's last paths.
class DataFieldsDialog : public QDialog
{
    Q_OBJECT

public:
    DataFieldsDialog(QWidget* parent, const QString& title, const QList<DataFieldDefinition>& fields,
                     const QString& editorKey);

    // The fields in list order.
    QList<DataFieldDefinition> dataFields() const;

protected slots:
    void itemSelectionChanged();
    void addClicked();
    void removeClicked();
    void okClicked();
    void updateDialog();
    void chooseMetadataClicked();
    void validateLabelEdit();

private:
    struct ModelButton
    {
        QRadioButton* button;
        QString model;   // untranslated, as stored
        QString pattern; // of its backing files
    };

    bool isCodewright() const;
    QListWidgetItem* soleSelectedItem() const;
    void showField(const DataFieldDefinition& field);
    void commitField();
    bool tagExists(const QString& tag) const;
    QString newTagName() const;
    // Null when none is checked (and always outside codewright mode).
    const ModelButton* checkedModelButton() const;
    void uncheckModels();

    QLabel* m_headerLabel;
    QString m_editorKey;
    QString m_currentTag;
    // The tag of the field on show when it was shown, which no other field can take meanwhile.
    QString m_shownTag;
    QMap<QString, DataFieldDefinition> m_fields;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_chooseButton = nullptr; // codewright only
    QListWidget* m_tagList;
    QLineEdit* m_tagEdit;
    QTextEdit* m_valueEdit;
    QList<ModelButton> m_modelButtons; // codewright only
    QPalette m_warningPalette;
};

} // namespace GuiLib
