#pragma once

#include <QString>

namespace FoundationTest {

// The shapes of the documents at and past the bounds of outside XML.

// Elements "a", each inside the one before, depth levels in all, with inner in the innermost.
QString nestedElements(int depth, const QString& inner = QString());
// One empty element "e" with that many attributes, a1="" a2="" ...
QString elementWithAttributes(int count);

} // namespace FoundationTest
