/*
 * Copies the core variable manager's catalogue into a map of groups, each holding a map of
 * variables, and answers lookups by group and name from that copy. Descriptions are stored as
 * source text and translated on request. requiredArgumentNames stands apart: it takes a full name
 * and asks the manager directly.
 */
#include "GuiLib/PropertiesExplorer/Variables/VariablesModel.h"

#include "Foundation/QtBridge/GflTranslate.h"
#include "Mantlelib/Variables/BaseVariableManager.h"

namespace GuiLib {

namespace {

const char kDescriptionContext[] = "VariableDescriptions";

} // namespace

VariablesModel::VariablesModel(QObject* parent)
    : QObject(parent)
{
    const QVCore::BaseVariableManager* manager = QVCore::BaseVariableManager::instance();
    const QList<VariableDescription> variables = manager->allVariables();
    for (const VariableDescription& variable : variables) {
        // The first two dot-separated parts are the keys: "A.B" goes to group "A", name "B". A
        // further part is dropped, so "A.B.C" would land on the same entry and the later of the
        // two would stay.
        const QString group = variable.fullName.section(QLatin1Char('.'), 0, 0);
        const QString name = variable.fullName.section(QLatin1Char('.'), 1, 1);
        m_groups[group][name] = VariableInfo {variable.requiredArguments + variable.optionalArguments,
                                              variable.description, variable.isList, variable.type};
    }
    m_groupDescriptions = manager->groupDescriptions();
}

QStringList VariablesModel::groupNames() const
{
    return m_groups.keys();
}

QStringList VariablesModel::variableNames(const QString& group) const
{
    return m_groups.value(group).keys();
}

bool VariablesModel::hasVariable(const QString& group, const QString& name) const
{
    // constFind adds no entry for an unknown group and avoids fetching the inner map by value.
    const auto found = m_groups.constFind(group);
    return found != m_groups.constEnd() && found->contains(name);
}

VariableInfo VariablesModel::variableInfo(const QString& group, const QString& name) const
{
    // An unknown group yields an empty inner map, and that yields a default VariableInfo, so the
    // getters built on this need no check. Its type 0 is also Text; hasVariable tells the two
    // apart.
    return m_groups.value(group).value(name);
}

int VariablesModel::variableType(const QString& group, const QString& name) const
{
    return variableInfo(group, name).type;
}

QStringList VariablesModel::variableArguments(const QString& group, const QString& name) const
{
    return variableInfo(group, name).arguments;
}

QString VariablesModel::variableDescription(const QString& group, const QString& name) const
{
    const QString description = variableInfo(group, name).description;
    return description.isEmpty() ? QString() : gflTranslate(QLatin1String(kDescriptionContext), description);
}

QString VariablesModel::groupDescription(const QString& group) const
{
    const QString description = m_groupDescriptions.value(group);
    return description.isEmpty() ? QString() : gflTranslate(QLatin1String(kDescriptionContext), description);
}

QString VariablesModel::typeName(int type)
{
    switch (type) {
    case 0:
        return tr("Text");
    case 2:
        return tr("Boolean");
    case 3:
        return tr("Integer");
    case 4:
        return tr("Rational");
    case 5:
        return tr("Date");
    default:
        return QString();
    }
}

QStringList requiredArgumentNames(const QString& fullName)
{
    VariableDescription description;
    if (!QVCore::BaseVariableManager::instance()->findVariable(fullName, description))
        return {};
    return description.requiredArguments;
}

} // namespace GuiLib
