#pragma once

#include "GuiLib/PropertiesExplorer/Dialogs/RecordListSteps.h"
#include "TorvexSupportCommon/Properties/ValueRecords.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;

namespace GuiLib {

// Edits a list of global data fields, each a scope, a tag and a default value, in a tree of scopes
// and tags beside an editor of the field on show. A field is named by its scope immediately
// followed by its tag (so scope "ab" with tag "c" and scope "a" with tag "bc" are the same name),
// by the one name rule of every list beside a form (RecordListSteps); scope and tag are kept without
// blanks around them. The tree and the header follow the scope and the tag as they are typed; a
// scope or tag that is empty, or differs from the field's while the name is refused (another
// field's, or the field's own in other case), turns its editor red while they show the scope and
// tag the field keeps, which it keeps (on another selection, Add or OK too) with the rest of the
// edit. Input records that share a name show as one field, the later record. Return in a field
// presses OK. Values are plain text. Run it with exec() and read dataFields() after an accepted run.
// Object names (for style sheets and tests): "fieldTree", "headerLabel", "scopeEdit", "tagEdit", "valueEdit".
// Main thread only.
class GlobalDataFieldsDialog : public QDialog, private RecordListSteps::Records
{
    Q_OBJECT

public:
    GlobalDataFieldsDialog(QWidget* parent, const QString& title, const QList<DataFieldDefinition>& fields);

    // The fields in tree order.
    QList<DataFieldDefinition> dataFields() const;

protected slots:
    void addClicked();
    void removeClicked();
    void okClicked();
    void updateDialog();

private:
    // What the list's steps ask of the dialog (RecordListSteps::Records); a name is the scope and
    // the tag.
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

    void appendItem(const QString& scope, const QString& tag);

    QLabel* m_headerLabel;
    // A field a row, in tree order.
    QList<DataFieldDefinition> m_fields;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QTreeWidget* m_fieldTree;
    QLineEdit* m_scopeEdit;
    QLineEdit* m_tagEdit;
    QTextEdit* m_valueEdit;
    // Last, so it goes first: nothing of the dialog answers it once the dialog is being destroyed.
    std::unique_ptr<RecordListSteps> m_steps;
};

} // namespace GuiLib
