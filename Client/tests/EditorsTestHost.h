#pragma once

// The host application of the tests that open every editor key's dialog through the dispatch: the
// data sources of the database editors, and one sample job with an XMP packet for the location
// path editors.
#include "GuiLib/Host/DatasetEntry.h"
#include "GuiLib/PropertiesExplorer/tests/DatabaseTesting.h"

namespace EditorsTest {

class EditorsHost : public DatabaseTesting::ScriptedDatabaseHost
{
public:
    EditorsHost()
    {
        setValue(QStringLiteral("ExternalData/DatabaseConnections"), DatabaseTesting::dataSourceList({"Orders"}));
        addSampleJob({"0A1B2", "Brochure.pdf", 100, "17", "Check brochure"});
    }

    QList<GuiLib::DatasetEntry> evaluateLocationPath(const QString& jobPrefix) override
    {
        ScriptedDatabaseHost::evaluateLocationPath(jobPrefix);
        const QByteArray packet = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                                  "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                                  "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" dc:format=\"application/pdf\"/>"
                                  "</rdf:RDF></x:xmpmeta>";
        return {{QString(), QStringLiteral("Embedded"), packet, QString()}};
    }
};

} // namespace EditorsTest
