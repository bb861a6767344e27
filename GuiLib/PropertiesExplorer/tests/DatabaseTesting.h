#pragma once

// What the tests of the data source and SQL statement editors share: a host whose database
// services follow a script, a host backed by an in-memory SQLite database, and finding the
// editors' widgets.

#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "Mantlelib/Fields/DataSourceFields.h"
#include "Mantlelib/Records/Variable.h"
#include "Mantlelib/Variables/StaticVariableManager.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

namespace DatabaseTesting {

// A flow-designing host as far as databases go, answering from what the test sets:
//   - databaseTables / tableColumns from `tables` (data source -> tables) and `columns`
//     ("<data source>|<table>" -> columns);
//   - dataSourceNames from `dsnNames`;
//   - runSqlStatement records the statement and query and answers `runAnswer`;
//   - testDataSource records the three texts and answers `checkAnswer` with `checkMessage`;
//   - preferenceChanged is recorded.
// With `dispatch` set, editProperty goes to the client's editor dispatch (the real dialogs);
// otherwise to the fake's scripted editors().
class ScriptedDatabaseHost : public GuiTest::FakeAppProxy
{
public:
    struct RunAnswer
    {
        bool ok = true;
        QString result;
        QString error;
    };

    QMap<QString, QStringList> tables;
    QMap<QString, QStringList> columns;
    QStringList dsnNames;
    RunAnswer runAnswer;
    QStringList ranStatements;
    QList<Variable> ranQueries;
    bool checkAnswer = true;
    QString checkMessage;
    QList<QStringList> checks;
    bool dispatch = false;
    QStringList preferenceChanges; // "<key>|<editor id>" per preferenceChanged

    void setColumns(const QString& source, const QString& table, const QStringList& names)
    {
        columns.insert(source + QLatin1Char('|') + table, names);
    }

    QString editProperty(const TorvexSupportUI::PropertyEdit& edit, bool* cancelled) override
    {
        if (!dispatch)
            return FakeAppProxy::editProperty(edit, cancelled);
        return GuiLib::TorvexEditorManager::editProperty(edit, cancelled);
    }
    void preferenceChanged(const QString& key, const QVariant&, const QString& editorId) override
    {
        preferenceChanges << key + QLatin1Char('|') + editorId;
    }
    QStringList dataSourceNames() override { return dsnNames; }
    QStringList databaseTables(const QString& dataSource) override { return tables.value(dataSource); }
    QStringList tableColumns(const QString& dataSource, const QString& table) override
    {
        return columns.value(dataSource + QLatin1Char('|') + table);
    }
    bool runSqlStatement(const QString& statement, const QString&, const QString&, const QString&,
                         const Variable& query, const QString&, QString& result, QString& error) override
    {
        ranStatements << statement;
        ranQueries << query;
        result = runAnswer.result;
        error = runAnswer.error;
        return runAnswer.ok;
    }
    bool testDataSource(const QStringList& dataSource, QString& message) override
    {
        checks << dataSource;
        message = checkMessage;
        return checkAnswer;
    }
};

// A host whose one data source `source` is an in-memory SQLite database made by `setup`:
// tables and columns are the database's; runSqlStatement replaces every variable reference by its
// sample text (`sampleTexts`, empty for one it lacks) and runs the statement, answering the first
// column's values joined by "," or the database's error.
class SqliteDatabaseHost : public ScriptedDatabaseHost
{
public:
    SqliteDatabaseHost(const QString& source, const QStringList& setup)
        : m_source(source)
        , m_connection(QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        database.setDatabaseName(QStringLiteral(":memory:"));
        if (!database.open())
            qWarning() << "SQLite does not open:" << database.lastError().text();
        for (const QString& statement : setup) {
            QSqlQuery query(database);
            if (!query.exec(statement))
                qWarning() << "Setup statement failed:" << statement << query.lastError().text();
        }
    }
    ~SqliteDatabaseHost() override
    {
        QSqlDatabase::database(m_connection).close();
        QSqlDatabase::removeDatabase(m_connection);
    }

    QMap<QString, QString> sampleTexts;

    QStringList databaseTables(const QString& dataSource) override
    {
        if (dataSource != m_source)
            return {};
        QStringList names = QSqlDatabase::database(m_connection).tables();
        names.sort();
        return names;
    }
    QStringList tableColumns(const QString& dataSource, const QString& table) override
    {
        QStringList names;
        if (dataSource != m_source || table.isEmpty())
            return names;
        const QSqlRecord record = QSqlDatabase::database(m_connection).record(table);
        for (int index = 0; index < record.count(); ++index)
            names << record.fieldName(index);
        return names;
    }
    bool runSqlStatement(const QString& statement, const QString& dataSource, const QString& jobPrefix,
                         const QString& flowId, const Variable& query, const QString& objectId, QString& result,
                         QString& error) override
    {
        ScriptedDatabaseHost::runSqlStatement(statement, dataSource, jobPrefix, flowId, query, objectId, result, error);
        result.clear();
        error.clear();
        return run(statement, result, error);
    }

    // Runs the statement as runSqlStatement does.
    bool run(const QString& statement, QString& result, QString& error) const
    {
        // Only what the core library reads as a reference is replaced, as the server does.
        QString executable;
        int plainStart = 0;
        for (const auto& [start, end] : QVCore::StaticVariableManager::referenceSpans(statement)) {
            executable += statement.mid(plainStart, start - plainStart) + sampleTexts.value(statement.mid(start, end - start));
            plainStart = end;
        }
        executable += statement.mid(plainStart);
        QSqlQuery query(QSqlDatabase::database(m_connection));
        if (!query.exec(executable)) {
            error = query.lastError().text();
            return false;
        }
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        result = values.join(QLatin1Char(','));
        return true;
    }

private:
    QString m_source;
    QString m_connection;
};

// A data source list with one record per shown name, as the settings hold it.
inline QString dataSourceList(const QStringList& names)
{
    DataSourceFields sources;
    for (const QString& name : names)
        sources.createDataSourceField(name);
    return sources.toXmlString();
}

inline QStringList rowTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace DatabaseTesting

namespace DatabaseTesting {

// The in-place editor of the data source form's row labelled `label`; null when there is none.
inline QWidget* formEditor(const QWidget* dialog, const QString& label)
{
    const auto* form = dialog->findChild<QWidget*>(QStringLiteral("propertiesForm"));
    const auto* layout = form ? qobject_cast<QFormLayout*>(form->layout()) : nullptr;
    if (!layout)
        return nullptr;
    for (int row = 0; row < layout->rowCount(); ++row) {
        const QLayoutItem* labelItem = layout->itemAt(row, QFormLayout::LabelRole);
        const QLayoutItem* fieldItem = layout->itemAt(row, QFormLayout::FieldRole);
        const auto* shown = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
        if (shown && fieldItem && shown->text() == label)
            return fieldItem->widget();
    }
    return nullptr;
}

// The line edit of that row.
inline QLineEdit* formLineEdit(const QWidget* dialog, const QString& label)
{
    QWidget* editor = formEditor(dialog, label);
    return editor ? editor->findChild<QLineEdit*>() : nullptr;
}

// Replaces the row's text as one user edit.
inline void typeInto(const QWidget* dialog, const QString& label, const QString& text)
{
    QLineEdit* edit = formLineEdit(dialog, label);
    QVERIFY2(edit, qPrintable(label));
    edit->selectAll();
    edit->insert(text);
}

} // namespace DatabaseTesting
