#pragma once

#include "TorvexSupportCommon/Properties/ValueRecords.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPalette>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace GuiLib {

// Edits a list of global data fields, each a scope, a tag and a default value, in a tree of scopes
// and tags beside an editor of the field on show. A field is known by its scope immediately
// followed by its tag (so scope "ab" with tag "c" and scope "a" with tag "bc" are the same key).
// The tree and the header follow the scope and the tag as they are typed; a scope or tag that is
// empty or makes another field's key turns its editor red while they show the scope and tag the
// field had when it was shown, which it keeps (on another selection, Add or OK too) with the rest of
// the edit. Input records that share a key show as one field, the later record.
// Values are plain text. Run it with exec() and read dataFields() after an accepted run.
// Object names (for style sheets and tests): "fieldTree", "headerLabel", "scopeEdit", "tagEdit", "valueEdit".
// Main thread only.
class GlobalDataFieldsDialog : public QDialog
{
    Q_OBJECT

public:
    GlobalDataFieldsDialog(QWidget* parent, const QString& title, const QList<DataFieldDefinition>& fields);

    // The fields in tree order.
    QList<DataFieldDefinition> dataFields() const;

protected slots:
    void itemSelectionChanged();
    void addClicked();
    void removeClicked();
    void okClicked();
    void updateDialog();
    void validateLabelEdit();

private:
    QTreeWidgetItem* soleSelectedItem() const;
    QList<QTreeWidgetItem*> itemsWithKey(const QString& scope, const QString& tag) const;
    void appendItem(const QString& scope, const QString& tag);
    void showField(const DataFieldDefinition& field);
    void commitField();
    bool keyExists(const QString& key) const;
    QString newTagName() const;

    QLabel* m_headerLabel;
    // Empty, or the scope and the tag of the field on show.
    QStringList m_currentKey;
    // The scope and the tag of the field on show when it was shown, which no other field can take
    // meanwhile.
    QStringList m_shownKey;
    QMap<QString, DataFieldDefinition> m_fields;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QTreeWidget* m_fieldTree;
    QLineEdit* m_scopeEdit;
    QLineEdit* m_tagEdit;
    QTextEdit* m_valueEdit;
    QPalette m_warningPalette;
};

} // namespace GuiLib
