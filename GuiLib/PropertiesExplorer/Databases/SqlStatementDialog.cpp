/*
 * Edits the SQL statement and data source of a query, either with the wizard or as typed text, and
 * can try the statement on a sample job. The manual check box decides which side counts:
 * currentStatement() and currentConnection() read from it, and updating OK, validating and
 * variable() all build on these two. m_unlistedConnection holds a data source the query names but
 * the list lacks, until the user picks a row or goes back to the wizard. Construction fills the
 * list first, then takes the query, since taking it selects a row.
 */
#include "GuiLib/PropertiesExplorer/Databases/SqlStatementDialog.h"

#include "BasicQtGui/Widgets/ReasonNote.h"
#include "BasicQtGui/Widgets/ScrollingContent.h"
#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Databases/SqlWizardWidget.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/SampleJobs/SampleJobsView.h"
#include "Mantlelib/Fields/DataSourceFields.h"
#include "TorvexSupportCommon/Properties/EditPropertyValue.h"
#include "TorvexSupportCommon/Properties/StorableText.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include "ui_SqlStatementDialog.h"

#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

using QVCore::XMLValues;

const QString kSqlArgument = QStringLiteral("SQL");
const QString kConnectionArgument = QStringLiteral("Connection");
// Names of dynamic properties: the sample jobs view carries the flow, job and object chosen for
// validation, and the sample value label carries its full text.
const char* const kSqlFlowIdProperty = "flowId";
const char* const kSqlJobPrefixProperty = "jobPrefix";
const char* const kSqlObjectIdProperty = "objectId";
const char* const kSqlOriginalValueProperty = "originalValue";
const int kSqlHostErrorLength = 1000;

QList<QFileInfo> sqlSampleJobFiles(const QStringList& paths)
{
    QList<QFileInfo> jobs;
    for (const QString& path : paths)
        jobs.append(QFileInfo(path));
    return jobs;
}

// A list text: its full name is two parts, the second "TextIndexed".
bool isListTextVariable(const Variable& variable)
{
    const QStringList parts = variable.fullName.split(QLatin1Char('.'));
    return parts.size() == 2 && parts.at(1) == QLatin1String("TextIndexed");
}

// Names are matched without regard to case and the first match is changed in place, keeping its
// spelling: setting "SQL" on an argument "sql" changes that one's value. Only when none matches is
// a new argument appended.
void setArgument(Variable& variable, const QString& name, const QString& value)
{
    for (Argument& argument : variable.arguments) {
        if (argument.name.compare(name, Qt::CaseInsensitive) == 0) {
            argument.value = value;
            return;
        }
    }
    variable.arguments.append({name, value});
}

} // namespace

SqlStatementDialog::SqlStatementDialog(const Variable& query, QWidget* parent, bool noTableChosen)
    : QDialog(parent)
    , m_form(std::make_unique<Ui::SqlStatementDialog>())
    , m_variable(query)
{
    // setupUi() also connects the on_<object>_<signal> slots by name, so renaming such a slot or
    // its widget undoes the connection.
    m_form->setupUi(this);
    m_form->topLine->setFrameShape(QFrame::HLine);
    m_form->bottomLine->setFrameShape(QFrame::HLine);
    m_form->errorTextLabel->setWordWrap(true);
    m_form->sampleValueLabel->installEventFilter(this);
    m_form->errorIconLabel->setPixmap(QPixmap(QStringLiteral(":/Images/Properties/img_SyntaxError_Large.png")));
    clearError();
    connect(m_form->sqlWizardWidget, &SqlWizardWidget::queryChanged, this, &SqlStatementDialog::QueryChanged);
    // Pressing the row that is already current picks it too (no change of row is announced).
    connect(m_form->odbcSourceListWidget, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        // Only a held unlisted connection makes a press on the current row matter. The slot then
        // clears it and loads the row's data source into the wizard.
        if (!m_unlistedConnection.isEmpty())
            on_odbcSourceListWidget_currentItemChanged(item, item);
    });

    QString flowId;
    QMap<QString, QString> jobInfo;
    const QStringList jobs = GuiLib::IAppProxy::instance()->sampleJobs(flowId, jobInfo);
    if (jobs.isEmpty()) {
        m_form->sampleJobsLabel->hide();
    } else {
        m_sampleJobs = new GuiLib::SampleJobsView(sqlSampleJobFiles(jobs), jobInfo, this, true);
        m_sampleJobs->setObjectName(QStringLiteral("sampleJobsView"));
        m_form->sampleJobsVerticalLayout->addWidget(m_sampleJobs);
        m_sampleJobs->setProperty(kSqlFlowIdProperty, flowId);
        connect(m_sampleJobs, &GuiLib::SampleJobsView::currentJobChanged, this,
                &SqlStatementDialog::CurrentJobChanged);
    }

    // OK is off while the dialog shows no statement, the note beside it saying why.
    m_okReason = new ReasonNote(m_form->buttonBox->button(QDialogButtonBox::Ok), this);
    m_okReason->setObjectName(QStringLiteral("okReason"));
    m_form->errorLayout->insertWidget(m_form->errorLayout->indexOf(m_form->buttonBox), m_okReason);
    connect(m_form->plainTextEdit, &QPlainTextEdit::textChanged, this, &SqlStatementDialog::updateOk);

    // Where the screen is too small, all but the message and buttons scrolls.
    ScrollingContent::wrap(this, m_form->errorLayout);
    // Only a query without a statement starts with no table; an existing statement brings its own.
    // This comes before takeQuery(), whose selection of a row gives the wizard its first data
    // source.
    if (noTableChosen && query.getArgValue(kSqlArgument).isEmpty())
        m_form->sqlWizardWidget->startWithNoTable();
    enableControls(loadDataSources());
    takeQuery();
    updateOk();
    GuiLib::EditorDialogParts::finishConstruction(this);
}

