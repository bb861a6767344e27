#pragma once

#include <QAbstractItemModel>
#include <QDomDocument>
#include <QDomNode>
#include <QModelIndex>
#include <QString>

#include <memory>
#include <vector>

namespace GuiLib {

// One node of an XMP packet. The items of an rdf:Alt, rdf:Bag or rdf:Seq hang directly under
// their property (the container is no row); a node whose only child is a text is a simple value
// without rows. The rows are read once, on the first question about them, and their items made
// then, so a row's item and the number of rows are found at once however long an array is.
class XmpItem
{
public:
    // `container`: the name of the container the parent's node holds ("rdf:Seq"), else empty.
    // `place`: the node's 1-based place among its siblings of its name.
    XmpItem(const QDomNode& node, int row, int place, const QString& container, XmpItem* parent);
    ~XmpItem();
    XmpItem(const XmpItem&) = delete;
    XmpItem& operator=(const XmpItem&) = delete;

    // The item at that row; null on a text beside elements or outside the rows.
    XmpItem* child(int row);
    int childCount();
    bool isLeaf() const;
    bool isAltWithItems() const;
    bool isArrayWithItems() const;
    // One of the rows is an rdf:value.
    bool hasValueChild();
    XmpItem* parentItem() const { return m_parent; }
    QDomNode node() const { return m_node; }
    int row() const { return m_row; }
    QString displayText() const { return m_displayText; }

    // The row whose item's node is called `name` (none for an alternative, an array or a simple
    // value); null when there is none.
    XmpItem* childByName(const QString& name);
    // The XMP location path of this item, up to (not including) the root.
    QString locationPath() const;

private:
    // The container element ("rdf:Alt", "rdf:Bag", "rdf:Seq") that is the node's first child; null
    // when the first child is none of them.
    QDomElement container() const;
    QString makeDisplayText(const QString& container) const;
    // Reads the rows and makes their items, once.
    void readRows();

    QString m_displayText;
    QDomNode m_node;
    std::vector<std::unique_ptr<XmpItem>> m_rows;
    bool m_rowsRead = false;
    XmpItem* m_parent;
    int m_row;
    int m_place;
};

// An XMP packet as a one-column tree: its schemas, their properties, and the items of arrays and
// language alternatives. Each row's user-role data is the XMP location path that addresses it
// ("dc:creator/*[2]", "dc:title/*[@xml:lang='x-default']"); indexForPath reads such a path back. A
// packet without an "x:xmpmeta" element, or with an empty one, has no rows. Main thread only.
class XMPModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    XMPModel(const QDomDocument& document, QObject* parent);
    ~XMPModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The row an XMP location path addresses; invalid for a path that addresses none.
    QModelIndex indexForPath(const QString& path) const;
    XmpItem* itemOf(const QModelIndex& index) const;

private:
    XmpItem* schemaRow(const QString& prefix) const;

    QDomDocument m_document;
    std::unique_ptr<XmpItem> m_root;
};

} // namespace GuiLib
