#include "Foundation/QtBridge/GflConversions.h"

QString gflLatin1ToQString(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray gflToLatin1(const QString& text)
{
    return text.toLatin1();
}

QByteArray gflToUtf8(const QString& text)
{
    return text.toUtf8();
}
