#pragma once

#include "Mantlelib/Records/Variable.h"

#include <QDialog>
#include <QString>

#include <memory>

class QAbstractButton;
class QListWidgetItem;
class ReasonNote;

namespace GuiLib {
class SampleJobsView;
}

namespace Ui {
class SqlStatementDialog;
}

// Edits a database query: which data source to ask ("Connection") and which SQL statement to run
// ("SQL"), both arguments of the query variable. The statement is built in the SQL wizard or typed
// by hand ("Manual editing"); a stored statement the wizard cannot show opens in manual mode with
// its text intact, and a data source the list does not hold stays the query's until the user picks
// a row, so OK on an unchanged query gives it back as it came. What OK gives follows what the dialog
// shows: a statement with no table chosen (or an empty typed one) is none, and OK is off meanwhile,
// the note "okReason" beside it saying why. "Validate statement" tries it on a
// sample job through the host (IAppProxy::runSqlStatement); host texts are shown as plain text.
// "Configure" edits the data source list of the setting "ExternalData/DatabaseConnections" through
// the editor "dbconnections".
//
// Object names as in the form ("odbcSourceListWidget", "sqlWizardWidget", "manualCheckBox",
// "plainTextEdit", "validatePushButton", "insertVariablePushButton",
// "managingDataSourcesPushButton", "sampleValueLabel", "errorIconLabel", "errorTextLabel",
// "buttonBox"). Needs a registered IAppProxy. Main thread only.
class SqlStatementDialog : public QDialog
{
    Q_OBJECT

public:
    // With `noTableChosen` and no statement, the wizard starts with no table chosen (a secret's
    // dialog, whose untouched answer is then no statement): OK is off until one is.
    SqlStatementDialog(const Variable& query, QWidget* parent, bool noTableChosen = false);
    ~SqlStatementDialog() override;

    // The query OK gives, at any time: the query with the statement and the data source shown.
    Variable variable() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_manualCheckBox_clicked(bool checked);
    void on_validatePushButton_clicked();
    void on_managingDataSourcesPushButton_clicked();
    void on_insertVariablePushButton_clicked();
    void on_odbcSourceListWidget_currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void on_buttonBox_clicked(QAbstractButton* button);
    void CurrentJobChanged(const QString& jobPrefix, const QString& objectId);
    void QueryChanged();

private:
    bool loadDataSources();
    bool selectDataSource(const QString& name);
    void takeQuery();
    void enterManualMode(const QString& statement);
    void enableControls(bool enabled);
    QString currentStatement() const;
    QString currentConnection() const;
    // Why what the dialog shows is no statement; empty when it is one.
    QString whyNoStatement() const;
    void updateOk();
    void showError(const QString& text);
    void clearError();
    void setSampleValue(const QString& text);
    void elideSampleValue();

    std::unique_ptr<Ui::SqlStatementDialog> m_form;
    Variable m_variable;
    GuiLib::SampleJobsView* m_sampleJobs = nullptr;
    // The data source the query names while the list does not hold it: the query's connection
    // until the user picks a row or leaves manual mode, so OK on an unchanged query keeps it.
    QString m_unlistedConnection;
    // While a row is made current by name (not by the user).
    bool m_selectingByName = false;
    // Beside OK: why it is off.
    ReasonNote* m_okReason = nullptr;
};
