#pragma once

#include <QByteArray>
#include <QString>

// Byte and text conversions between Qt and the platform's 8-bit forms.
QString gflLatin1ToQString(const QByteArray& bytes);
QByteArray gflToLatin1(const QString& text);
QByteArray gflToUtf8(const QString& text);

class GBuffer;
class GString;

// Between the foundation library's texts and Qt's. Texts are cut at the first NUL.
// A UTF-8 string holding the text's UTF-8 bytes.
GString gflToGString(const QString& text);
QString gflToQString(const GString& text);
GBuffer gflToGBuffer(const QString& text);
// Every byte, NULs included.
QByteArray gflToQByteArray(const GBuffer& bytes);
GBuffer gflQByteArrayToGBuffer(const QByteArray& bytes);
