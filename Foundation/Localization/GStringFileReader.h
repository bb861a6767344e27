#pragma once

#include "Foundation/Localization/GStringFileReaderBase.h"

class GStringTable;

// Reads a string file into the string tables, replacing entries of the same id.
class GStringFileReader : public GStringFileReaderBase
{
public:
    using GStringFileReaderBase::GStringFileReaderBase;

protected:
    void beginTable() override;
    void addString(std::int32_t id, const GString& text) override;

private:
    GStringTable* m_table = nullptr;
};
