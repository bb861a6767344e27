#pragma once

#include <QByteArray>
#include <QString>

namespace Korvane {

// Decodes bytes in code page 437, the OEM code page of zip entry names that are not UTF-8. Every
// byte decodes (the code page has no gaps).
QString DecodeCp437(const QByteArray& bytes);

} // namespace Korvane
