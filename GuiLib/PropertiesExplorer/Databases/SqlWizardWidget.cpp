/*
 * Lets the user build a query from combo boxes and condition rows and keeps a SqlStatementModel in
 * step with them. Changes in the boxes and rows go through the slots into the model and end in
 * queryChanged; query then has the model write the statement. The other way, setStatement has the
 * model parse a text and rebuilds the rows from it, or puts the model back to what is shown when
 * the text does not fit. A data source must be set first, since tables and columns come from the
 * host through IAppProxy. The condition lines live in m_combos and m_rows, which have to change
 * together.
 */
#include "GuiLib/PropertiesExplorer/Databases/SqlWizardWidget.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Databases/ConditionComponentWidget.h"

#include "ui_SqlWizardWidget.h"

#include <QComboBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

const char* const kWizardTablesProperty = "tables";
// True on a combo that has no row beside it yet: choosing a conjunction there adds one.
const char* const kWizardCanCreateProperty = "canCreate";
const QString kNoConjunction = QStringLiteral("---");

void selectExactEntry(QComboBox* box, const QString& text)
{
    // Falls back to the first entry when the text is not found; for a conjunction combo that is
    // "---".
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

SqlWizardWidget::SqlWizardWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui::SqlWizardWidget>())
{
    m_form->setupUi(this);
    m_form->precedenceGroupBox->hide();
    ConditionComponentWidget* first = newRow();
    QComboBox* combo = newConjunctionCombo();
    placeRow(first, combo);
    // A combo and the row to its right form one line, and m_rows finds the row by that combo. The
    // first line has no conjunction, so nullptr stands for its combo. The last combo has no row
    // yet, so m_combos is one longer than the number of rows.
    m_combos = {nullptr, combo};
    m_rows.insert(nullptr, first);
    connect(m_form->conditionCheckBox, &QCheckBox::clicked, this, &SqlWizardWidget::ConditionComponentChanged);
}

SqlWizardWidget::~SqlWizardWidget() = default;

ConditionComponentWidget* SqlWizardWidget::newRow()
{
    auto* row = new ConditionComponentWidget(m_form->conditionScrollContents);
    // The lists come from the model, so a row added later starts with the columns of the current
    // table; after that it follows columnsChanged, connected in placeRow.
    row->setOperators(m_model.list(SqlStatementModel::Operators));
    row->SetColumns(m_model.list(SqlStatementModel::Columns));
    return row;
}

QComboBox* SqlWizardWidget::newConjunctionCombo()
{
    auto* combo = new QComboBox(m_form->conditionScrollContents);
    // The order matters: ConjunctionChanged reads index 0 as no conjunction, 1 as AND and 2 as OR.
    combo->addItem(kNoConjunction);
    combo->addItems(m_model.list(SqlStatementModel::Conjunctions));
    combo->setToolTip(tr("Add or remove a condition line."));
    combo->setProperty(kWizardCanCreateProperty, true);
    return combo;
}

void SqlWizardWidget::placeRow(ConditionComponentWidget* row, QComboBox* combo)
{
    QGridLayout* grid = m_form->conditionGridLayout;
    const int rows = grid->rowCount() == 0 ? 1 : grid->rowCount();
    grid->addWidget(row, rows - 1, 1);
    grid->addWidget(combo, rows, 0);
    row->show();
    combo->show();
    connect(this, &SqlWizardWidget::columnsChanged, row, &ConditionComponentWidget::SetColumns);
    connect(row, &ConditionComponentWidget::conditionComponentChanged, this,
            &SqlWizardWidget::ConditionComponentChanged);
    // Connected last, once the combo is filled and set. Adding its first entry moves the index
    // from -1 to 0, and ConjunctionChanged would take that for a removal.
    connect(combo, &QComboBox::currentIndexChanged, this, &SqlWizardWidget::ConjunctionChanged);
}

