#pragma once

#include <QString>

class QDomElement;

namespace QVCore {

// An element's content as a value: its text, or, when it holds elements, its child markup written
// out as it stands (values that are XML of their own survive being read).
QString elementContent(const QDomElement& element);

} // namespace QVCore
