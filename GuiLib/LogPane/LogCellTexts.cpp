#include "GuiLib/LogPane/LogCellTexts.h"

#include <QColor>

namespace GuiLib {

namespace {

constexpr int kToolTipLineLength = 100;
constexpr int kToolTipLineOverrun = 20;

} // namespace

QString messageOnOneLine(const QString& message)
{
    QString line = message;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QString wrapToolTipText(const QString& text)
{
    QString wrapped;
    wrapped.reserve(text.size() + text.size() / kToolTipLineLength);
    int lineLength = 0;
    for (const QChar c : text) {
        if (lineLength >= kToolTipLineLength) {
            if (c.isSpace()) {
                wrapped += QLatin1Char('\n');
                lineLength = 0;
                continue;
            }
            if (lineLength >= kToolTipLineLength + kToolTipLineOverrun) {
                wrapped += QLatin1Char('\n');
                lineLength = 0;
            }
        }
        wrapped += c;
        ++lineLength;
    }
    return wrapped;
}

QVariant logTypeColor(const QString& type)
{
    if (type == QLatin1String("error"))
        return QColor(220, 0, 0);
    if (type == QLatin1String("warning"))
        return QColor(220, 150, 0);
    if (type == QLatin1String("info"))
        return QColor(Qt::black);
    if (type == QLatin1String("debug"))
        return QColor(Qt::blue);
    if (type == QLatin1String("assert"))
        return QColor(Qt::magenta);
    if (type == QLatin1String("start") || type == QLatin1String("progress") || type == QLatin1String("end"))
        return QColor(Qt::darkGray);
    return QVariant();
}

} // namespace GuiLib
