#pragma once

#include <QDialog>
#include <QDomElement>
#include <QString>

class QLineEdit;

namespace Client09 {

class CustomFilterDialogTool;
class CustomFilterRow;

// The modal editor of one custom filter: its name and its tree of rule groups. Ok checks the name
// (not empty, not another filter's), writes the filter document and hands it to the tool to store;
// the dialog is accepted only once the filter was saved. Run it with exec(), then read filterId()
// and filterName().
class CustomFilterDialog : public QDialog
{
    Q_OBJECT

public:
    // A null root opens a new filter (with a new id); otherwise the `Root` element of the filter
    // `filterId` is edited.
    CustomFilterDialog(QWidget* parent, CustomFilterDialogTool* tool, const QDomElement& root, const QString& filterId);

    // The name field's text, trimmed.
    QString filterName() const;
    QString filterId() const { return m_filterId; }

    QLineEdit* nameField() const { return m_nameField; }
    CustomFilterRow* rootRow() const { return m_rootRow; }

public slots:
    void CreateFilter();

private:
    CustomFilterDialogTool* m_tool;
    QLineEdit* m_nameField;
    QString m_filterId;
    QString m_openedName;
    CustomFilterRow* m_rootRow;
};

} // namespace Client09
