/*
 * Presents an XMP packet as a tree and translates between its rows and location paths. XMPModel
 * keeps the document and a hidden root item made from the first child of x:xmpmeta; the root's
 * rows are the top level. Each XmpItem builds its child items when they are first asked for and
 * owns them from then on, so the raw pointers stored in model indexes stay valid as long as the
 * model. locationPath() climbs from an item to the root, and indexForPath() walks such a path down
 * again; both must agree on which levels a path leaves out.
 */
#include "GuiLib/PropertiesExplorer/Locations/XMPModel.h"

#include "GuiLib/PropertiesExplorer/Locations/LocationTreeFont.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QSize>

#include <array>
#include <utility>

namespace GuiLib {

namespace {

const QString kXmpRdfAlt = QStringLiteral("rdf:Alt");
const QString kXmpRdfBag = QStringLiteral("rdf:Bag");
const QString kXmpRdfSeq = QStringLiteral("rdf:Seq");
const QString kXmpRdfLi = QStringLiteral("rdf:li");
const QString kXmpRdfValue = QStringLiteral("rdf:value");
const QString kXmpRdfDescription = QStringLiteral("rdf:Description");
const QString kXmpXmlLang = QStringLiteral("xml:lang");

// The schema names shown for the namespace a description declares first.
const std::array<std::pair<const char*, const char*>, 11> kXmpSchemaNames{{
    {"xmlns:xap", "XMP Core Properties (xmp, "},
    {"xmlns:dc", "Dublin Core Properties (dc, "},
    {"xmlns:xapMM", "XMP Media Management Properties (xmpMM, "},
    {"xmlns:pdf", "PDF Properties (pdf, "},
    {"xmlns:tiff", "TIFF Properties (tiff, "},
    {"xmlns:photoshop", "Adobe Photoshop Properties (photoshop, "},
    {"xmlns:xmpRights", "XMP Rights Management Properties (xmpRights, "},
    {"xmlns:xmpBJ", "XMP Basic Job Ticket Properties (xmpBJ, "},
    {"xmlns:xmpTPg", "XMP Paged-Text Properties (xmpTPg, "},
    {"xmlns:xmpDM", "XMP Dynamic Media Properties (xmpDM, "},
    {"xmlns:crs", "Camera Raw Properties (crs, "},
}};

bool isXmpContainerName(const QString& name)
{
    return name == kXmpRdfAlt || name == kXmpRdfBag || name == kXmpRdfSeq;
}

// The first attribute of a description other than rdf:about, in the attribute map's order.
QDomAttr schemaAttribute(const QDomElement& element)
{
    // A null attribute comes back when there is nothing but rdf:about; makeDisplayText() then
    // keeps the node name.
    const QDomNamedNodeMap attributes = element.attributes();
    for (int at = 0; at < attributes.count(); ++at) {
        const QDomAttr attribute = attributes.item(at).toAttr();
        if (attribute.name() != QLatin1String("rdf:about"))
            return attribute;
    }
    return {};
}

QString schemaText(const QDomAttr& attribute)
{
    // The table texts end inside an open bracket, which the attribute's value and the ")"
    // complete. A namespace outside the table is shown by its value alone.
    for (const auto& [name, text] : kXmpSchemaNames) {
        if (attribute.name() == QLatin1String(name))
            return QLatin1String(text) + attribute.value() + QLatin1Char(')');
    }
    return attribute.value();
}

// Reads "[@xml:lang='value']"-style predicates (brackets removed): the value, or nothing.
bool languageFromPredicate(const QString& predicate, QString& language)
{
    if (!predicate.startsWith(QLatin1Char('@')))
        return false;
    // For @xml:lang='en' the equals sign is at 9, so the eight characters from 1 on are the name
    // and 'en' is the quoted rest.
    const qsizetype equals = predicate.indexOf(QLatin1Char('='));
    if (equals < 0 || predicate.mid(1, equals - 1) != kXmpXmlLang)
        return false;
    const QString quoted = predicate.mid(equals + 1);
    // A single quote character would otherwise count as both the opening and the closing quote.
    if (quoted.size() < 2)
        return false;
    const QChar quote = quoted.front();
    if ((quote != QLatin1Char('"') && quote != QLatin1Char('\'')) || quoted.back() != quote)
        return false;
    language = quoted.mid(1, quoted.size() - 2);
    return true;
}

XmpItem* resolveXmpPredicate(XmpItem* item, const QString& predicate)
{
    // Alternatives are addressed by language only and arrays by number only; a predicate on any
    // other item resolves to nothing.
    if (item->isAltWithItems()) {
        QString language;
        if (!languageFromPredicate(predicate, language))
            return nullptr;
        for (int row = 0; row < item->childCount(); ++row) {
            XmpItem* candidate = item->child(row);
            if (candidate && candidate->node().toElement().hasAttribute(kXmpXmlLang)
                && candidate->node().toElement().attribute(kXmpXmlLang) == language) {
                return candidate;
            }
        }
        return nullptr;
    }
    if (item->isArrayWithItems()) {
        bool isNumber = true;
        // Numbers count from 1, so "2" yields row 1 and "0" is refused. "last()" leaves isNumber
        // true and takes the row count as its number. The result can still be null where the row
        // is a text.
        const int number = predicate == QLatin1String("last()") ? item->childCount() : predicate.toInt(&isNumber);
        if (!isNumber || number < 1 || number > item->childCount())
            return nullptr;
        return item->child(number - 1);
    }
    return nullptr;
}

} // namespace

XmpItem::XmpItem(const QDomNode& node, int row, int place, const QString& container, XmpItem* parent)
    : m_node(node)
    , m_parent(parent)
    , m_row(row)
    , m_place(place)
{
    // Computed once, in the body, because the text of an array item needs m_node and m_row to be
    // set already.
    m_displayText = makeDisplayText(container);
}

XmpItem::~XmpItem() = default;

QString XmpItem::makeDisplayText(const QString& container) const
{
    QString text = m_node.nodeName();
    const QDomElement element = m_node.toElement();
    // The node name is first replaced by a friendlier label, then the content is added. The second
    // rdf:li of an rdf:Seq with the text Ann becomes "[2]" and then "[2]: Ann"; in an rdf:Alt the
    // language stands in the brackets instead.
    if (text == kXmpRdfLi && container == kXmpRdfAlt)
        text = QLatin1Char('[') + element.attribute(kXmpXmlLang) + QLatin1Char(']');
    else if (text == kXmpRdfLi && (container == kXmpRdfBag || container == kXmpRdfSeq))
        text = QStringLiteral("[%1]").arg(m_row + 1);
    else if (text == kXmpRdfDescription) {
        const QDomAttr attribute = schemaAttribute(element);
        if (!attribute.isNull())
            text = schemaText(attribute);
    }
    const QDomNode first = m_node.firstChild();
    if (first.isText())
        text += QStringLiteral(": ") + element.text();
    else if (first.nodeName() == kXmpRdfAlt && first.isElement())
        text = QCoreApplication::translate("GuiLib::XMPModel", "%1 (alt container)").arg(text);
    else if (first.nodeName() == kXmpRdfBag && first.isElement())
        text = QCoreApplication::translate("GuiLib::XMPModel", "%1 (bag container)").arg(text);
    else if (first.nodeName() == kXmpRdfSeq && first.isElement())
        text = QCoreApplication::translate("GuiLib::XMPModel", "%1 (seq container)").arg(text);
    return text;
}

QDomElement XmpItem::container() const
{
    // Without children the first child is a null node, whose element has an empty tag name, so the
    // result is null as well.
    const QDomElement first = m_node.firstChild().toElement();
    return isXmpContainerName(first.tagName()) ? first : QDomElement();
}

XmpItem* XmpItem::child(int row)
{
    readRows();
    return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)].get() : nullptr;
}

