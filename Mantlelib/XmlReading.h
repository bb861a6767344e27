#pragma once

#include <QXmlStreamReader>

namespace QVCore {

// Reads what is left of the document; true when all of it was well-formed. Readers that take
// only the part they need use it so that a broken document is never half accepted.
inline bool readsToEndWithoutError(QXmlStreamReader& reader)
{
    while (!reader.atEnd() && !reader.hasError())
        reader.readNext();
    return !reader.hasError();
}

} // namespace QVCore
