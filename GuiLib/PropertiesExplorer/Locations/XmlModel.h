#pragma once

#include "Mantlelib/Xml/SDocument.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QList>
#include <QModelIndex>
#include <QString>

#include <deque>
#include <utility>
#include <vector>

namespace GuiLib {

class XmlItem;
class XmlItemStore;

// Items by the identity of their node or attribute (SNode::identity, SAttribute::identity): open
// addressing over a power-of-two table at most half full, which a whole document's worth of
// items fills and searches several times faster than a QHash.
class XmlIdentityMap
{
public:
    void reserve(size_t count);
    void insert(const void* key, XmlItem* item);
    // Null when the key has no item.
    XmlItem* value(const void* key) const;

private:
    size_t slotOf(const void* key) const;

    std::vector<std::pair<const void*, XmlItem*>> m_slots;
    size_t m_count = 0;
    int m_shift = 64;
};

// One node (element, comment, processing instruction) or one attribute of an XmlModel's document.
// Rows under a node: its attributes first, then one row per child node; a node whose only child
// is a text has no row for that text, and a text child never gets an item. The rows of an item are
// read once, on the first question about them, and their items made then (by the model's
// XmlItemStore), so a row's item and the number of rows are found at once however wide the node
// is; items live until the model goes.
class XmlItem
{
public:
    XmlItem(const QVCore::SNode& node, const QVCore::SAttribute& attribute, int row, XmlItem* parent,
            XmlItemStore* store);
    XmlItem(const XmlItem&) = delete;
    XmlItem& operator=(const XmlItem&) = delete;

    // The item at that row; null on a text child or outside the rows. Inline: a view asks once per
    // row of every expansion.
    XmlItem* child(int row)
    {
        readRowsOnce();
        return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)] : nullptr;
    }
    int childCount(bool withAttributes)
    {
        readRowsOnce();
        return int(m_rows.size()) - (withAttributes ? 0 : m_attributeCount);
    }
    bool isAttribute() const { return !m_attribute.isNull(); }
    // A node without children, or whose first child is a text.
    bool isValueNode() const;
    // A node with children none of which has children.
    bool hasOnlyLeafChildren() const;
    XmlItem* parentItem() const { return m_parent; }
    int row() const { return m_row; }
    QVCore::SNode node() const { return m_node; }
    QVCore::SAttribute attribute() const { return m_attribute; }

    // Makes every item below this one.
    void preload();

private:
    void readRowsOnce()
    {
        if (!m_rowsRead)
            readRows();
    }
    // Reads the node's attributes and children and makes their items.
    void readRows();

    QVCore::SNode m_node;
    QVCore::SAttribute m_attribute;
    // By row: the attributes' items, then one per child node (null for a text); filled by readRows.
    std::vector<XmlItem*> m_rows;
    int m_attributeCount = 0;
    bool m_rowsRead = false;
    XmlItem* m_parent;
    int m_row;
    XmlItemStore* m_store;
};

// The items of one model and where each is found by its node or attribute (SNode::identity,
// SAttribute::identity), so that XmlModel::select finds a selected node's item at once however wide
// the document is. Items are made here, kept together, and go with the store.
class XmlItemStore
{
public:
    XmlItem* make(const QVCore::SNode& node, const QVCore::SAttribute& attribute, int row, XmlItem* parent);
    XmlItem* itemOfNode(const QVCore::SNode& node) const { return m_nodes.value(node.identity()); }
    XmlItem* itemOfAttribute(const QVCore::SAttribute& attribute) const
    {
        return m_attributes.value(attribute.identity());
    }
    // Room for about this many nodes and attributes, made at once.
    void reserve(size_t nodes, size_t attributes);

private:
    std::deque<XmlItem> m_items;
    XmlIdentityMap m_nodes;
    XmlIdentityMap m_attributes;
};

// An XML document (a dataset of a sample job: an XML file or a JDF ticket) as a tree of names and
// values. Gives each node its location path (user role), written as the data model asks: "JDF"
// (any case) rewrites libxml2's node path with "jdf:" names in a default namespace and indexes
// counted among same-named siblings; any other model keeps the node path. Content that does not
// parse shows a warning box ("Can't parse source xml") and gives an empty tree. Main thread only.
class XmlModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // `formatted` is SDocument::setContent's flag (the document is read re-indented). With
    // `preload` every item is made at once, which select() needs to find every node.
    XmlModel(const QByteArray& content, bool formatted, const QString& dataModel, bool preload, QObject* parent);
    ~XmlModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The expression's value as text; `kind` gets libxml2's result kind (1 node set, 2 boolean,
    // 3 number, 4 string; 0 with the error text for a failed or runaway expression).
    QString evaluate(const QString& expression, int& kind) const;
    // The column-0 indexes of the items of the selected nodes, then of the selected attributes; a
    // selected text gives its element.
    QList<QModelIndex> select(const QString& expression) const;
    // The item's index; for a null item or the root, row 0 on the root.
    QModelIndex indexForItem(XmlItem* item, int column) const;
    QByteArray formattedDocument() const;

private:
    XmlItem* itemOf(const QModelIndex& index) const;
    QString locationPath(const XmlItem* item) const;
    QString jdfLocationPath(const XmlItem* item, const QString& nodePath) const;

    QVCore::SDocument m_document;
    QString m_dataModel;
    XmlItemStore m_items;
    XmlItem* m_root;
};

} // namespace GuiLib
