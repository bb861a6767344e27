// The XML tree of the location path dialog:
// - preloadselect_vs_libxml2: over a 20 MB dataset, XmlModel with every item made (preload)
//   followed by select("//*"), against libxml2 alone parsing the same bytes and evaluating the same
//   expression (4).
// - expand100k_vs_standarditems: expanding an element with 100,000 children in a QTreeView (the
//   expansion's layout and the paint that follows), against the same view over a
//   QStandardItemModel with the same rows (3).
// - expand_scaling_vs_baseline: that expansion's scaling from 10,000 to 100,000 children over the
//   baseline's scaling in the same run (1.1).
// Contenders take turns; the best of the rounds is judged. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
#include "BenchReport.h"
#include "GuiLib/PropertiesExplorer/Locations/XmlModel.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QByteArray>
#include <QStandardItemModel>
#include <QTreeView>

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <cstdio>
#include <memory>

namespace {

constexpr qsizetype kDocumentBytes = 20 * 1024 * 1024;
constexpr int kRounds = 5;
const char kExpression[] = "//*";

// Wide and deep: sections of 40 records, each record a chain of nested groups with attributes and
// text leaves at every level.
QByteArray buildDocument()
{
    QByteArray document("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue xmlns:m=\"urn:bench:meta\">\n");
    document.reserve(kDocumentBytes + 4096);
    for (int section = 0; document.size() < kDocumentBytes; ++section) {
        document.append("<section id=\"s").append(QByteArray::number(section)).append("\">\n");
        for (int record = 0; record < 40; ++record) {
            document.append("<record n=\"").append(QByteArray::number(record)).append("\" m:state=\"open\">");
            for (int level = 0; level < 8; ++level)
                document.append("<group level=\"").append(QByteArray::number(level)).append("\"><name>Item</name>");
            document.append("<value>").append(QByteArray::number(section * 40 + record)).append("</value>");
            for (int level = 0; level < 8; ++level)
                document.append("</group>");
            document.append("</record>\n");
        }
        document.append("</section>\n");
    }
    document.append("</catalogue>\n");
    return document;
}

int modelSelection(const QByteArray& document)
{
    GuiLib::XmlModel model(document, false, QStringLiteral("XML"), true, nullptr);
    return int(model.select(QLatin1String(kExpression)).size());
}

int libxml2Selection(const QByteArray& document)
{
    xmlDocPtr parsed = xmlReadMemory(document.constData(), int(document.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NOBLANKS);
    if (!parsed)
        return -1;
    xmlXPathContextPtr context = xmlXPathNewContext(parsed);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(kExpression), context);
    const int count = result && result->nodesetval ? result->nodesetval->nodeNr : -1;
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    xmlFreeDoc(parsed);
    return count;
}

// A list element with `count` item children, each with an attribute and a text value, under the
// document's root element.
QByteArray wideDocument(int count)
{
    QByteArray document("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><list>");
    for (int item = 0; item < count; ++item)
        document.append("<item n=\"").append(QByteArray::number(item)).append("\">value ")
            .append(QByteArray::number(item)).append("</item>");
    document.append("</list></root>\n");
    return document;
}

// The same rows as the XML tree shows them: root, list, and under it one row per item with its
// name and value (the attribute is a row below the item, which stays closed).
std::unique_ptr<QStandardItemModel> standardRows(int count)
{
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    auto* root = new QStandardItem(QStringLiteral("root"));
    auto* list = new QStandardItem(QStringLiteral("list"));
    root->appendRow({list, new QStandardItem()});
    for (int item = 0; item < count; ++item) {
        auto* name = new QStandardItem(QStringLiteral("item"));
        name->appendRow({new QStandardItem(QStringLiteral("@n")), new QStandardItem(QString::number(item))});
        list->appendRow({name, new QStandardItem(QStringLiteral("value %1").arg(item))});
    }
    model->appendRow({root, new QStandardItem()});
    return model;
}

// A shown tree view over a model with its root element open and laid out; the list element's
// expansion is what is timed.
struct ExpandingView
{
    std::unique_ptr<QAbstractItemModel> model;
    std::unique_ptr<QTreeView> view;
    QModelIndex list;

    void open(std::unique_ptr<QAbstractItemModel> rows)
    {
        view.reset();
        model = std::move(rows);
        view = std::make_unique<QTreeView>();
        view->resize(800, 600);
        view->setModel(model.get());
        view->show();
        const QModelIndex root = model->index(0, 0);
        view->expand(root);
        view->doItemsLayout();
        QCoreApplication::processEvents();
        list = model->index(0, 0, root);
    }

    void expand()
    {
        view->expand(list);
        view->viewport()->repaint();
    }

    int rows() const { return model->rowCount(list); }
};

struct ExpandTimes
{
    double xmlModel = 0;
    double standardItems = 0;
};

bool expandTimes(int count, int rounds, ExpandTimes& times)
{
    const QByteArray document = wideDocument(count);
    ExpandingView ours;
    ExpandingView baseline;
    const std::vector<double> best = BenchReport::bestMilliseconds(
        {{[&] { ours.expand(); },
             [&] {
                 ours.open(std::make_unique<GuiLib::XmlModel>(document, false, QStringLiteral("XML"), true, nullptr));
             }},
            {[&] { baseline.expand(); }, [&] { baseline.open(standardRows(count)); }}},
        rounds);
    times = {best[0], best[1]};
    std::printf("expanding %d children: XmlModel %.1f ms, QStandardItemModel %.1f ms\n", count, best[0], best[1]);
    if (ours.rows() != count || baseline.rows() != count) {
        std::printf("the models show %d and %d rows, not %d\n", ours.rows(), baseline.rows(), count);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    // The scaling figure divides two best times, so both sizes get rounds enough to reach their
    // floor on a loaded machine.
    ExpandTimes small;
    ExpandTimes large;
    if (!expandTimes(10000, 40, small) || !expandTimes(100000, 12, large))
        return 1;
    const double ourScaling = large.xmlModel / small.xmlModel;
    const double baselineScaling = large.standardItems / small.standardItems;
    std::printf("expansion scaling from 10,000 to 100,000 children: %.2f against the baseline's %.2f\n", ourScaling,
                baselineScaling);
    bool met = BenchReport::row("xml_location", "expand100k_vs_standarditems", large.xmlModel / large.standardItems, 3.0);
    met &= BenchReport::row("xml_location", "expand_scaling_vs_baseline", ourScaling / baselineScaling, 1.1);

    const QByteArray document = buildDocument();
    int modelCount = 0;
    int libxml2Count = 0;
    const std::vector<double> best = BenchReport::bestMilliseconds(
        {{[&] { modelCount = modelSelection(document); }}, {[&] { libxml2Count = libxml2Selection(document); }}},
        kRounds);
    std::printf("document %.1f MB, %d elements selected (libxml2 %d)\n", double(document.size()) / (1024 * 1024),
                modelCount, libxml2Count);
    std::printf("XmlModel preload + select %.0f ms, libxml2 parse + XPath %.0f ms\n", best[0], best[1]);
    if (modelCount != libxml2Count || modelCount <= 0) {
        std::printf("the model selected other nodes than libxml2\n");
        return 1;
    }
    met &= BenchReport::row("xml_location", "preloadselect_vs_libxml2", best[0] / best[1], 4.0);
    return met ? 0 : 1;
}
