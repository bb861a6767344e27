#pragma once

#include "Kitwrangler/Packs/PackInfo.h"

#include <QDomDocument>
#include <QDomElement>
#include <QStringList>
#include <QVector>

#include <optional>

namespace Korvane {

// Readers of the pack description files. Nothing here reports an error: a file that cannot be
// opened or parsed gives empty data.

// Opens the file read-only as text and parses it (parse errors are not reported; a document past the
// bounds of outside XML, GXmlBounds, is left empty as a malformed one); false when it cannot be opened.
bool ReadXmlDocument(const QString& path, QDomDocument& document);

// A manifest file; a fresh record when the file cannot be read.
PackInfo ReadPackInfoFile(const QString& path);
// Every "Pack" element below the root of the file, in document order.
QVector<PackInfo> ReadPackInfoList(const QString& path);
// Every "Pack" element below element, in document order.
QVector<PackInfo> PackInfosBelow(const QDomElement& element);
// The paths of a file list (relative to the common application-data folder, '/' separated).
QStringList ReadFileList(const QString& path);
// The paths of an installed pack's file list, or nothing when the file is there but cannot be opened
// or parsed: which files the pack has is then not known. A missing file names none.
std::optional<QStringList> ReadInstalledFileList(const QString& path);
// The texts of every "File" element below element, in document order.
QStringList FileListEntries(const QDomElement& element);

} // namespace Korvane
