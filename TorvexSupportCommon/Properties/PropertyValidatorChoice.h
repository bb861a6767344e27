#pragma once

#include <QString>

class QObject;
class QValidator;

namespace TorvexSupportCommon {

// The validator of a property's in-place input, by editor type, tag name and validation pattern,
// as a new child of parent; null when none applies. The last rule that applies wins:
//   "number": 0..999999 ("CorneringFactor" -90..90, "SetJobPriority" -999999999..999999999);
//   the two listening ports: 1..65535;  the reply address and "CCAddresses": e-mail lists (";");
//   "time" and the time-of-day tags: TimeValidator;  the server-address tags: URLValidator;
//   a validation pattern: the whole text must match it. A pattern that does not compile gives no
//   pattern validator (the earlier rules still apply) and one warning in the debug output, so a
//   field whose pattern came broken can still be filled.
// Whether a property holds a time of day ("hh:mm"): the value type "time" or one of the time tags
// ("ApplicationData/RunCleanupStartingAt", "AllowFrom", "AllowTo").
bool isTimeOfDay(const QString& editorType, const QString& tagName);

QValidator* createPropertyValidator(const QString& editorType, const QString& tagName, const QString& validation,
                                    QObject* parent);

} // namespace TorvexSupportCommon
