#pragma once

#include "TorvexSupportCommon/Properties/FieldDefinition.h"
#include "TorvexSupportCommon/Properties/IPropertyGroup.h"

#include <QList>

namespace TorvexSupportCommon {

// A plain named group: the root of a property set and the container of a preference group. It
// has no value, no editor and an empty tag name; "active only" makes no difference. It deletes
// the children still in its list when it is destroyed (each once, also when one was appended
// twice).
class PropertyCollection : public IPropertyGroup
{
    Q_OBJECT

public:
    // An empty collection without owner.
    explicit PropertyCollection(const QString& name);
    // The property set of a property definition: one GenericProperty per definition (owner is
    // the owner of each and of the collection), the independent ones in definition order.
    //   - A definition whose editor list is empty or "hide" (any letter case) makes no property.
    //   - A definition with a dependency becomes a dependent (its dependency value, and its
    //     condition unless that is empty, when it keeps "Equals") and hangs under its master: the
    //     first property made with the master's tag name. Dependents are attached in passes over
    //     the list of them, each pass taking those whose master is in the tree by then; under a
    //     master they come in definition order, but one attached in a later pass (listed before
    //     its own master, a dependent) comes after those attached before it.
    //   - A dependent whose master is missing, hidden or itself, or whose masters lead back to it,
    //     is deleted without notice; so is everything that would hang on it.
    // Definitions come from servers: the work grows with the number of definitions alone.
    PropertyCollection(const QList<FieldDefinition>& definitions, const QString& name, IPropertyParent* owner);
    ~PropertyCollection() override;

    QVariant value() const override;
    void setValue(const QVariant& value, bool silent, bool force) override;
    QVariant previousValue() const override;
    QVariant dependencyValue() const override;
    void setDependencyValue(const QVariant& value) override;
    bool isGroup() const override;
    QWidget* createEditor(QWidget* parent, QObject* receiver, const char* slot, bool inPlace) override;
    void connectInvokeLastEditor(QWidget* editor, QObject* sender, const char* signal) override;
    void connectLineTextEdited(QWidget* editor, QObject* receiver, const char* slot) override;
    QString valueText() const override;

    int indexOf(IProperty* property) const override;
    void insertChild(int index, IProperty* property) override;
    int childCount(bool activeOnly) const override;
    IProperty* childAt(int index, bool activeOnly) const override;
    void appendChild(IProperty* property) override;
    void removeChild(IProperty* property) override;
    void removeAllChildren() override;

private:
    QList<IProperty*> m_children;
};

} // namespace TorvexSupportCommon
