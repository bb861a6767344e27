#pragma once

#include <QString>

namespace Client09 {

// The key of a submit point or check point in the user's settings: "<host>:<port>:<flow id>:<point
// id>", with the connection's edited host and port ("localhost" and 51008 once the connection is no
// longer registered), so the key survives reconnections and follows the user's edits of the
// connection.
QString pointKey(ulong connectionId, const QString& flowId, const QString& pointId);

// The key template under which the metadata explorer remembers field values for one submit point
// or check point: "Metadata/<point key>:%5"; "%5" stays for the explorer to fill with a field's name.
QString metadataSettingsKey(ulong connectionId, const QString& flowId, const QString& pointId);

} // namespace Client09
