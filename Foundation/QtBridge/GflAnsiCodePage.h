#pragma once

#include <QByteArray>
#include <QString>

// Decodes 8-bit text in the system ANSI code page. On Windows that is the system's own; elsewhere it
// is PCodePageConversion::systemAnsiCodePage(), the one reader of that setting.
QString gflDecodeAnsi(const QByteArray& bytes);