int XmpItem::childCount()
{
    readRows();
    return int(m_rows.size());
}

void XmpItem::readRows()
{
    if (m_rowsRead)
        return;
    m_rowsRead = true;
    const QDomNode first = m_node.firstChild();
    // A lone text is already part of the display text and therefore gets no row.
    if (first.isText() && first.nextSibling().isNull())
        return;
    // The items of a container hang under the property; a text beside elements is a row without
    // an item.
    const QDomElement holder = container();
    const QString containerName = holder.isNull() ? QString() : holder.tagName();
    // Counts the elements by name: children a, b, a get the places 1, 1 and 2, while their rows
    // are 0, 1 and 2.
    QHash<QString, int> places;
    int row = 0;
    for (QDomNode node = holder.isNull() ? first : holder.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (holder.isNull() && node.isText()) {
            // The empty slot keeps m_rows in step with the row numbers, so that an item's row() is
            // also its position in m_rows.
            m_rows.emplace_back();
        } else {
            const int place = node.isElement() ? ++places[node.nodeName()] : 1;
            m_rows.push_back(std::make_unique<XmpItem>(node, row, place, containerName, this));
        }
        ++row;
    }
}

bool XmpItem::isLeaf() const
{
    // A leading text makes the node a leaf even when elements follow it, although readRows() gives
    // such a node rows.
    return !m_node.hasChildNodes() || m_node.firstChild().isText();
}

