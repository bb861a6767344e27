/*
 * Builds XML text by repetition: opening and closing tags share one depth and so balance, and
 * numbering the attributes keeps their names distinct, as XML demands.
 */
#include "Foundation/TestSupport/BoundaryXml.h"

namespace FoundationTest {

QString nestedElements(int depth, const QString& inner)
{
    return QStringLiteral("<a>").repeated(depth) + inner + QStringLiteral("</a>").repeated(depth);
}

QString elementWithAttributes(int count)
{
    QString text = QStringLiteral("<e");
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral(" a%1=\"\"").arg(i);
    return text + QStringLiteral("/>");
}

} // namespace FoundationTest
