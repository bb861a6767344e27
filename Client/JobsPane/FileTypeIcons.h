#pragma once

#include <QMimeType>
#include <QPixmap>
#include <QString>

namespace Client09 {

// The MIME type that a job's file type (the extension, as the server names it) stands for, from
// the name alone: nothing is read or made on disk, and a type that would make a path (a separator
// in it) stands for nothing in particular. Any thread.
QMimeType mimeTypeOfFileType(const QString& fileType);

// The picture of a file type from the icon theme: the MIME type's own icon, else its generic one,
// at the largest size the theme has up to a card's picture (128 px); else the generic file picture
// of the resources, so a desktop without an icon theme still shows one. Main thread.
QPixmap fileTypeIconPixmap(const QString& iconName, const QString& genericIconName);

} // namespace Client09
