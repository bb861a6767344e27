#pragma once

#include <QByteArrayView>
#include <QSet>

namespace QVCore {

// The ids of the requests a scheduler answer ("RequestList" root, one "Request" child per request)
// settles: those whose "Status" is anything but "Pending", so that they end once the answer is
// read. A quick pass over the UTF-8 bytes (markup only, no entities, no checks), made before the
// answer is read; comments, CDATA sections, processing instructions and deeper "Request" elements
// are passed over. Any other root gives none. A malformed answer may give a wrong set, which only
// matters until it is read and failed as a whole.
QSet<int> settledRequestIds(QByteArrayView answer);

} // namespace QVCore