bool SqlWizardWidget::setDataSource(const QString& dataSource)
{
    m_dataSource = dataSource;
    const QStringList tables = GuiLib::IAppProxy::instance()->databaseTables(dataSource);
    // A data source without tables leaves nothing to choose (no statement), not the last one's tables.
    m_form->tablesComboBox->setProperty(kWizardTablesProperty, tables);
    {
        // The table chosen last comes back where the new data source has it.
        const QScopedValueRollback<bool> refilling(m_refilling, true);
        m_form->tablesComboBox->clear();
        m_form->tablesComboBox->addItems(tables);
        // Without a match the first table stays current, as addItems left it, unless the wizard is
        // to start with none and nothing was chosen yet.
        const int wanted = m_form->tablesComboBox->findText(m_chosenTable, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (wanted >= 0)
            m_form->tablesComboBox->setCurrentIndex(wanted);
        else if (m_firstTableUnchosen && m_chosenTable.isEmpty())
            m_form->tablesComboBox->setCurrentIndex(-1);
    }
    m_model.setList(SqlStatementModel::Tables, m_form->tablesComboBox->property(kWizardTablesProperty).toStringList());
    return !tables.isEmpty();
}

bool SqlWizardWidget::listsTables() const
{
    return m_form->tablesComboBox->count() > 0;
}

void SqlWizardWidget::on_tablesComboBox_currentIndexChanged(int)
{
    const QString table = m_form->tablesComboBox->currentText();
    if (!m_refilling)
        m_chosenTable = table;
    const QStringList columns =
        table.isEmpty() ? QStringList() : GuiLib::IAppProxy::instance()->tableColumns(m_dataSource, table);
    {
        // The column chosen last comes back where the table has it.
        const QScopedValueRollback<bool> refilling(m_refilling, true);
        m_form->columnsComboBox->clear();
        m_form->columnsComboBox->addItems(columns);
        const int wanted = m_form->columnsComboBox->findText(m_chosenColumn, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (wanted >= 0)
            m_form->columnsComboBox->setCurrentIndex(wanted);
    }
    // The model gets the columns before the signal goes out, so rows created from now on and rows
    // already there offer the same list.
    m_model.setList(SqlStatementModel::Columns, columns);
    emit columnsChanged(columns);
    m_model.setTable(table);
    // Refilling the columns may already have sent queryChanged with the previous table still in
    // the model; this one follows once table and columns agree.
    emit queryChanged();
}

void SqlWizardWidget::on_columnsComboBox_currentIndexChanged(int)
{
    if (!m_refilling)
        m_chosenColumn = m_form->columnsComboBox->currentText();
    // Done during a refill too: the model follows what the box shows, and only the remembered
    // choice is guarded.
    m_model.setColumn(m_form->columnsComboBox->currentText());
    emit queryChanged();
}

void SqlWizardWidget::on_andThenOrRadioButton_clicked(bool checked)
{
    if (checked)
        applyPrecedence(SqlStatementModel::AndThenOr);
}

void SqlWizardWidget::on_orThenAndRadioButton_clicked(bool checked)
{
    if (checked)
        applyPrecedence(SqlStatementModel::OrThenAnd);
}

void SqlWizardWidget::applyPrecedence(int precedence)
{
    // The statement groups its conditions only as the box shows it.
    if (precedence == SqlStatementModel::NoPrecedence) {
        // No queryChanged on this path; ConjunctionChanged, which takes it, goes on to
        // ConditionComponentChanged, and that sends one.
        m_form->precedenceGroupBox->hide();
        m_model.setPrecedence(SqlStatementModel::NoPrecedence);
        return;
    }
    // setChecked does not emit clicked, so the radio button slots do not call back into this
    // method.
    if (precedence == SqlStatementModel::OrThenAnd)
        m_form->orThenAndRadioButton->setChecked(true);
    else
        m_form->andThenOrRadioButton->setChecked(true);
    m_form->precedenceGroupBox->show();
    m_model.setPrecedence(precedence);
    emit queryChanged();
}

void SqlWizardWidget::ConjunctionChanged(int index)
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (!combo)
        return;
    if (index != 0) {
        // Only the first conjunction chosen on a line adds a row; switching the same combo from
        // AND to OR later finds the property false and keeps the row.
        if (combo->property(kWizardCanCreateProperty).toBool()) {
            ConditionComponentWidget* row = newRow();
            QComboBox* next = newConjunctionCombo();
            placeRow(row, next);
            m_combos.append(next);
            m_rows.insert(combo, row);
            combo->setProperty(kWizardCanCreateProperty, false);
        }
    } else {
        // Going back to "---" removes the line, that is the combo with the row to its right. From
        // a, AND b, OR c, clearing the AND leaves a OR c. The combo is the sender of the running
        // signal, so it is hidden now and deleted later.
        m_combos.removeOne(combo);
        ConditionComponentWidget* row = m_rows.take(combo);
        combo->hide();
        combo->deleteLater();
        if (row) {
            row->hide();
            row->deleteLater();
        }
    }
    bool hasAnd = false;
    bool hasOr = false;
    for (const QComboBox* entry : std::as_const(m_combos)) {
        hasAnd = hasAnd || (entry && entry->currentIndex() == 1);
        hasOr = hasOr || (entry && entry->currentIndex() == 2);
    }
    if (hasAnd && hasOr) {
        // isHidden rather than isVisible, which is also false while the wizard itself is not on
        // screen. A grouping the user picked survives further changes while the box is shown; a
        // box just appearing starts with AndThenOr.
        const bool shown = !m_form->precedenceGroupBox->isHidden();
        applyPrecedence(shown && m_form->orThenAndRadioButton->isChecked() ? SqlStatementModel::OrThenAnd
                                                                           : SqlStatementModel::AndThenOr);
    } else {
        applyPrecedence(SqlStatementModel::NoPrecedence);
    }
    ConditionComponentChanged();
}

// The conditions the rows show: a row without a column or a value (its field shows "<Specify a
// value>") is none, so a row added and left empty, or the box ticked again over an empty row, gives
// the statement it gave before. Two conditions are joined by the conjunction on the later one's line.
void SqlWizardWidget::ConditionComponentChanged()
{
    QList<SqlCondition> conditions;
    if (m_form->conditionCheckBox->isChecked()) {
        // Stops before the last combo, which has no row.
        for (qsizetype index = 0; index + 1 < m_combos.size(); ++index) {
            const ConditionComponentWidget* row = m_rows.value(m_combos.at(index));
            if (!row || row->column().isEmpty() || row->value().isEmpty())
                continue;
            // The null first combo is never read here, because no condition exists yet at index 0.
            // A skipped row takes its conjunction with it: a, AND with an empty row, OR c gives a
            // OR c.
            if (!conditions.isEmpty())
                conditions.last().conjunction = m_combos.at(index)->currentText();
            conditions << SqlCondition{row->column(), row->comparisonOperator(), row->value(), QString()};
        }
    }
    m_model.setConditions(conditions);
    emit queryChanged();
}

void SqlWizardWidget::clearRows()
{
    // Deletes at once, so this must not run from a signal of one of these rows or combos. Both
    // containers end up empty, and the caller has to put back the leading nullptr and the lines.
    for (auto entry = m_rows.cbegin(); entry != m_rows.cend(); ++entry)
        delete entry.value();
    for (QComboBox* combo : std::as_const(m_combos))
        delete combo;
    m_rows.clear();
    m_combos.clear();
}

bool SqlWizardWidget::setStatement(const QString& statement)
{
    if (m_dataSource.isEmpty())
        return false;
    m_model.setStatement(statement);
    m_model.setList(SqlStatementModel::Tables, m_form->tablesComboBox->property(kWizardTablesProperty).toStringList());
    // The table is tested first because the column list to test against depends on it. From here
    // on the model holds parts of the new statement, so each failure goes through
    // keepShownChoices.
    if (!m_model.parsePart(SqlStatementModel::FromPart)) {
        keepShownChoices();
        return false;
    }
    m_model.setList(SqlStatementModel::Columns,
                    GuiLib::IAppProxy::instance()->tableColumns(m_dataSource, m_model.table()));
    if (!m_model.parsePart(SqlStatementModel::SelectPart) || !m_model.parsePart(SqlStatementModel::WherePart)) {
        keepShownChoices();
        return false;
    }

    {
        // The slots run by the rebuild would send queryChanged for half-built states; with the
        // wizard's signals blocked, the single one at the end reports the result. The second
        // blocker keeps passing entries of the columns box out of the model and m_chosenColumn.
        const QSignalBlocker wizardBlocker(this);
        const QSignalBlocker columnsBlocker(m_form->columnsComboBox);
        const QString column = m_model.column();
        // The statement's table and column are the ones chosen.
        m_chosenColumn = column;
        // The table goes first: a change of table refills the columns box, in which the column is
        // then selected.
        selectExactEntry(m_form->tablesComboBox, m_model.table());
        selectExactEntry(m_form->columnsComboBox, column);
        m_chosenTable = m_form->tablesComboBox->currentText();
        m_model.setColumn(column);

        const QList<SqlCondition> conditions = m_model.conditions();
        if (conditions.isEmpty()) {
            m_form->conditionCheckBox->setChecked(false);
            m_form->conditionFrame->setEnabled(false);
        } else {
            m_form->conditionCheckBox->setChecked(true);
            m_form->conditionFrame->setEnabled(true);
            clearRows();
            m_combos.append(nullptr);
            QComboBox* previous = nullptr;
            // Each row is stored under the combo before it. For a AND b the result is the combos
            // nullptr, "AND" and "---", with a under nullptr and b under the "AND" combo. Only the
            // last combo keeps the property that lets it add a row.
            for (const SqlCondition& condition : conditions) {
                QComboBox* combo = newConjunctionCombo();
                selectExactEntry(combo, condition.conjunction.isEmpty() ? kNoConjunction : condition.conjunction);
                ConditionComponentWidget* row = newRow();
                row->setColumn(condition.column);
                row->setOperator(condition.comparisonOperator);
                row->setValue(condition.value);
                placeRow(row, combo);
                m_combos.append(combo);
                m_rows.insert(previous, row);
                if (previous)
                    previous->setProperty(kWizardCanCreateProperty, false);
                previous = combo;
            }
            applyPrecedence(m_model.precedence());
        }
    }
    emit queryChanged();
    return true;
}

void SqlWizardWidget::keepShownChoices()
{
    // The column list in the model may already be that of the refused statement's table, so it is
    // read back from the box. The precedence needs no such step: parseWhere changes it only when
    // it succeeds, and that is the last test in setStatement.
    QStringList columns;
    for (int index = 0; index < m_form->columnsComboBox->count(); ++index)
        columns << m_form->columnsComboBox->itemText(index);
    m_model.setList(SqlStatementModel::Columns, columns);
    m_model.setTable(m_form->tablesComboBox->currentText());
    m_model.setColumn(m_form->columnsComboBox->currentText());
    ConditionComponentChanged();
}

QString SqlWizardWidget::query()
{
    // Written anew on each call, so the text given to setStatement is replaced by the model's own
    // form of it, and is empty without a table or column.
    m_model.generate();
    return m_model.statement();
}
