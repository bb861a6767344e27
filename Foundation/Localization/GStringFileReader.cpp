/*
 * Stores the entries of each parsed table in the registry's table for its language; beginTable
 * must run before addString.
 */
#include "Foundation/Localization/GStringFileReader.h"

#include "Foundation/Localization/GStringTable.h"
#include "Foundation/Localization/GStringTableRegistry.h"

void GStringFileReader::beginTable()
{
    m_table = GStringTableRegistry::tableFor(language());
}

void GStringFileReader::addString(std::int32_t id, const GString& text)
{
    if (m_table)
        m_table->set(id, text, tableEncoding());
}