// A statement selects from a table: the wizard's needs one chosen (and a column), a typed one some
// text. OK gives what the dialog shows, so it is off while that is no statement.
QString SqlStatementDialog::whyNoStatement() const
{
    if (m_form->manualCheckBox->isChecked())
        return m_form->plainTextEdit->toPlainText().trimmed().isEmpty() ? tr("Type the SQL statement.") : QString();
    // From here on the wizard has no statement. The tests follow the order in which the user has
    // to act (data source, table, columns) and the first gap gives the note: with an empty source
    // list it is "Configure", though no table is chosen either.
    if (!currentStatement().isEmpty())
        return QString();
    if (m_form->odbcSourceListWidget->count() == 0)
        return tr("Add an ODBC data source with \"Configure\".");
    const SqlWizardWidget* wizard = m_form->sqlWizardWidget;
    if (wizard->table().isEmpty() && wizard->listsTables())
        return tr("Choose a table.");
    if (wizard->table().isEmpty()) {
        return tr("The ODBC data source \"%1\" lists no tables: type the statement under \"Manual editing\".")
            .arg(currentConnection());
    }
    return tr("The table \"%1\" lists no columns: type the statement under \"Manual editing\".").arg(wizard->table());
}

void SqlStatementDialog::updateOk()
{
    // The wizard announces its first statement while the dialog is still being built.
    if (m_okReason)
        m_okReason->setReason(whyNoStatement());
}

SqlStatementDialog::~SqlStatementDialog()
{
    // The label is a child widget and is deleted by the base class after m_form is gone. The
    // filter reads m_form, so it is taken off while that still exists.
    m_form->sampleValueLabel->removeEventFilter(this);
}

// Fills the list from the host's setting and keeps the choice by name, since the items are made
// anew. False means there is nothing to choose from: a text that is not valid leaves the old rows
// standing, while a valid one without records empties the list.
bool SqlStatementDialog::loadDataSources()
{
    const QString text =
        GuiLib::IAppProxy::instance()->value(XMLValues::UP_ED_DBCONNECTIONS, QString()).toString();
    const DataSourceFields sources(text);
    if (!sources.isValid())
        return false;
    QListWidget* list = m_form->odbcSourceListWidget;
    // An unlisted connection goes before the current row, which is then only a stand-by. On the
    // first load there is neither, so no row is selected here and takeQuery() does it.
    const QString remembered = !m_unlistedConnection.isEmpty() ? m_unlistedConnection
        : list->currentItem()                                  ? list->currentItem()->text()
                                                               : QString();
    {
        // Clearing would announce a null current row, and the slot would take that as the user's
        // act: it would drop m_unlistedConnection and show the "empty" message.
        const QSignalBlocker blocker(list);
        list->clear();
    }
    const QList<QVCore::FlowObjectField> records = sources.getFields();
    if (records.isEmpty())
        return false;
    for (const QVCore::FlowObjectField& record : records) {
        auto* item = new QListWidgetItem(record.getProperty(QVCore::XMLKey::DB_NAME), list);
        item->setData(Qt::UserRole, record.getName());
    }
    // A held connection that is now in the list becomes an ordinary row. If it is still missing,
    // the first row is made current and the held name stays.
    if (!remembered.isEmpty() && selectDataSource(remembered))
        m_unlistedConnection.clear();
    return true;
}

