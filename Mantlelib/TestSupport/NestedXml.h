#pragma once

#include <QString>

namespace MantlelibTest {

// Elements "a", each inside the one before, depth levels in all, with inner in the innermost: the
// shape of the deep documents the readers of outside XML must refuse.
QString nestedElements(int depth, const QString& inner = QString());

} // namespace MantlelibTest
