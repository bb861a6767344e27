#pragma once

// What the tests of the location path editors share: the dataset fixtures and a host that offers
// them as the datasets of every sample job.

#include "GuiLib/Host/DatasetEntry.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QtTest>

namespace LocationTesting {

// A fixture file of tests/locations.
inline QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(LOCATION_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing location fixture %s", name);
    return file.readAll();
}

inline GuiLib::DatasetEntry dataset(const char* name, const char* dataModel, const QByteArray& content = {},
                                    const QString& message = {})
{
    return {QLatin1String(name), QLatin1String(dataModel), content, message};
}

// The datasets of a sample job of the order desk: the embedded packet, an external XMP, XML and
// JDF (with and without a default namespace), an opaque one and one the host could not read.
inline QList<GuiLib::DatasetEntry> deskDatasets()
{
    return {dataset("", "Embedded", fixture("embedded.xmp")),
            dataset("Proof", "XMP", fixture("proof.xmp")),
            dataset("Order", "XML", fixture("order.xml")),
            dataset("Ticket", "JDF", fixture("ticket-ns.jdf")),
            dataset("Plain ticket", "JDF", fixture("ticket.jdf")),
            dataset("Scan", "Opaque", QByteArray("\x01\x02", 2)),
            dataset("Broken", "XML", fixture("order.xml"), QStringLiteral("<b>Unreadable</b> dataset"))};
}

// The fake host that answers evaluateLocationPath with the datasets it was given, for any job.
class LocationHost : public GuiTest::FakeAppProxy
{
public:
    QList<GuiLib::DatasetEntry> evaluateLocationPath(const QString& jobPrefix) override
    {
        GuiTest::FakeAppProxy::evaluateLocationPath(jobPrefix);
        return m_datasets;
    }

    void setDatasets(const QList<GuiLib::DatasetEntry>& datasets) { m_datasets = datasets; }
    // Offers one sample job, so the dialog asks for its datasets.
    void offerJob() { addSampleJob({"0A1B2", "Spring brochure.pdf", 182000, "17", "Check brochure"}); }

private:
    QList<GuiLib::DatasetEntry> m_datasets;
};

} // namespace LocationTesting
