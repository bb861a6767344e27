#pragma once

// What framework start builds for the string tables: the encodings, the registry and the built-in
// English tables; taken down again at scope end.
#include "EncodingTestSupport.h"

#include "Foundation/Core/GString.h"
#include "Foundation/Localization/GBuiltInMessages.h"
#include "Foundation/Localization/GLocalizedMessage.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QString>

class StringTablesStarted
{
public:
    StringTablesStarted()
    {
        GStringTableRegistry::initialize();
        registerBuiltInStringTables();
    }
    ~StringTablesStarted() { GStringTableRegistry::terminate(); }
    StringTablesStarted(const StringTablesStarted&) = delete;
    StringTablesStarted& operator=(const StringTablesStarted&) = delete;

private:
    EncodingsStarted m_encodings;
};

inline QString textOf(const GLocalizedMessage& message)
{
    return gflToQString(message.toString());
}

inline QString qt(const GString& text)
{
    return gflToQString(text);
}

inline GString gs(const QString& text)
{
    return gflToGString(text);
}

// The text of an id in a language's table; empty when there is none.
inline QString lookup(const char* language, std::int32_t id)
{
    GString text;
    GStringTableRegistry::lookupString(GString(language), id, text);
    return qt(text);
}
