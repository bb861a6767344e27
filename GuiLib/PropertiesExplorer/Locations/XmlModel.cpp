#include "GuiLib/PropertiesExplorer/Locations/XmlModel.h"

#include "GuiLib/PropertiesExplorer/Locations/LocationTreeFont.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSize>

namespace GuiLib {

namespace {

// Name and value.
constexpr int kColumns = 2;

// A node whose only child is a text shows that text as its value instead of a row.
bool hasOnlyTextChild(const QList<QVCore::SNode>& children)
{
    return children.size() == 1 && children.first().isText();
}

} // namespace

void XmlIdentityMap::reserve(size_t count)
{
    size_t capacity = 16;
    int shift = 60;
    while (capacity < 2 * count) {
        capacity *= 2;
        --shift;
    }
    if (capacity <= m_slots.size())
        return;
    std::vector<std::pair<const void*, XmlItem*>> old(capacity, {nullptr, nullptr});
    old.swap(m_slots);
    m_shift = shift;
    m_count = 0;
    for (const auto& [key, item] : old) {
        if (key)
            insert(key, item);
    }
}

size_t XmlIdentityMap::slotOf(const void* key) const
{
    // Fibonacci hashing: the top bits of the scrambled address pick the slot.
    return size_t((quintptr(key) * 0x9E3779B97F4A7C15ULL) >> m_shift);
}

void XmlIdentityMap::insert(const void* key, XmlItem* item)
{
    if (2 * (m_count + 1) > m_slots.size())
        reserve(m_count + 1);
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = slotOf(key);; slot = (slot + 1) & mask) {
        auto& [slotKey, slotItem] = m_slots[slot];
        if (!slotKey) {
            slotKey = key;
            slotItem = item;
            ++m_count;
            return;
        }
        if (slotKey == key) {
            slotItem = item;
            return;
        }
    }
}

XmlItem* XmlIdentityMap::value(const void* key) const
{
    if (m_slots.empty() || !key)
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = slotOf(key);; slot = (slot + 1) & mask) {
        const auto& [slotKey, slotItem] = m_slots[slot];
        if (slotKey == key)
            return slotItem;
        if (!slotKey)
            return nullptr;
    }
}

XmlItem* XmlItemStore::make(const QVCore::SNode& node, const QVCore::SAttribute& attribute, int row, XmlItem* parent)
{
    XmlItem* item = &m_items.emplace_back(node, attribute, row, parent, this);
    // The root (the document node) is never a selected row.
    if (!attribute.isNull())
        m_attributes.insert(attribute.identity(), item);
    else if (!node.isNull() && parent)
        m_nodes.insert(node.identity(), item);
    return item;
}

void XmlItemStore::reserve(size_t nodes, size_t attributes)
{
    m_nodes.reserve(nodes);
    m_attributes.reserve(attributes);
}

XmlItem::XmlItem(const QVCore::SNode& node, const QVCore::SAttribute& attribute, int row, XmlItem* parent,
                 XmlItemStore* store)
    : m_node(node)
    , m_attribute(attribute)
    , m_parent(parent)
    , m_row(row)
    , m_store(store)
{
}

void XmlItem::readRows()
{
    m_rowsRead = true;
    if (m_node.isNull())
        return;
    const QList<QVCore::SAttribute> attributes = m_node.toElement().attributes();
    const QList<QVCore::SNode> children = m_node.childNodes();
    const bool textValue = hasOnlyTextChild(children);
    m_attributeCount = int(attributes.size());
    m_rows.reserve(size_t(attributes.size() + (textValue ? 0 : children.size())));
    for (const QVCore::SAttribute& attribute : attributes)
        m_rows.push_back(m_store->make(QVCore::SNode(), attribute, int(m_rows.size()), this));
    if (textValue)
        return;
    for (const QVCore::SNode& node : children) {
        m_rows.push_back(node.isText() ? nullptr
                                       : m_store->make(node, QVCore::SAttribute(), int(m_rows.size()), this));
    }
}

bool XmlItem::isValueNode() const
{
    if (m_node.isNull())
        return false;
    const QList<QVCore::SNode> children = m_node.childNodes();
    return children.isEmpty() || children.first().isText();
}

bool XmlItem::hasOnlyLeafChildren() const
{
    if (m_node.isNull())
        return false;
    const QList<QVCore::SNode> children = m_node.childNodes();
    if (children.isEmpty())
        return false;
    for (const QVCore::SNode& child : children) {
        if (!child.childNodes().isEmpty())
            return false;
    }
    return true;
}

void XmlItem::preload()
{
    readRowsOnce();
    for (XmlItem* row : m_rows) {
        if (row)
            row->preload();
    }
}

XmlModel::XmlModel(const QByteArray& content, bool formatted, const QString& dataModel, bool preload,
                   QObject* parent)
    : QAbstractItemModel(parent)
    , m_dataModel(dataModel)
{
    if (!m_document.setContent(content, formatted))
        QMessageBox::warning(QApplication::activeWindow(), tr("XmlModel"), tr("Can't parse source xml"));
    m_root = m_items.make(m_document, QVCore::SAttribute(), 0, nullptr);
    if (preload) {
        // About one start tag in two markup characters, one attribute per "=": no rehashing while
        // every item is made.
        m_items.reserve(size_t(content.count('<') / 2 + 1), size_t(content.count('=') + 1));
        m_root->preload();
    }
}

