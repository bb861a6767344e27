#include "Foundation/QtBridge/GflConversions.h"

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Encodings/GUTF8Encoding.h"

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

GString gflToGString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return GString(utf8.constData(), GUTF8Encoding::instance());
}

QString gflToQString(const GString& text)
{
    GBuffer utf8;
    text.convertTo(utf8, GUTF8Encoding::instance());
    return QString::fromUtf8(utf8.c_str());
}

GBuffer gflToGBuffer(const QString& text)
{
    return GBuffer(text.toUtf8().constData());
}

QByteArray gflToQByteArray(const GBuffer& bytes)
{
    return QByteArray(bytes.constData(), bytes.length());
}

GBuffer gflQByteArrayToGBuffer(const QByteArray& bytes)
{
    return GBuffer(bytes.constData(), static_cast<int>(bytes.size()));
}
