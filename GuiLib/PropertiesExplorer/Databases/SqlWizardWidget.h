#pragma once

#include "GuiLib/PropertiesExplorer/Databases/SqlStatementModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class ConditionComponentWidget;
class QComboBox;

namespace Ui {
class SqlWizardWidget;
}

// Builds a simple query without typing SQL: a table and one column of it from the host's catalogue
// (IAppProxy::databaseTables, IAppProxy::tableColumns) and optional condition rows joined by AND or
// OR with a chosen operator precedence. Keeps a SqlStatementModel in step and announces every change
// (queryChanged); setStatement shows a stored statement when it fits.
//
// Each condition row is introduced by a conjunction combo ("---", "AND", "OR") at its left; the
// first row has none, the last combo adds a row. Choosing AND or OR in the last combo adds a row,
// "---" in another removes the row to its right. The statement follows what the form shows: a row
// without a column or a value is no condition, the conditions are grouped only while the precedence
// box shows, and a list filled anew keeps the table or column chosen where it holds it; so a
// control put back as it was gives back the statement it gave. Without a table or a column the
// statement is empty (no statement). Object names as in the form: "tablesComboBox",
// "columnsComboBox", "conditionCheckBox", "conditionFrame", "precedenceGroupBox",
// "orThenAndRadioButton", "andThenOrRadioButton"; the combos carry "canCreate" (true while they
// can still add a row). Needs a registered IAppProxy. Main thread only.
class SqlWizardWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SqlWizardWidget(QWidget* parent);
    ~SqlWizardWidget() override;

    // Loads the data source's tables; false when it has none (nothing is chosen then: no statement).
    bool setDataSource(const QString& dataSource);
    // From now on a list of tables filled anew chooses none (no statement) until the user chooses
    // one, where it would choose its first. Before the first data source.
    void startWithNoTable() { m_firstTableUnchosen = true; }
    // Whether the data source lists tables to choose from.
    bool listsTables() const;
    // Shows the statement; false when it does not fit the wizard (status() says why), which then
    // keeps generating from what it shows.
    bool setStatement(const QString& statement);
    // The statement of the wizard's choices.
    QString query();
    QString dataSource() const { return m_dataSource; }
    // The table and the column the statement selects; empty while none is chosen.
    QString table() const { return m_model.table(); }
    QString column() const { return m_model.column(); }
    int status() const { return m_model.status(); }

signals:
    void columnsChanged(const QStringList& columns);
    void queryChanged();

private slots:
    void on_tablesComboBox_currentIndexChanged(int index);
    void on_columnsComboBox_currentIndexChanged(int index);
    void on_andThenOrRadioButton_clicked(bool checked);
    void on_orThenAndRadioButton_clicked(bool checked);
    void ConjunctionChanged(int index);
    void ConditionComponentChanged();

private:
    ConditionComponentWidget* newRow();
    QComboBox* newConjunctionCombo();
    void placeRow(ConditionComponentWidget* row, QComboBox* combo);
    void clearRows();
    void applyPrecedence(int precedence);
    // After a statement that did not fit: the model takes back what the form shows (the parse
    // left the statement's own table, column, columns and conditions in it).
    void keepShownChoices();

    std::unique_ptr<Ui::SqlWizardWidget> m_form;
    SqlStatementModel m_model;
    QString m_dataSource;
    QList<QComboBox*> m_combos;
    QHash<QComboBox*, ConditionComponentWidget*> m_rows;
    // The table and column the user (or the statement shown) chose last: a list filled anew (another
    // data source, another table) makes them current again where it holds them, so that choosing
    // back gives back the statement it gave.
    QString m_chosenTable;
    QString m_chosenColumn;
    // While a list is filled anew: its changes are no choice.
    bool m_refilling = false;
    // startWithNoTable: no table is chosen until the user chooses one.
    bool m_firstTableUnchosen = false;
};
