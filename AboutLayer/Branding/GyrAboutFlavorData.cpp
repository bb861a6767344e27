/*
 * Answers the product questions on the spot from four sources: the registered product data through
 * productText, the string tables through AboutStrings, the special folders through nativeFolder,
 * and two picture paths held as members. Only those two paths are stored, so product data
 * registered after construction still shows at the next call. Texts leave as UTF-8, as the base
 * class asks of every flavour.
 */
#include "AboutLayer/Branding/GyrAboutFlavorData.h"

#include "AboutLayer/Branding/AboutStrings.h"
#include "Foundation/Exceptions/GException.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/GNativePath.h"
#include "Foundation/QtBridge/GflFlavorData.h"

#include <QString>

namespace {

// The documents folder kind of the maker's other programs; this one does not define it.
constexpr std::int32_t kDocumentsFolderKind = 12;

std::string utf8(const GString& text)
{
    return text.toStdString(GUTF8Encoding::instance());
}

// One text of the registered product data; empty when none is registered.
std::string productText(void (GflFlavorData::*get)(GString&) const)
{
    const GflFlavorData* data = gflFlavorData();
    if (!data)
        return std::string();
    // The getters fill an out parameter and share one signature, so a single member pointer lets
    // the caller choose the text.
    GString text;
    (data->*get)(text);
    return utf8(text);
}

// Does not catch what getSpecialFolder throws; aboutDocumentsPath relies on seeing it.
std::string nativeFolder(std::int32_t kind)
{
    GPathName folder;
    GFileUtils::getSpecialFolder(folder, kind);
    return gNativePath(folder).toStdString();
}

} // namespace

GyrAboutFlavorData::GyrAboutFlavorData()
    : m_aboutPicturePath("Artwork/About_Picture.png"), m_splashPicturePath("Artwork/About_SplashScreen.png")
{
}

std::string GyrAboutFlavorData::productNameAndVersion() const
{
    // The blank is added in any case: without registered data the result is one blank, not an
    // empty string.
    return productText(&GflFlavorData::getApplicationName) + " " + productText(&GflFlavorData::getVersionText);
}

std::string GyrAboutFlavorData::productFullName() const
{
    return productText(&GflFlavorData::getApplicationName);
}

std::string GyrAboutFlavorData::buildDate() const
{
    return productText(&GflFlavorData::getBuildDate);
}

quint32 GyrAboutFlavorData::buildNumber() const
{
    // The conversion works modulo 2^32, so a stored -1 comes out as 4294967295.
    const GflFlavorData* data = gflFlavorData();
    // Kept in an int, meant as unsigned 32 bits.
    return data ? quint32(data->getBuildNumber()) : 0;
}

std::string GyrAboutFlavorData::aboutLinkText() const
{
    using namespace AboutStrings;
    // One arg call with four values fills all the places in a single pass, so a "%1" inside a
    // label or target is not replaced in turn. The numbers follow the argument order, not the
    // reading order: %3 and %4 put the web link first, the e-mail link after it.
    const QString links = QStringLiteral("<a href=\"%3\">%4</a><a href=\"%1\"><p>%2</a>")
                              .arg(QString::fromStdString(text(EmailTarget)), QString::fromStdString(text(EmailLabel)),
                                   QString::fromStdString(text(WebTarget)), QString::fromStdString(text(WebLabel)));
    return links.toStdString();
}

std::string GyrAboutFlavorData::aboutCopyrightTextShort() const
{
    return AboutStrings::text(AboutStrings::CopyrightShort);
}

std::string GyrAboutFlavorData::aboutCopyrightTextLong() const
{
    return AboutStrings::copyrightNotices();
}

std::string GyrAboutFlavorData::aboutAddressTextLeft() const
{
    return AboutStrings::text(AboutStrings::AddressLeft);
}

std::string GyrAboutFlavorData::aboutAddressTextRight() const
{
    return AboutStrings::text(AboutStrings::AddressRight);
}

std::string GyrAboutFlavorData::aboutPhoneNumbersLabelText() const
{
    return AboutStrings::text(AboutStrings::PhoneLabels);
}

std::string GyrAboutFlavorData::aboutPhoneNumbersTextLeft() const
{
    return AboutStrings::text(AboutStrings::PhoneNumbersLeft);
}

std::string GyrAboutFlavorData::aboutPhoneNumbersTextRight() const
{
    return AboutStrings::text(AboutStrings::PhoneNumbersRight);
}

std::string GyrAboutFlavorData::aboutPictureFile() const
{
    return m_aboutPicturePath;
}

std::string GyrAboutFlavorData::splashFile() const
{
    return m_splashPicturePath;
}

std::string GyrAboutFlavorData::aboutDocumentsPath() const
{
    try {
        // An exception and an empty path both lead on to the resources folder.
        const std::string documents = nativeFolder(kDocumentsFolderKind);
        if (!documents.empty())
            return documents;
    } catch (const GException&) {
        // Not defined in this program.
    }
    // Outside the try block, so a GException from this second lookup reaches the caller.
    return nativeFolder(GFileUtils::ResourcesFolder);
}
