#pragma once

#include "Mantlelib/Records/Variable.h"
#include "Mantlelib/Variables/VariableDescription.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

namespace QVCore {

// The variables catalogue: every variable a text may refer to, by group, with the description of
// each group. The process-wide instance starts with the built-in catalogue; tests install their own.
class BaseVariableManager
{
public:
    static BaseVariableManager* instance();

    BaseVariableManager(const BaseVariableManager&) = delete;
    BaseVariableManager& operator=(const BaseVariableManager&) = delete;

    // Every variable, in catalogue order.
    QList<VariableDescription> allVariables() const;
    // Group name -> untranslated description (translation context "VariableDescriptions").
    QMap<QString, QString> groupDescriptions() const;
    // The description of the variable with that full name; a group spelt "IPTC" in any letter case
    // is the group "Iptc". False, leaving `description` alone, for an unknown name.
    bool findVariable(const QString& fullName, VariableDescription& description) const;

    // True when the whole text is exactly one variable reference (see the reference grammar in
    // Mantlelib/README.md); the reference is then in `variable`, else `variable` is empty.
    bool parseVariable(const QString& text, Variable& variable) const;

    // Replaces the catalogue (tests and hosts with a catalogue of their own).
    void setCatalogue(const QList<VariableDescription>& variables, const QMap<QString, QString>& groupDescriptions);
    // Goes back to the built-in catalogue.
    void resetCatalogue();

    // The group name as references write it: "IPTC" in any letter case becomes "Iptc".
    static QString writtenGroupName(const QString& group);

private:
    BaseVariableManager();

    mutable QMutex m_mutex;
    QList<VariableDescription> m_variables;
    QMap<QString, QString> m_groups;
};

} // namespace QVCore
