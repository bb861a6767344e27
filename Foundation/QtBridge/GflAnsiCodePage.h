#pragma once

#include <QByteArray>
#include <QString>

// Decodes 8-bit text in the system ANSI code page. On Windows that is the system's own; elsewhere it
// is 1252 unless the environment variable TORVEX_ANSI_CODEPAGE names another.
QString gflDecodeAnsi(const QByteArray& bytes);
