#include "AboutLayer/Branding/AboutStrings.h"

#include "Foundation/Framework/GBasicFrameworkLayer.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Localization/GStringTableRegistry.h"

#include <QFile>
#include <QStringList>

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

// The notices of the libraries the programs link, one a line: name | programs | linked files |
// copyright and licence (the install and the test library_notices read the same file).
const char* const kLibraryNotices = ":/Notices/libraries.txt";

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

std::string copyrightNotices()
{
    QFile file(QString::fromLatin1(kLibraryNotices));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::string();
    QString text = QStringLiteral("TorvexClient and Kitwrangler, the pack installer that comes with it, use the "
                                  "following libraries. Their copyright holders and licences are:\n");
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QStringList fields = line.split(QStringLiteral(" | "));
        if (line.startsWith(QLatin1Char('#')) || fields.size() != 4)
            continue;
        const QString programs = fields.at(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QStringLiteral(", "));
        text += QStringLiteral("\n%1 (%2). %3\n").arg(fields.at(0), programs, fields.at(3));
    }
    text += QStringLiteral("\nThe full licence texts are installed with the programs, in share/doc/torvexclient and "
                           "share/doc/kitwrangler below their installation folder.");
    return text.toStdString();
}

} // namespace AboutStrings

void registerAboutStrings()
{
    if (g_registrations == 0) {
        if (!GBasicFrameworkLayer::Initialize())
            return;
        GStringTableRegistry::registerEnglish(kAboutRows);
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
