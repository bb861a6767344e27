// PropertyCollection's builder: property definitions to a tree of generic properties.
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace TorvexSupportCommon {

namespace {

GenericProperty* createProperty(const FieldDefinition& definition, IPropertyParent* owner)
{
    return createGenericProperty(definition.editorList, definition.editorType, definition.value,
                                 definition.defaultValue, definition.localizedName, definition.tagName,
                                 definition.format, definition.toolTip, definition.subtype, owner,
                                 definition.readOnly);
}

// A dependent waiting for its master.
struct Pending
{
    GenericProperty* property = nullptr;
    QString masterTag;
    enum State { Unresolved, Resolving, Attached, Dropped } state = Unresolved;
    // The pass of the attaching walk in which the dependent finds its master.
    int pass = 0;
};

// Where a tag name leads: a property directly under the collection, or a pending dependent.
struct Master
{
    GenericProperty* property = nullptr;
    int pending = -1; // index into the pending list, -1 for a property under the collection
};

// The attaching walk goes over the pending list again and again, each time from the start,
// attaching every dependent whose master is already in the tree, until a walk attaches nothing.
// So a dependent is attached in its master's pass when it comes after the master in the list,
// and in the next pass when it comes before. This works that out once per dependent, following
// each chain of masters only as far as the first dependent already worked out, so the cost
// stays linear; chains that end nowhere or run in a circle are dropped.
class PassPlanner
{
public:
    PassPlanner(std::vector<Pending>& pending, const QHash<QString, Master>& masters)
        : m_pending(pending),
          m_masters(masters)
    {
    }

    void plan()
    {
        for (int i = 0; i < int(m_pending.size()); ++i)
            resolve(i);
    }

private:
    void resolve(int start)
    {
        std::vector<int> chain;
        for (int current = start; m_pending[current].state == Pending::Unresolved;) {
            m_pending[current].state = Pending::Resolving;
            chain.push_back(current);
            const Master master = m_masters.value(m_pending[current].masterTag);
            if (master.pending < 0)
                break;
            current = master.pending;
        }
        // Settle the chain from its far end, each dependent after its master.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            settle(*it);
    }

    void settle(int index)
    {
        Pending& entry = m_pending[index];
        const auto found = m_masters.constFind(entry.masterTag);
        if (found == m_masters.cend()) {
            entry.state = Pending::Dropped;
            return;
        }
        if (found->pending < 0) {
            entry.state = Pending::Attached;
            entry.pass = 1;
            return;
        }
        // A master still being resolved closes a circle (or is the dependent itself).
        const Pending& master = m_pending[found->pending];
        if (master.state != Pending::Attached) {
            entry.state = Pending::Dropped;
            return;
        }
        entry.state = Pending::Attached;
        entry.pass = master.pass + (found->pending < index ? 0 : 1);
    }

    std::vector<Pending>& m_pending;
    const QHash<QString, Master>& m_masters;
};

} // namespace

PropertyCollection::PropertyCollection(const QList<FieldDefinition>& definitions, const QString& name,
                                       IPropertyParent* owner)
    : IPropertyGroup(name, QString(), owner)
{
    std::vector<Pending> pending;
    QHash<QString, Master> masters;
    for (const FieldDefinition& definition : definitions) {
        if (!definition.makesProperty())
            continue;
        GenericProperty* property = createProperty(definition, owner);
        Master master{property, -1};
        if (definition.dependency.isEmpty()) {
            appendChild(property);
        } else {
            property->setDependent(true);
            property->setDependencyValue(definition.dependencyValue);
            if (!definition.dependencyCondition.isEmpty())
                property->setDependencyCondition(definition.dependencyCondition);
            master.pending = int(pending.size());
            pending.push_back({property, definition.dependency});
        }
        // Tag names are the properties' keys; of two with one name, the first is the master.
        if (!masters.contains(definition.tagName))
            masters.insert(definition.tagName, master);
    }

    PassPlanner(pending, masters).plan();
    std::vector<int> order(pending.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&pending](int a, int b) { return pending[a].pass < pending[b].pass; });
    for (int index : order) {
        Pending& entry = pending[index];
        if (entry.state == Pending::Attached)
            masters.value(entry.masterTag).property->appendChild(entry.property);
        else
            delete entry.property;
    }
}

} // namespace TorvexSupportCommon
