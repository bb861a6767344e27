/*
 * Turns the fields of a log record into display text through Qt's translator, in the context the
 * caller passes. Type names first go through a fixed table; modules, arguments and message texts
 * are themselves the lookup keys, so one without a translation comes back as it was. Nothing is
 * kept between calls.
 */
#include "Mantlelib/Logging/StaticLocalizeManager.h"

#include "Foundation/QtBridge/GflTranslators.h"

#include <QCoreApplication>
#include <QDateTime>

namespace QVCore {

namespace {

// The type is compared exactly, case included, with the record's text; the display form is the
// source text the translator looks up.
struct TypeName
{
    const char* type;
    const char* display;
};

// Marked for the "Logging" context, the context every log text uses.
constexpr TypeName kTypeNames[] = {
    {"info", QT_TRANSLATE_NOOP("Logging", "Info")},
    {"warning", QT_TRANSLATE_NOOP("Logging", "Warning")},
    {"error", QT_TRANSLATE_NOOP("Logging", "Error")},
    {"debug", QT_TRANSLATE_NOOP("Logging", "Debug")},
    {"assert", QT_TRANSLATE_NOOP("Logging", "Assert")},
    {"start", QT_TRANSLATE_NOOP("Logging", "Start")},
    {"progress", QT_TRANSLATE_NOOP("Logging", "Progress")},
    {"end", QT_TRANSLATE_NOOP("Logging", "End")},
};

QString translated(const QString& context, const QString& text)
{
    if (text.isEmpty())
        return text;
    return QCoreApplication::translate(context.toUtf8().constData(), text.toUtf8().constData());
}

} // namespace

QString StaticLocalizeManager::getLocalizedTime(const QString& time)
{
    // The milliseconds are required: a time ending in "12:30:05Z" does not parse and comes back
    // unchanged.
    const QDateTime dateTime = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd'T'hh:mm:ss.zzz'Z'"));
    if (!dateTime.isValid())
        return time;
    return gflShortDateTimeText(dateTime);
}

QString StaticLocalizeManager::getLocalizedType(const QString& type, const QString& context)
{
    for (const TypeName& name : kTypeNames) {
        if (type == QLatin1String(name.type))
            return translated(context, QLatin1String(name.display));
    }
    return translated(context, type);
}

QString StaticLocalizeManager::getLocalizedModule(const QString& module, const QString& context)
{
    return translated(context, module);
}

QString StaticLocalizeManager::getLocalizedArgument(const QString& text, const QString& context)
{
    return translated(context, text);
}

QString StaticLocalizeManager::getMessage(const LogRecord& record, const QString& context)
{
    // Translating before the search for "%1" lets a translation put the argument where its
    // language needs it.
    const QString text = translated(context, record.operation);
    if (text.contains(QLatin1String("%1"))) {
        QString message = text;
        // One pass replaces each "%1" of the text, so a "%1" inside the argument itself stays; the
        // argument goes in untranslated.
        return message.replace(QLatin1String("%1"), record.argument);
    }
    if (record.argument.isEmpty())
        return text;
    if (text.isEmpty())
        return record.argument;
    return text + QLatin1String(": ") + record.argument;
}

} // namespace QVCore
