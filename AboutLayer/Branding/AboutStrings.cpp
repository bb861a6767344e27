#include "AboutLayer/Branding/AboutStrings.h"

#include "Foundation/Framework/GBasicFrameworkLayer.h"
#include "Foundation/Core/GBuffer.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Localization/GStringTableRegistry.h"

#include <iterator>

namespace {

// In WinAnsi (1252) bytes. The addresses, numbers and hosts are fictitious and reach no one: the
// hosts lie in the reserved ".example" domain, the numbers in the range kept for fiction.
const GStringTablePair kAboutRows[] = {
    {250, "Korvane"},
    {AboutStrings::EmailLabel, "support@korvane.example"},
    {AboutStrings::EmailTarget, "mailto:support@korvane.example"},
    {AboutStrings::WebLabel, "www.korvane.example"},
    {AboutStrings::WebTarget, "https://www.korvane.example/"},
    {AboutStrings::AddressLeft, "Korvane Software\nHarbour Lane 12\n1000 Example City"},
    {AboutStrings::PhoneLabels, "T:\nF:"},
    {AboutStrings::PhoneNumbersLeft, "+1 555 0100\n+1 555 0101"},
    {AboutStrings::AddressRight, "Korvane Software Americas\n100 Example Avenue, Suite 200\nSpringfield, EX 00000"},
    {AboutStrings::PhoneNumbersRight, "+1 555 0102\n+1 555 0103"},
    {AboutStrings::CopyrightShort, "Copyright \xA9 2011 Korvane Software. All rights reserved."},
    {2415, "www.korvane.example/support"},
    {2416, "https://www.korvane.example/support"},
};

const char* const kCopyrightNotices =
    "TorvexClient uses the following libraries. Their copyright holders and licences are:\n"
    "\n"
    "Qt 6. Copyright (C) The Qt Company Ltd. and other contributors. Used under the terms of the GNU "
    "Lesser General Public License, version 3.\n"
    "\n"
    "gSOAP. Copyright (C) 2000-2021 Robert A. van Engelen, Genivia Inc. Used under the terms of the GNU "
    "General Public License, version 2.\n"
    "\n"
    "OpenSSL. Copyright (C) 1998-2023 The OpenSSL Project Authors. Licensed under the Apache License, "
    "version 2.0.\n"
    "\n"
    "zlib. Copyright (C) 1995-2022 Jean-loup Gailly and Mark Adler. Used under the zlib licence.";

int g_registrations = 0;

// Table texts take the platform line end when they are registered; the About layer wants "\n".
std::string withNewlines(std::string text)
{
    std::string::size_type at = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos)
        text.erase(at, 1);
    return text;
}

} // namespace

namespace AboutStrings {

std::string text(int id)
{
    return withNewlines(GStringTableRegistry::getString(id).toStdString(GUTF8Encoding::instance()));
}

const char* copyrightNotices()
{
    return kCopyrightNotices;
}

} // namespace AboutStrings

void registerAboutStrings()
{
    if (g_registrations == 0) {
        if (!GBasicFrameworkLayer::Initialize())
            return;
        GStringTableRegistry::registerTable(GBuffer("enUS"), "WinAnsiEncoding", kAboutRows,
                                            int(std::size(kAboutRows)), false);
    }
    ++g_registrations;
}

void releaseAboutStrings()
{
    if (g_registrations == 0)
        return;
    if (--g_registrations == 0)
        GBasicFrameworkLayer::Terminate();
}