bool XmpItem::isAltWithItems() const
{
    const QDomElement first = m_node.firstChild().toElement();
    return first.tagName() == kXmpRdfAlt && first.hasChildNodes();
}

bool XmpItem::isArrayWithItems() const
{
    const QDomElement first = m_node.firstChild().toElement();
    return (first.tagName() == kXmpRdfBag || first.tagName() == kXmpRdfSeq) && first.hasChildNodes();
}

bool XmpItem::hasValueChild()
{
    if (!m_node.hasChildNodes())
        return false;
    return childByName(kXmpRdfValue) != nullptr;
}

XmpItem* XmpItem::childByName(const QString& name)
{
    // Items of alternatives and arrays are reached through a predicate, not by name, so the search
    // refuses them before it reads any rows.
    if (isAltWithItems() || isArrayWithItems() || isLeaf())
        return nullptr;
    for (int row = 0; row < childCount(); ++row) {
        XmpItem* candidate = child(row);
        if (candidate && candidate->node().nodeName() == name)
            return candidate;
    }
    return nullptr;
}

QString XmpItem::locationPath() const
{
    QString path;
    // Stops at the item without a parent, the root, which therefore never appears in a path.
    for (const XmpItem* item = this; item && item->m_parent; item = item->m_parent) {
        const QString name = item->m_node.nodeName();
        QDomElement element = item->m_node.toElement();
        // These levels are left out because indexForPath() finds the description through the
        // prefix and steps into an rdf:value by itself.
        if (name == kXmpRdfDescription || name == kXmpRdfValue)
            continue;
        if (item->m_parent->isAltWithItems() && element.hasAttributes()) {
            // The language is preferred because it is the attribute resolveXmpPredicate() looks
            // for. Passing both arguments to one arg() call keeps a "%1" inside the value from
            // being replaced.
            const QDomAttr attribute = element.hasAttribute(kXmpXmlLang) ? element.attributeNode(kXmpXmlLang)
                                                                       : element.attributes().item(0).toAttr();
            path.prepend(QStringLiteral("/*[@%1='%2']").arg(attribute.name(), attribute.value()));
        } else if (item->m_parent->isArrayWithItems()) {
            path.prepend(QStringLiteral("/*[%1]").arg(item->m_place));
        } else {
            path.prepend(QLatin1Char('/') + name);
        }
    }
    return path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
}

XMPModel::XMPModel(const QDomDocument& document, QObject* parent)
    : QAbstractItemModel(parent)
    , m_document(document)
{
    // A missing element is null and has no child nodes, so m_root stays null; the other methods
    // have to allow for that.
    const QDomElement meta = m_document.firstChildElement(QStringLiteral("x:xmpmeta"));
    if (meta.hasChildNodes())
        m_root = std::make_unique<XmpItem>(meta.firstChild(), 0, 1, QString(), nullptr);
}