// Makes the row with exactly this name current, or the first row when there is none, and tells
// which it was. With rows "A" and "B", the name "C" makes "A" current and returns false; it is up
// to the caller to keep "C". An empty list also gives false.
bool SqlStatementDialog::selectDataSource(const QString& name)
{
    // setCurrentRow() calls the currentItemChanged slot before it returns, so the flag is up while
    // the slot runs and the slot can tell this selection from the user's. The rollback resets it
    // on every return.
    const QScopedValueRollback<bool> selecting(m_selectingByName, true);
    QListWidget* list = m_form->odbcSourceListWidget;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == name) {
            list->setCurrentRow(row);
            return true;
        }
    }
    list->setCurrentRow(0);
    return false;
}

void SqlStatementDialog::on_odbcSourceListWidget_currentItemChanged(QListWidgetItem* current, QListWidgetItem*)
{
    // A row the user makes current is the query's data source from now on.
    if (!m_selectingByName)
        m_unlistedConnection.clear();
    if (!current) {
        showError(tr("The ODBC data source is empty"));
        return;
    }
    // The sample value came from the data source selected before, so it goes with it.
    setSampleValue(QString());
    if (m_form->sqlWizardWidget->setDataSource(current->text()))
        clearError();
    else
        showError(tr("The ODBC data source '%1' is not valid").arg(current->text()));
    updateOk();
}

// Ends in one of three ways: the wizard shows the statement; the named data source is not listed
// and its name is held, in manual mode; or the source is no obstacle but the statement goes to
// manual mode. With neither a connection nor a statement the dialog stays in wizard mode.
void SqlStatementDialog::takeQuery()
{
    const QString connection = m_variable.getArgValue(kConnectionArgument);
    const QString statement = m_variable.getArgValue(kSqlArgument);
    // Selecting comes first because it gives the wizard, through the slot, the data source against
    // which setStatement() works.
    const bool selected = selectDataSource(connection);
    if (selected && m_form->sqlWizardWidget->setStatement(statement))
        return;
    if (!connection.isEmpty() && !selected) {
        // Kept as the query's data source (the first row is current only to show the list).
        m_unlistedConnection = connection;
        // The message has to come after the selection: the slot run for the first row clears the
        // error when that row's data source is valid.
        showError(tr("The ODBC data source '%1' is not available").arg(connection));
        enterManualMode(statement);
        return;
    }
    // A statement the wizard does not show (it refused it, or no data source was named to read it
    // with) is kept in manual mode, not replaced by the wizard's.
    if (!statement.isEmpty()) {
        showError(tr("The SQL statement is available for manual editing only"));
        enterManualMode(statement);
    }
}

// setChecked() does not emit clicked(), so the slot is called by hand to switch the controls. The
// statement is set last because the slot rewrites the editor with the text it already holds.
void SqlStatementDialog::enterManualMode(const QString& statement)
{
    m_form->manualCheckBox->setChecked(true);
    on_manualCheckBox_clicked(true);
    m_form->plainTextEdit->setPlainText(statement);
}

QString SqlStatementDialog::currentStatement() const
{
    if (m_form->manualCheckBox->isChecked())
        return m_form->plainTextEdit->toPlainText();
    return m_form->sqlWizardWidget->query();
}

QString SqlStatementDialog::currentConnection() const
{
    if (m_form->manualCheckBox->isChecked()) {
        // The held name wins over the current row, which was selected only so that the list shows
        // something. Without this, OK would move the query to the first data source.
        if (!m_unlistedConnection.isEmpty())
            return m_unlistedConnection;
        const QListWidgetItem* current = m_form->odbcSourceListWidget->currentItem();
        return current ? current->text() : QString();
    }
    return m_form->sqlWizardWidget->dataSource();
}

