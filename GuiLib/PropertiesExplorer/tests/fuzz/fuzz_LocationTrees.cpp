// libFuzzer entry point: arbitrary bytes as the document of the location dialog's XML tree (as an XML
// file and as a JDF ticket) and of its XMP tree, driven only through the models' public calls. Nothing
// may crash; each tree is consistent (every child's parent is the index it was asked from, rows and
// indexes agree, nothing past the last row; only the XML tree's text rows among other children have no
// index, as the tree is meant); what an XMP row's location path reads is a row of the same tree.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "GuiLib/PropertiesExplorer/Locations/XMPModel.h"
#include "GuiLib/PropertiesExplorer/Locations/XmlModel.h"
#include "Mantlelib/Xml/SDocument.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace {

// Deep or wide documents are walked in part: the fuzzer looks for faults, not for the end of a tree.
constexpr int kMostRowsVisited = 2000;

// Walks the tree below parent; every row's index, parent and data are asked for.
template <typename Visit>
void walk(const QAbstractItemModel& model, const QModelIndex& parent, int& budget, Visit visit)
{
    const int rows = model.rowCount(parent);
    FUZZ_CHECK(rows >= 0);
    FUZZ_CHECK(!model.index(rows, 0, parent).isValid());
    FUZZ_CHECK(!model.index(-1, 0, parent).isValid());
    for (int row = 0; row < rows && budget > 0; ++row, --budget) {
        const QModelIndex child = model.index(row, 0, parent);
        // The XML tree counts a text among other children as a row that has no item.
        if (!child.isValid())
            continue;
        FUZZ_CHECK(child.row() == row && child.model() == &model);
        FUZZ_CHECK(model.parent(child) == parent);
        FUZZ_CHECK(model.index(row, 0, parent) == child);
        FUZZ_CHECK(model.flags(child) & Qt::ItemIsEnabled);
        model.data(child, Qt::DisplayRole);
        visit(child);
        walk(model, child, budget, visit);
    }
}

void checkXmlTree(const QByteArray& content, bool formatted, const QString& dataModel)
{
    // Content the document reader refuses makes the model show a warning box: not for a fuzzer.
    QVCore::SDocument document;
    if (!document.setContent(content, formatted))
        return;
    GuiLib::XmlModel model(content, formatted, dataModel, true, nullptr);
    int budget = kMostRowsVisited;
    int kind = 0;
    walk(model, QModelIndex(), budget, [&](const QModelIndex& index) {
        const QString path = model.data(index, Qt::UserRole).toString();
        model.evaluate(path, kind);
        FUZZ_CHECK(kind >= 0 && kind <= 4);
    });
}

// The dialog hands the XMP tree only packets of at most 256 levels that parse (deeper ones are
// refused before the document is built).
bool readsAsXmpPacket(const QByteArray& content, QDomDocument& document)
{
    QXmlStreamReader reader(content);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > 256)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return !reader.hasError() && bool(document.setContent(content));
}

void checkXmpTree(const QByteArray& content)
{
    QDomDocument document;
    if (!readsAsXmpPacket(content, document))
        return;
    GuiLib::XMPModel model(document, nullptr);
    int budget = kMostRowsVisited;
    walk(model, QModelIndex(), budget, [&](const QModelIndex& index) {
        // Not every written path reads back (a schema row's is empty; qualifiers beside rdf:value and
        // nested structures are not stepped into), but what a path reads is a row of this tree.
        const QModelIndex found = model.indexForPath(model.data(index, Qt::UserRole).toString());
        FUZZ_CHECK(!found.isValid() || model.index(found.row(), 0, model.parent(found)) == found);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    checkXmlTree(content, false, QStringLiteral("XML"));
    checkXmlTree(content, true, QStringLiteral("JDF"));
    checkXmpTree(content);
    return 0;
}
