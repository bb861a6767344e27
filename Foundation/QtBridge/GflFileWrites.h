#pragma once

#include <QFileDevice>

// Writes every byte to the file, going on after a short write until the file takes no more, and
// answers the count written. A short count leaves the file's error() and errorString() saying why
// (a full disk, a file too large): Qt sets them only for a write that took nothing at all.
qint64 gflWriteAll(QFileDevice& file, const char* data, qint64 length);
