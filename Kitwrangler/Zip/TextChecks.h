#pragma once

#include <QByteArray>
#include <QString>

namespace Korvane {

// Entry names made fit for the file system: control characters (0-31, 127), U+FFFD, U+FFFC and
// * ? " < > | become '_'; the result is in normalisation form C. Slashes, backslashes and colons stay.
QString SanitizeFileName(const QString& name);
// A name from outside (a pack's name in a pack list) as one file-name component that stays in the
// folder it is joined to: SanitizeFileName, then '/', '\\', ':' and every leading '.' become '_';
// an empty name becomes "_".
QString SafeFileNameComponent(const QString& name);

// True when the bytes are longer than 2 and begin with EF BB BF.
bool HasUtf8Bom(const QByteArray& bytes);

// True when the named encoding exists and decodes the bytes without an invalid sequence.
bool IsValidInCodec(const char* codecName, const QByteArray& bytes);
bool IsValidUtf8(const QByteArray& bytes);

} // namespace Korvane