void SqlStatementDialog::QueryChanged()
{
    // In wizard mode the editor mirrors the wizard's statement, so switching to manual editing
    // starts from it. In manual mode currentStatement() is the editor's own text, so a change in
    // the wizard cannot replace what was typed.
    m_form->plainTextEdit->setPlainText(currentStatement());
    updateOk();
}

void SqlStatementDialog::on_manualCheckBox_clicked(bool checked)
{
    // Only leaving manual mode can lose text, as the wizard's statement then takes the editor's
    // place; an empty editor has nothing to lose and is not asked about.
    if (!checked && !m_form->plainTextEdit->toPlainText().isEmpty()) {
        const QMessageBox::StandardButton answer = QMessageBox::warning(
            this, tr("Build SQL statement"),
            tr("Are you sure to switch off manual editing mode?\nThis might result in loosing the current SQL "
               "statement."),
            QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok) {
            // The click has already unticked the box, so Cancel ticks it again. This does not emit
            // clicked(), so the slot is not entered a second time.
            m_form->manualCheckBox->setChecked(true);
            return;
        }
    }
    // The wizard reads the current row's data source.
    if (!checked)
        m_unlistedConnection.clear();
    // The box already has its new state here: switched on, the editor keeps its text; switched
    // off, it gets the wizard's statement.
    m_form->plainTextEdit->setPlainText(currentStatement());
    m_form->sqlWizardWidget->setEnabled(!checked);
    m_form->plainTextEdit->setEnabled(checked);
    m_form->insertVariablePushButton->setEnabled(checked);
    updateOk();
}

void SqlStatementDialog::enableControls(bool enabled)
{
    // The check box's own enabled state stands for the whole group, so a call that changes nothing
    // leaves the other controls alone.
    if (m_form->manualCheckBox->isEnabled() == enabled)
        return;
    m_form->manualCheckBox->setEnabled(enabled);
    m_form->validatePushButton->setEnabled(enabled);
    // Only the side in use is switched; the other side stays as on_manualCheckBox_clicked() left
    // it.
    if (m_form->manualCheckBox->isChecked()) {
        m_form->insertVariablePushButton->setEnabled(enabled);
        m_form->plainTextEdit->setEnabled(enabled);
    } else {
        m_form->sqlWizardWidget->setEnabled(enabled);
    }
}

void SqlStatementDialog::on_insertVariablePushButton_clicked()
{
    const QString editor = XMLValues::EDITOR_SLTEXTWITHVAR;
    bool cancelled = false;
    const QString text = TorvexSupportCommon::editPropertyValue(
        editor, QString(), tr("Define text with variables"), QString(), &cancelled, nullptr, QStringLiteral("string"),
        editor, QString(), QString(), QString(), QStringLiteral("Database"), nullptr, this);
    // The text goes in at the cursor and replaces a selection; a cancelled or empty result leaves
    // the statement untouched.
    if (!cancelled && !text.isEmpty())
        m_form->plainTextEdit->insertPlainText(text);
}

void SqlStatementDialog::on_managingDataSourcesPushButton_clicked()
{
    GuiLib::IAppProxy* host = GuiLib::IAppProxy::instance();
    const QString key = XMLValues::UP_ED_DBCONNECTIONS;
    const QString editor = XMLValues::EDITOR_DBCONNECTIONS;
    bool cancelled = false;
    const QString sources = TorvexSupportCommon::editPropertyValue(
        editor, host->value(key, QString()).toString(), tr("Define data sources"), QString(), &cancelled, nullptr,
        editor, editor, QString(), QString(), QString(), QString(), nullptr, this);
    if (!cancelled) {
        // The setting is stored before loadDataSources(), which reads the list back from the host
        // and not from this text.
        host->setValue(key, sources);
        host->preferenceChanged(key, sources, editor);
        loadDataSources();
    }
    // The rows are counted instead of using the result of loadDataSources(): after Cancel nothing
    // was loaded, and a text that is not valid leaves the old rows usable.
    const bool hasRows = m_form->odbcSourceListWidget->count() > 0;
    if (!hasRows)
        showError(tr("The ODBC data source is empty"));
    enableControls(hasRows);
    updateOk();
}

void SqlStatementDialog::CurrentJobChanged(const QString& jobPrefix, const QString& objectId)
{
    m_sampleJobs->setProperty(kSqlJobPrefixProperty, jobPrefix);
    m_sampleJobs->setProperty(kSqlObjectIdProperty, objectId);
}

