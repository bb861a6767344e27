#pragma once

// What the tests of the editors of texts with variables share: a small variables catalogue and
// finding the widgets of the variables view.

#include "GuiLib/PropertiesExplorer/Variables/ArgumentsWidget.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesView.h"
#include "Mantlelib/Variables/BaseVariableManager.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace VariablesTesting {

inline VariableDescription variable(const char* fullName, int type, const QStringList& required = {},
                                    const QStringList& optional = {}, bool isList = false)
{
    VariableDescription description;
    description.fullName = QString::fromLatin1(fullName);
    description.type = type;
    description.description = QStringLiteral("About ") + description.fullName;
    description.requiredArguments = required;
    description.optionalArguments = optional;
    description.isList = isList;
    return description;
}

// Groups in list order: Database, Iptc, Job, Metadata.
inline void installCatalogue()
{
    QVCore::BaseVariableManager::instance()->setCatalogue(
        {
            variable("Job.Name", 0),
            variable("Job.Size", 0),
            variable("Job.Pages", 3, {}, {}, true),
            variable("Iptc.City", 0),
            variable("Metadata.Text", 0, {}, {"Dataset", "Model", "Path"}),
            variable("Database.Text", 0, {"Connection", "SQL"}),
        },
        {{QStringLiteral("Job"), QStringLiteral("The job's own data")}});
}

inline void resetCatalogue()
{
    QVCore::BaseVariableManager::instance()->resetCatalogue();
}

inline QListWidget* groups(const QWidget* view)
{
    return view->findChild<QListWidget*>(QStringLiteral("groupsList"));
}

inline QListWidget* variables(const QWidget* view)
{
    return view->findChild<QListWidget*>(QStringLiteral("variablesList"));
}

inline QPushButton* insertButton(const QWidget* view)
{
    return view->findChild<QPushButton*>(QStringLiteral("insertButton"));
}

// Makes the group and variable current as a user clicking them does.
inline void choose(const QWidget* view, const QString& group, const QString& name)
{
    QListWidget* groupList = groups(view);
    groupList->setCurrentItem(groupList->findItems(group, Qt::MatchExactly).value(0));
    QListWidget* variableList = variables(view);
    variableList->setCurrentItem(variableList->findItems(name, Qt::MatchExactly).value(0));
}

} // namespace VariablesTesting
