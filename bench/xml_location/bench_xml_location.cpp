// The XML tree of the location path dialog over a 20 MB dataset: XmlModel with every item made
// (preload) followed by select("//*"), against libxml2 alone parsing the same bytes and
// evaluating the same expression. Goal: at most 4 times libxml2's time.
#include "BenchReport.h"
#include "GuiLib/PropertiesExplorer/Locations/XmlModel.h"

#include <QByteArray>
#include <QCoreApplication>

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <cstdio>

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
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
    return BenchReport::row("xml_location", "preloadselect_vs_libxml2", best[0] / best[1], 4.0) ? 0 : 1;
}
