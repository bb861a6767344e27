#pragma once

// Submit points as the engine delivers them, and the parts of the submitting dialog and its
// chooser, for the submitting tests.
#include "ClientLib/Sources/SubmitPointRecord.h"

#include <QColor>
#include <QList>
#include <QString>

namespace SubmittingTest {

// A submit point of the server; the thumbnail is a small PNG of the colour (none when invalid).
ClientLib09::SubmitPointRecord point(int serverId, const QString& flowId, const QString& pointId,
    const QString& serverName, const QString& flowName, const QString& pointName, const QString& displayName,
    const QColor& colour = QColor());

// Five submit points of two servers (ids 101 and 102) whose names sort differently by each column.
QList<ClientLib09::SubmitPointRecord> fivePoints();

// A metadata field set with a required text field "Customer" and an optional "Order".
QString customerAndOrderFields();

// The fields of the demo's "Editors tour" submit point (scripts/demo/fixture.json), a field for every
// editor key with a dialog; empty, with a warning, when the demo's fixture does not read.
QString editorsTourFields();

} // namespace SubmittingTest
