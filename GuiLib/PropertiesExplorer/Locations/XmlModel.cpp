#include "GuiLib/PropertiesExplorer/Locations/XmlModel.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSize>

namespace GuiLib {

namespace {

constexpr int kXmlRowHeight = 18;
constexpr int kXmlFontEnlargement = 2;

// A node whose only child is a text shows that text as its value instead of a row.
bool hasOnlyTextChild(const QList<QVCore::SNode>& children)
{
    return children.size() == 1 && children.first().isText();
}

QFont enlargedApplicationFont()
{
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + kXmlFontEnlargement);
    else
        font.setPixelSize(font.pixelSize() + kXmlFontEnlargement);
    return font;
}

} // namespace

XmlItem::XmlItem(const QVCore::SNode& node, const QVCore::SAttribute& attribute, int row, XmlItem* parent,
                 XmlItemIndex* index)
    : m_node(node)
    , m_attribute(attribute)
    , m_parent(parent)
    , m_row(row)
    , m_index(index)
{
    // The root (the document node) is never a selected row.
    if (!m_attribute.isNull())
        m_index->attributes.insert(m_attribute, this);
    else if (!m_node.isNull() && m_parent)
        m_index->nodes.insert(m_node, this);
}

XmlItem::~XmlItem()
{
    qDeleteAll(m_childItems);
    qDeleteAll(m_attributeItems);
}

XmlItem* XmlItem::child(int row)
{
    if (XmlItem* made = m_attributeItems.value(row))
        return made;
    const QList<QVCore::SAttribute> attributes = m_node.toElement().attributes();
    if (row >= 0 && row < attributes.size())
        return makeChild(row, attributes, {});
    if (XmlItem* made = m_childItems.value(row - int(attributes.size())))
        return made;
    return makeChild(row, attributes, m_node.childNodes());
}

XmlItem* XmlItem::makeChild(int row, const QList<QVCore::SAttribute>& attributes,
                            const QList<QVCore::SNode>& children)
{
    const int attributeCount = int(attributes.size());
    if (row < 0)
        return nullptr;
    if (row < attributeCount) {
        XmlItem*& made = m_attributeItems[row];
        if (!made)
            made = new XmlItem(QVCore::SNode(), attributes.at(row), row, this, m_index);
        return made;
    }
    const int position = row - attributeCount;
    if (XmlItem* made = m_childItems.value(position))
        return made;
    if (position >= children.size() || children.at(position).isText())
        return nullptr;
    auto* made = new XmlItem(children.at(position), QVCore::SAttribute(), row, this, m_index);
    m_childItems.insert(position, made);
    return made;
}

int XmlItem::childCount(bool withAttributes) const
{
    if (m_node.isNull())
        return 0;
    const QList<QVCore::SNode> children = m_node.childNodes();
    const int attributeCount = withAttributes ? int(m_node.toElement().attributes().size()) : 0;
    if (hasOnlyTextChild(children))
        return attributeCount;
    return attributeCount + int(children.size());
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
    if (m_node.isNull())
        return;
    const QList<QVCore::SAttribute> attributes = m_node.toElement().attributes();
    const QList<QVCore::SNode> children = m_node.childNodes();
    const int rows = int(attributes.size()) + (hasOnlyTextChild(children) ? 0 : int(children.size()));
    for (int row = 0; row < rows; ++row) {
        if (XmlItem* made = makeChild(row, attributes, children))
            made->preload();
    }
}

XmlModel::XmlModel(const QByteArray& content, bool formatted, const QString& dataModel, bool preload,
                   QObject* parent)
    : QAbstractItemModel(parent)
    , m_dataModel(dataModel)
{
    if (!m_document.setContent(content, formatted))
        QMessageBox::warning(QApplication::activeWindow(), tr("XmlModel"), tr("Can't parse source xml"));
    m_root = std::make_unique<XmlItem>(m_document, QVCore::SAttribute(), 0, nullptr, &m_index);
    if (preload)
        m_root->preload();
}

XmlModel::~XmlModel() = default;

XmlItem* XmlModel::itemOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<XmlItem*>(index.internalPointer()) : m_root.get();
}

QModelIndex XmlModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount(parent))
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
    if (!parentItem || parentItem == m_root.get())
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
    return 2;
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
        return enlargedApplicationFont();
    case Qt::ForegroundRole:
        if (index.column() == 0 && item->isAttribute())
            return QColor(255, 85, 0);
        return {};
    case Qt::SizeHintRole:
        return QSize(QFontMetrics(enlargedApplicationFont()).horizontalAdvance(data(index, Qt::DisplayRole).toString()),
                     kXmlRowHeight);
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
    for (qsizetype at = steps.size() - 1; at >= 0 && current && current != m_root.get(); --at) {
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
    for (const QVCore::SNode& node : std::as_const(nodes)) {
        XmlItem* item = m_index.nodes.value(node);
        // A text has no item of its own: it selects its element.
        if (!item && node.isText())
            item = m_index.nodes.value(node.parentNode());
        if (item)
            selected.append(indexForItem(item, 0));
    }
    for (const QVCore::SAttribute& attribute : std::as_const(attributes)) {
        if (XmlItem* item = m_index.attributes.value(attribute))
            selected.append(indexForItem(item, 0));
    }
    return selected;
}

QModelIndex XmlModel::indexForItem(XmlItem* item, int column) const
{
    if (!item || item == m_root.get())
        return createIndex(0, column, m_root.get());
    return createIndex(item->row(), column, item);
}

QByteArray XmlModel::formattedDocument() const
{
    return m_document.getFormattedDoc();
}

} // namespace GuiLib
