#pragma once

#include <QByteArray>
#include <QString>

// Decodes bytes that do not declare their encoding: UTF-16 when they start with a UTF-16 byte-order
// mark, UTF-8 when they start with its byte-order mark or are valid UTF-8, else the system's 8-bit
// code page. Byte-order marks are dropped.
QString gflDecodeText(const QByteArray& bytes);

// True when the bytes are at least 2 long and begin with FE FF or FF FE.
bool gflHasUtf16ByteOrderMark(const QByteArray& bytes);

// True when the bytes decode as UTF-8 without an invalid sequence; an incomplete sequence at the very
// end counts as valid.
bool gflIsValidUtf8(const QByteArray& bytes);

// False when Qt has no codec of that name; otherwise whether one decoding pass found no invalid input.
bool gflDecodesWithoutError(const QByteArray& codecName, const QByteArray& bytes);
