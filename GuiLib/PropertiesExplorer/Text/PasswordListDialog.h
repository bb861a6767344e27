#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace GuiLib {

// Edits a list of passwords ("passwdef") without ever showing one: a masked line edit per
// password, each with its "Remove" button, and "Add" for another. An empty list starts with one
// empty field. Nothing is logged. Run it with exec() and read passwords() after an accepted run.
// Object names (for style sheets and tests): "passwordEdit" (each field), "removeButton" (each),
// "addButton", "descriptionLabel". Main thread only.
class PasswordListDialog : public QDialog
{
    Q_OBJECT

public:
    // An empty `labelText` hides the label.
    PasswordListDialog(QWidget* parent, const QString& title, const QString& labelText, const QStringList& passwords);

    // The passwords in field order, empty fields left out.
    QStringList passwords() const;

protected slots:
    void addClicked();

private:
    QLineEdit* appendField(const QString& password);
    void removeField(QWidget* row, QLineEdit* edit);

    QVBoxLayout* m_fields;
    QList<QLineEdit*> m_edits;
    QPushButton* m_addButton;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

} // namespace GuiLib
