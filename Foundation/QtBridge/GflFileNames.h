#pragma once

#include <QString>

// Replaces control characters, replacement characters and the characters Windows forbids in names
// ('*', '?', '"', '<', '>', '|') by '_' and returns the name in normalization form C. Separators and
// ':' stay.
QString gflSanitizeFileName(const QString& name);

// A copy with every ':' replaced by '_'.
QString gflReplaceColons(const QString& text);