Variable SqlStatementDialog::variable() const
{
    // Works on a copy, so the query's other arguments are kept and m_variable stays unchanged.
    // Statement and connection are read from the dialog now, whether or not they were validated.
    Variable query = m_variable;
    setArgument(query, kSqlArgument, currentStatement());
    setArgument(query, kConnectionArgument, currentConnection());
    return query;
}

void SqlStatementDialog::on_validatePushButton_clicked()
{
    const QString statement = currentStatement();
    // The host gets the whole variable as well as the statement, so m_variable is brought up to
    // what the dialog shows before the run.
    setArgument(m_variable, kSqlArgument, statement);
    const QString connection = currentConnection();
    if (connection.isEmpty()) {
        showError(tr("Cannot perform SQL statement validation: ODBC data source is not defined"));
        return;
    }
    setArgument(m_variable, kConnectionArgument, connection);
    if (!m_sampleJobs) {
        showError(tr("Cannot perform SQL statement validation: no sample jobs available"));
        return;
    }
    const QString jobPrefix = m_sampleJobs->property(kSqlJobPrefixProperty).toString();
    const QString objectId = m_sampleJobs->property(kSqlObjectIdProperty).toString();
    // Either value is enough to name a job; only when both are empty has none been chosen.
    if (jobPrefix.isEmpty() && objectId.isEmpty()) {
        showError(tr("Cannot perform SQL statement validation: sample job is not selected"));
        return;
    }
    QString result;
    QString error;
    const bool ran = GuiLib::IAppProxy::instance()->runSqlStatement(
        statement, connection, jobPrefix, m_sampleJobs->property(kSqlFlowIdProperty).toString(), m_variable, objectId,
        result, error);
    if (!ran) {
        // A host message is cut to its first 1000 characters so that it fits the dialog; a failure
        // without a message gets a general text.
        showError(error.isEmpty() ? tr("Unknown error during SQL statement validation") : error.left(kSqlHostErrorLength));
        setSampleValue(QString());
        return;
    }
    if (result.isEmpty()) {
        showError(tr("SQL statement executed successfully but returned no value or information"));
        setSampleValue(QString());
        return;
    }
    setSampleValue(result);
    // A comma is taken as the sign of several values, which only a list text can hold: "a,b"
    // brings the message for any other variable. The result stays on show beside the message, so
    // the user can see what came back.
    if (result.contains(QLatin1Char(',')) && !isListTextVariable(m_variable))
        showError(tr("SQL statement returned too many values"));
    else
        clearError();
}

void SqlStatementDialog::on_buttonBox_clicked(QAbstractButton* button)
{
    if (m_form->buttonBox->buttonRole(button) == QDialogButtonBox::AcceptRole) {
        const QString statement = currentStatement();
        const QString refusal = TorvexSupportCommon::unstorableTextMessage(tr("The statement"), statement);
        // A non-empty message means the statement cannot be stored; the dialog then stays open so
        // the text can be corrected.
        if (!refusal.isEmpty()) {
            showError(refusal);
            return;
        }
        accept();
        return;
    }
    reject();
}

void SqlStatementDialog::showError(const QString& text)
{
    m_form->errorTextLabel->setText(text);
    m_form->errorIconLabel->show();
}

void SqlStatementDialog::clearError()
{
    m_form->errorTextLabel->setText(QString());
    m_form->errorIconLabel->hide();
}

// The full text is kept in a property because the label holds only the shortened one; eliding that
// again after a resize could never bring back the lost end.
void SqlStatementDialog::setSampleValue(const QString& text)
{
    m_form->sampleValueLabel->setProperty(kSqlOriginalValueProperty, text);
    elideSampleValue();
}

void SqlStatementDialog::elideSampleValue()
{
    QLabel* label = m_form->sampleValueLabel;
    const QString original = label->property(kSqlOriginalValueProperty).toString();
    label->setText(label->fontMetrics().elidedText(original, Qt::ElideRight, label->contentsRect().width()));
}

bool SqlStatementDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form->sampleValueLabel && event->type() == QEvent::Resize) {
        // The text is shortened anew from the full one for the new width, so a wider label shows
        // more of it. Returning true ends the event here, and the label itself does not get it.
        elideSampleValue();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
