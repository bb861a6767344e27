#pragma once

#include <QtGlobal>

#include <string>

namespace AboutLayer {

// The product texts and numbers the About layer shows, asked of the host's branding. Every text is
// UTF-8; an empty text leaves its place empty.
class FlavorData
{
public:
    virtual ~FlavorData();

    // The product name with its version: the About tab's title and the support text's first line.
    virtual std::string productNameAndVersion() const = 0;
    // Company and product name, for the About dialog's title.
    virtual std::string productFullName() const = 0;
    virtual std::string buildDate() const = 0;
    virtual quint32 buildNumber() const = 0;
    // Rich text with the contact and web links.
    virtual std::string aboutLinkText() const = 0;
    // One copyright line.
    virtual std::string aboutCopyrightTextShort() const = 0;
    // The full copyright notices as plain text; empty when there are none.
    virtual std::string aboutCopyrightTextLong() const = 0;
    // Two postal addresses, the phone line labels and the numbers of each address; lines end "\n".
    virtual std::string aboutAddressTextLeft() const = 0;
    virtual std::string aboutAddressTextRight() const = 0;
    virtual std::string aboutPhoneNumbersLabelText() const = 0;
    virtual std::string aboutPhoneNumbersTextLeft() const = 0;
    virtual std::string aboutPhoneNumbersTextRight() const = 0;
    // A Qt resource path or a file path; a relative one is taken in aboutDocumentsPath.
    virtual std::string aboutPictureFile() const = 0;
    virtual std::string splashFile() const = 0;
    virtual std::string aboutDocumentsPath() const = 0;

    // The program's build number as a 64-bit value: the build number.
    virtual quint64 buildStamp() const;
};

} // namespace AboutLayer