XMPModel::~XMPModel() = default;

XmpItem* XMPModel::itemOf(const QModelIndex& index) const
{
    // An invalid index stands for the root, as is usual for Qt models; the result is null when the
    // packet has no root.
    return index.isValid() ? static_cast<XmpItem*>(index.internalPointer()) : m_root.get();
}

QModelIndex XMPModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!m_root || row < 0 || column != 0 || parent.column() > 0)
        return {};
    XmpItem* item = itemOf(parent);
    if (row >= item->childCount())
        return {};
    XmpItem* child = item->child(row);
    // A text beside elements is counted by rowCount() but has no item, so it gets no index.
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex XMPModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    XmpItem* parentItem = itemOf(index)->parentItem();
    // The root is hidden: its children are top-level rows and report no parent.
    if (!parentItem || parentItem == m_root.get())
        return {};
    return createIndex(parentItem->row(), 0, parentItem);
}

int XMPModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0 || !m_root)
        return 0;
    return itemOf(parent)->childCount();
}

int XMPModel::columnCount(const QModelIndex&) const
{
    return 1;
}

Qt::ItemFlags XMPModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant XMPModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const XmpItem* item = itemOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QVariant(item->displayText()) : QVariant();
    case Qt::UserRole:
        return index.column() == 0 ? QVariant(item->locationPath()) : QVariant();
    case Qt::FontRole:
        return locationTreeFont();
    case Qt::SizeHintRole:
        // The width is measured with the same font that is returned for the font role, so both
        // have to change together.
        return QSize(QFontMetrics(locationTreeFont()).horizontalAdvance(item->displayText()), kLocationTreeRowHeight);
    default:
        return {};
    }
}

QVariant XMPModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Name");
    return {};
}

XmpItem* XMPModel::schemaRow(const QString& prefix) const
{
    // The prefix has to be declared on the description itself: for "dc" the first one carrying
    // xmlns:dc is taken. The caller must have checked m_root.
    const QString declaration = QStringLiteral("xmlns:") + prefix;
    for (int row = 0; row < m_root->childCount(); ++row) {
        XmpItem* candidate = m_root->child(row);
        if (candidate && candidate->node().nodeName() == kXmpRdfDescription
            && candidate->node().toElement().hasAttribute(declaration)) {
            return candidate;
        }
    }
    return nullptr;
}

QModelIndex XMPModel::indexForPath(const QString& path) const
{
    if (!m_root)
        return {};
    const QStringList parts = path.split(QLatin1Char('/'));
    const qsizetype colon = parts.first().indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    XmpItem* current = schemaRow(parts.first().left(colon));
    if (!current)
        return {};
    for (const QString& part : parts) {
        // Leading, doubled or trailing slashes produce an empty part and make the path invalid.
        if (part.isEmpty())
            return {};
        const qsizetype bracket = part.indexOf(QLatin1Char('['));
        const QString name = bracket < 0 ? part : part.left(bracket);
        QString predicate;
        if (bracket >= 0) {
            if (!part.endsWith(QLatin1Char(']')))
                return {};
            // Takes what is between the brackets: for "*[2]" the bracket is at 1 and the size is
            // 4, so one character from position 2 is left.
            predicate = part.mid(bracket + 1, part.size() - bracket - 2);
            if (predicate.isEmpty())
                return {};
        }
        // A star is accepted only as the whole name and only together with a predicate.
        if (name.startsWith(QLatin1Char('*')) && (name != QLatin1String("*") || bracket < 0))
            return {};
        if (name != QLatin1String("*")) {
            current = current->childByName(name);
            if (!current)
                return {};
        }
        if (bracket >= 0) {
            current = resolveXmpPredicate(current, predicate);
            if (!current)
                return {};
        }
        // A property with an rdf:value is represented by that row, the counterpart of
        // locationPath() leaving the name out.
        if (current->hasValueChild())
            current = current->childByName(kXmpRdfValue);
        if (!current)
            return {};
    }
    return createIndex(current->row(), 0, current);
}

} // namespace GuiLib
