#pragma once

#include "Foundation/Encodings/GSimpleEncoding.h"

// The five single-byte encodings of the PDF world. Standard and MacExpert look their characters up
// by glyph name, so they need the shared Unicode encoding and its tables at construction.

class GWinAnsiEncoding : public GSimpleEncoding
{
public:
    GWinAnsiEncoding();
    static GWinAnsiEncoding* instance();
    static void setInstance(GWinAnsiEncoding* encoding);
};

class GMacRomanEncoding : public GSimpleEncoding
{
public:
    GMacRomanEncoding();
    static GMacRomanEncoding* instance();
    static void setInstance(GMacRomanEncoding* encoding);
};

class GPDFDocEncoding : public GSimpleEncoding
{
public:
    GPDFDocEncoding();
    static GPDFDocEncoding* instance();
    static void setInstance(GPDFDocEncoding* encoding);
};

class GStandardEncoding : public GSimpleEncoding
{
public:
    GStandardEncoding();
    static void setInstance(GStandardEncoding* encoding);
};

class GMacExpertEncoding : public GSimpleEncoding
{
public:
    GMacExpertEncoding();
    static void setInstance(GMacExpertEncoding* encoding);
};
