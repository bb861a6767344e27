/*
 * Strips carriage returns before the lookup and keeps both UTF-8 arrays in named variables, so
 * their pointers stay valid during the call.
 */
#include "Foundation/QtBridge/GflTranslate.h"

#include <QCoreApplication>

QString gflTranslate(const QString& context, const QString& sourceText, int count)
{
    QString cleaned = sourceText;
    cleaned.remove(QLatin1Char('\r'));
    const QByteArray contextBytes = context.toUtf8();
    const QByteArray sourceBytes = cleaned.toUtf8();
    return QCoreApplication::translate(contextBytes.constData(), sourceBytes.constData(), nullptr, count);
}