XmlModel::~XmlModel() = default;

XmlItem* XmlModel::itemOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<XmlItem*>(index.internalPointer()) : m_root;
}

QModelIndex XmlModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= kColumns)
        return {};
    XmlItem* parentItem = itemOf(parent);
    if (row >= parentItem->childCount(true))
        return {};
    XmlItem* item = parentItem->child(row);
    return item ? createIndex(row, column, item) : QModelIndex();
}

QModelIndex XmlModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    XmlItem* parentItem = itemOf(index)->parentItem();
    if (!parentItem || parentItem == m_root)
        return {};
    return createIndex(parentItem->row(), 0, parentItem);
}

int XmlModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return itemOf(parent)->childCount(true);
}

int XmlModel::columnCount(const QModelIndex&) const
{
    return kColumns;
}

Qt::ItemFlags XmlModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant XmlModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const XmlItem* item = itemOf(index);
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0) {
            return item->isAttribute() ? QStringLiteral("@") + item->attribute().getQualifiedName()
                                       : item->node().nodeName();
        }
        if (index.column() == 1) {
            return item->isAttribute() ? item->attribute().value()
                                       : item->node().nodeValue().replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        return {};
    case Qt::UserRole:
        if (item->isAttribute())
            return locationPath(item->parentItem()) + QStringLiteral("/@") + item->attribute().getQualifiedName();
        return locationPath(item);
    case Qt::FontRole:
        return locationTreeFont();
    case Qt::ForegroundRole:
        if (index.column() == 0 && item->isAttribute())
            return QColor(255, 85, 0);
        return {};
    case Qt::SizeHintRole:
        return QSize(QFontMetrics(locationTreeFont()).horizontalAdvance(data(index, Qt::DisplayRole).toString()),
                     kLocationTreeRowHeight);
    default:
        return {};
    }
}

QVariant XmlModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return tr("Name");
    if (section == 1)
        return tr("Value");
    return {};
}

QString XmlModel::locationPath(const XmlItem* item) const
{
    if (!item)
        return {};
    const QString nodePath = item->node().nodePath();
    if (m_dataModel.compare(QLatin1String("JDF"), Qt::CaseInsensitive) != 0)
        return nodePath;
    return jdfLocationPath(item, nodePath);
}

QString XmlModel::jdfLocationPath(const XmlItem* item, const QString& nodePath) const
{
    static const QRegularExpression bracketedIndex(QStringLiteral("\\[\\d+\\]"));
    QStringList steps = (nodePath.startsWith(QLatin1Char('/')) ? nodePath.mid(1) : nodePath).split(QLatin1Char('/'));
    const bool defaultNamespace = m_document.createDefaultMap().contains(QString::fromLatin1(
        QVCore::SDocument::defaultNamespaceKey()));
    const XmlItem* current = item;
    for (qsizetype at = steps.size() - 1; at >= 0 && current && current != m_root; --at) {
        QString& step = steps[at];
        const QVCore::SNode node = current->node();
        const bool generic = step.startsWith(QLatin1Char('*'));
        QString name = generic ? node.nodeName() : step;
        if (!name.contains(QLatin1Char(':')) && defaultNamespace)
            name = QString::fromLatin1(QVCore::SDocument::jdfPrefix()) + QLatin1Char(':') + name;
        if (generic)
            step.replace(QLatin1Char('*'), name);
        else
            step = name;
        int position = 1;
        for (QVCore::SNode sibling = node.previousSiblingElement(node.nodeName()); !sibling.isNull();
             sibling = sibling.previousSiblingElement(node.nodeName())) {
            ++position;
        }
        step.replace(bracketedIndex, QStringLiteral("[%1]").arg(position));
        current = current->parentItem();
    }
    return QLatin1Char('/') + steps.join(QLatin1Char('/'));
}

QString XmlModel::evaluate(const QString& expression, int& kind) const
{
    return m_document.evalXPathToSpecString(expression, kind);
}

QList<QModelIndex> XmlModel::select(const QString& expression) const
{
    QList<QVCore::SNode> nodes;
    QList<QVCore::SAttribute> attributes;
    m_document.evaluateXPathToNodes(expression, nodes, attributes);
    QList<QModelIndex> selected;
    selected.reserve(nodes.size() + attributes.size());
    for (const QVCore::SNode& node : std::as_const(nodes)) {
        XmlItem* item = m_items.itemOfNode(node);
        // A text has no item of its own: it selects its element.
        if (!item && node.isText())
            item = m_items.itemOfNode(node.parentNode());
        if (item)
            selected.append(indexForItem(item, 0));
    }
    for (const QVCore::SAttribute& attribute : std::as_const(attributes)) {
        if (XmlItem* item = m_items.itemOfAttribute(attribute))
            selected.append(indexForItem(item, 0));
    }
    return selected;
}

QModelIndex XmlModel::indexForItem(XmlItem* item, int column) const
{
    if (!item || item == m_root)
        return createIndex(0, column, m_root);
    return createIndex(item->row(), column, item);
}

QByteArray XmlModel::formattedDocument() const
{
    return m_document.getFormattedDoc();
}

} // namespace GuiLib
