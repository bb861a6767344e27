#pragma once

#include <QByteArray>
#include <QString>

// Byte and text conversions between Qt and the platform's 8-bit forms.
QString gflLatin1ToQString(const QByteArray& bytes);
QByteArray gflToLatin1(const QString& text);
QByteArray gflToUtf8(const QString& text);
