/*
 * Builds the text by repetition, so a great depth needs no recursion here.
 */
#include "Mantlelib/TestSupport/NestedXml.h"

namespace MantlelibTest {

QString nestedElements(int depth, const QString& inner)
{
    return QStringLiteral("<a>").repeated(depth) + inner + QStringLiteral("</a>").repeated(depth);
}

} // namespace MantlelibTest
