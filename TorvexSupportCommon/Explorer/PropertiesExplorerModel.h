#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QList>

#include <memory>

class QTreeView;

namespace TorvexSupportCommon {

class IProperty;
class PropertyCollection;

// The item model of the properties explorer over a tree of properties (not owned). It has one
// top-level row, the root property; under a property are its active children (for a group every
// child, for a property with dependents the dependents its value activates). Column 0 "Property"
// is the translated name (bold; dependents bold italic; red when not valid, gray when read-only),
// column 1 "Value" the value's text as IProperty::shownValueText gives it (an inline choice
// translated, a secret masked; gray when read-only); only the
// value of an editable property can be edited, and a name cell edits its value (buddy).
//
// Shape changes: a value change can change which children of a property are active. The model
// keeps, for each shown property, the children it last showed and answers the view from that;
// refresh compares them with the active children and announces the rows removed and inserted
// under each property, so views never see stale rows and an edited row keeps its open editor.
// Call refresh (setData does) after changing values behind the model's back.
//
// The view (may be null) is expanded and collapsed by refresh: a property with active children is
// expanded. Without a root the model shows an empty collection of its own. The caller keeps the
// shown properties alive until another root is loaded. Main thread only.
class PropertiesExplorerModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // The view becomes the parent.
    explicit PropertiesExplorerModel(QTreeView* view);
    ~PropertiesExplorerModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex buddy(const QModelIndex& index) const override;
    // Qt::EditRole sets the property's value (neither silent nor forced); Qt::UserRole only
    // refreshes (the value is already set). Both answer true; other roles false.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The row of a property in column 0; invalid when the model does not show it.
    QModelIndex indexOf(IProperty* property) const;
    IProperty* root() const { return m_root; }

public slots:
    // Shows the tree under root (the own empty collection for null): a model reset.
    void loadProperties(IProperty* root);
    // Announces the property's row, its ancestors' rows and its subtree anew, with the rows that
    // appeared or went away.
    void refresh(IProperty* property);
    void refresh();

private:
    static IProperty* propertyOf(const QModelIndex& index);
    QList<IProperty*> activeChildren(IProperty* property) const;
    void recordSubtree(IProperty* property);
    void forgetSubtree(IProperty* property);
    void syncChildren(IProperty* property);
    void announceRow(IProperty* property);
    void setExpanded(IProperty* property, bool expanded);

    std::unique_ptr<PropertyCollection> m_ownRoot;
    IProperty* m_root;
    QTreeView* m_view;
    // For each shown property, the children the view was told about.
    QHash<IProperty*, QList<IProperty*>> m_shownChildren;
};

} // namespace TorvexSupportCommon
