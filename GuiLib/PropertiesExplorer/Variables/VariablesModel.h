#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace GuiLib {

// One variable of the catalogue as the editors use it.
struct VariableInfo
{
    // The required argument names followed by the optional ones.
    QStringList arguments;
    // Untranslated source text.
    QString description;
    // The variable yields a list.
    bool isList = false;
    // Data type number (0 Text, 2 Boolean, 3 Integer, 4 Rational, 5 Date).
    int type = 0;
};

// The variables catalogue, read once from the core library's variable manager: groups and their
// variables in ascending order of UTF-16 code units (upper case before lower case).
class VariablesModel : public QObject
{
    Q_OBJECT

public:
    explicit VariablesModel(QObject* parent = nullptr);

    QStringList groupNames() const;
    // Empty for an unknown group.
    QStringList variableNames(const QString& group) const;
    // Exact, case-sensitive names.
    bool hasVariable(const QString& group, const QString& name) const;
    // The empty info (no arguments, no description, no list, type 0) for an unknown variable.
    VariableInfo variableInfo(const QString& group, const QString& name) const;
    int variableType(const QString& group, const QString& name) const;
    QStringList variableArguments(const QString& group, const QString& name) const;
    // Translated in the context "VariableDescriptions"; empty for an unknown variable.
    QString variableDescription(const QString& group, const QString& name) const;
    // Translated in the context "VariableDescriptions"; empty when the group has no description.
    QString groupDescription(const QString& group) const;

    // "Text", "Boolean", "Integer", "Rational", "Date" (translated) for 0, 2, 3, 4, 5; empty otherwise.
    static QString typeName(int type);

private:
    QMap<QString, QMap<QString, VariableInfo>> m_groups;
    QMap<QString, QString> m_groupDescriptions;
};

// The required argument names of the variable with that full name, asked afresh from the variable
// manager; empty when it does not know the variable.
QStringList requiredArgumentNames(const QString& fullName);

} // namespace GuiLib
