/*
 * Makes submit point records and metadata field sets out of literals, and takes one further field
 * set from the demo's fixture file. No state is shared: every call builds its result anew, so a
 * test may change what it gets.
 */
#include "SubmittingTestSupport.h"

#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/FixtureJson.h"

#include <QDebug>

namespace SubmittingTest {

ClientLib09::SubmitPointRecord point(int serverId, const QString& flowId, const QString& pointId,
    const QString& serverName, const QString& flowName, const QString& pointName, const QString& displayName,
    const QColor& colour)
{
    ClientLib09::SubmitPointRecord record;
    record.serverId = serverId;
    record.flowId = flowId;
    record.pointId = pointId;
    record.serverName = serverName;
    record.flowName = flowName;
    record.pointName = pointName;
    record.displayName = displayName;
    // The colour defaults to an invalid one, so points made without it keep the record's default
    // thumbnail.
    if (colour.isValid())
        record.thumbnail = TorvexTestServer::thumbnailPng(16, 16, colour);
    return record;
}

QList<ClientLib09::SubmitPointRecord> fivePoints()
{
    // "Albums" comes first by flow name, but its display name "Wedding albums" comes fourth. The
    // last two points have no colour, and the last one's names hold "*" and "?", which a wildcard
    // search would read as patterns.
    return {
        point(101, "1", "SP1", "Press North", "Brochures", "Hot folder", "Brochures in", Qt::darkCyan),
        point(101, "2", "SP2", "Press North", "Albums", "Upload", "Wedding albums", Qt::darkRed),
        point(102, "7", "SP7", "Bindery", "Covers", "Intake", "Covers", Qt::darkGreen),
        point(102, "8", "SP8", "Bindery", "Zines", "Drop", "Zine xABCx drop"),
        point(101, "3", "SP3", "Press North", "Flyers *", "What? folder", "Flyers"),
    };
}

QString customerAndOrderFields()
{
    return TorvexTestServer::metadataFieldSetXml({{QStringLiteral("Customer"), QStringLiteral("Customer"), QString(), true},
                                                   {QStringLiteral("Order"), QStringLiteral("Order number"), QString(), false}});
}

QString editorsTourFields()
{
    TorvexTestServer::ServerSetup setup;
    QString error;
    if (!TorvexTestServer::readServerSetupFile(QStringLiteral(DEMO_FIXTURE), &setup, &error))
        qWarning() << error;
    for (const TorvexTestServer::SubmitPointFixture& point : std::as_const(setup.fixture.submitPoints)) {
        if (point.pointName == QLatin1String("Editors tour"))
            return point.metadataXml;
    }
    // Also reached, without a warning, when the file reads well but has no point of that name.
    return QString();
}

} // namespace SubmittingTest
