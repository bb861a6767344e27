#include "Foundation/QtBridge/GflTextDecoding.h"

#include "Foundation/QtBridge/GflAnsiCodePage.h"

#include <QStringDecoder>

namespace {

// One pass with a fresh stateful decoder: a leading byte-order mark is dropped, and an incomplete
// sequence at the end stays pending (it is neither decoded nor counted as an error).
QString decodeWith(const char* codecName, const QByteArray& bytes)
{
    QStringDecoder decoder(codecName);
    if (!decoder.isValid())
        return QString();
    return decoder.decode(bytes);
}

bool startsWithUtf8ByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF");
}

} // namespace

bool gflHasUtf16ByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE");
}

bool gflDecodesWithoutError(const QByteArray& codecName, const QByteArray& bytes)
{
    QStringDecoder decoder(codecName.constData());
    if (!decoder.isValid())
        return false;
    const QString decoded = decoder.decode(bytes);
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

bool gflIsValidUtf8(const QByteArray& bytes)
{
    return gflDecodesWithoutError("UTF-8", bytes);
}

QString gflDecodeText(const QByteArray& bytes)
{
    if (gflHasUtf16ByteOrderMark(bytes))
        return decodeWith("UTF-16", bytes);
    if (startsWithUtf8ByteOrderMark(bytes) || gflIsValidUtf8(bytes))
        return decodeWith("UTF-8", bytes);
    return gflDecodeAnsi(bytes);
}
