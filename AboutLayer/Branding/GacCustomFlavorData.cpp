/*
 * Answers the product's identity and About texts from the customization document, and from another
 * FlavorData where the document gives nothing. The constructor reads the document once into two
 * records of strings, using tables that pair element names with members; the getters then only
 * choose between a stored string and the fallback. An empty string stands for "not given"
 * throughout. The name lines are chosen as a whole by the product name, the other texts one by
 * one.
 */
#include "AboutLayer/Branding/GacCustomFlavorData.h"

#include "AboutLayer/Branding/CustomizationKeys.h"
#include "AboutLayer/CustomizationLocation.h"
#include "XmlVocabulary/XMLKey.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

using Identity = GacCustomFlavorData::ProductIdentity;
using About = GacCustomFlavorData::AboutTexts;

// A table row: the element name and the string of the record it fills. The record type is a
// parameter so that an identity member cannot end up in a table of About texts.
template <class Record>
struct Field
{
    QString name;
    std::string Record::*value;
};

const std::vector<Field<Identity>>& identityFields()
{
    using QVCore::XMLKey;
    static const std::vector<Field<Identity>> fields = {
        {XMLKey::COMPANYNAME, &Identity::companyName},
        {XMLKey::PRODUCTNAME, &Identity::productName},
        {XMLKey::RELEASEVERSIONNUMBER, &Identity::releaseVersionNumber},
        {XMLKey::RELEASETYPE, &Identity::releaseType},
        {XMLKey::RELEASETYPENUMBER, &Identity::releaseTypeNumber},
        {XMLKey::UPDATEVERSIONNUMBER, &Identity::updateVersionNumber},
    };
    return fields;
}

const std::vector<Field<About>>& aboutTextFields()
{
    using QVCore::XMLKey;
    static const std::vector<Field<About>> fields = {
        {XMLKey::ABOUT_LINKTEXT, &About::linkText},
        {XMLKey::ABOUT_COPYRIGHTTEXTSHORT, &About::copyrightTextShort},
        {XMLKey::ABOUT_COPYRIGHTTEXTLONG, &About::copyrightTextLong},
        {CustomizationKeys::AboutAddressTextLeft, &About::addressTextLeft},
        {CustomizationKeys::AboutAddressTextRight, &About::addressTextRight},
        {CustomizationKeys::AboutPhoneNumbersLabelText, &About::phoneNumbersLabelText},
        {CustomizationKeys::AboutPhoneNumbersTextLeft, &About::phoneNumbersTextLeft},
        {CustomizationKeys::AboutPhoneNumbersTextRight, &About::phoneNumbersTextRight},
        {XMLKey::ABOUT_ADDITIONALINFO, &About::additionalInfo},
    };
    return fields;
}

const std::vector<Field<About>>& pictureFields()
{
    using QVCore::XMLKey;
    // Kept apart from the plain texts because a picture is stored only after usablePicture has
    // accepted it.
    static const std::vector<Field<About>> fields = {
        {XMLKey::SPLASHFILE, &About::splashFile},
        {XMLKey::ABOUTPICTUREFILE, &About::aboutPictureFile},
    };
    return fields;
}

// The field the element fills; null for none.
template <class Record>
std::string Record::*fieldFor(const std::vector<Field<Record>>& fields, const QDomElement& element)
{
    for (const Field<Record>& field : fields) {
        if (element.tagName() == field.name)
            return field.value;
    }
    // A null member pointer tests as false, which lets read try one table after the other.
    return nullptr;
}

// The picture's absolute path when it opens for reading; empty otherwise.
std::string usablePicture(const QString& text)
{
    if (text.isEmpty())
        return std::string();
    QFile file(CustomizationLocation::resolve(text));
    // Opened only to prove that it can be read; the QFile closes it when the function returns.
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    // Absolute, so that the stored path still holds if the working directory changes later.
    return QFileInfo(file).absoluteFilePath().toStdString();
}

} // namespace

// The fallback must not be null, since the getters call it without a test.
GacCustomFlavorData::GacCustomFlavorData(const QDomDocument& document, AboutLayer::FlavorData* fallback)
    : m_fallback(fallback)
{
    read(document);
}

GacCustomFlavorData::~GacCustomFlavorData() = default;

void GacCustomFlavorData::read(const QDomDocument& document)
{
    const QDomElement first = document.documentElement();
    // A null document or one without a root has no children, so both records stay empty and the
    // fallback answers everything.
    for (QDomElement child = first.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QVCore::XMLKey::PRODUCTIDENTITY) {
            for (QDomElement value = child.firstChildElement(); !value.isNull(); value = value.nextSiblingElement()) {
                if (auto field = fieldFor(identityFields(), value))
                    m_identity.*field = value.text().toStdString();
            }
        } else if (auto text = fieldFor(aboutTextFields(), child)) {
            // An empty element stores an empty string, so it cannot blank a text: pick then takes
            // the fallback's. Of repeated elements the last one counts.
            m_about.*text = child.text().toStdString();
        } else if (auto picture = fieldFor(pictureFields(), child)) {
            const std::string path = usablePicture(child.text());
            // A picture that cannot be read leaves the field alone, so it does not wipe a usable
            // one named earlier.
            if (!path.empty())
                m_about.*picture = path;
        }
    }
}

// For company "Example", product "Viewer", version "7", update "2", type "Beta" with number "3"
// and additional info "Trial" the line is "Example Viewer 07, update 2 Beta 3 Trial".
std::string GacCustomFlavorData::productNameAndVersion() const
{
    // The product name decides for the whole line: without it a custom company or version is
    // ignored, so the two sources never mix in one line.
    if (m_identity.productName.empty())
        return m_fallback->productNameAndVersion();
    std::string line = m_identity.companyName + " " + m_identity.productName + " ";
    // Pads a single character only: "7" becomes "07", while "12" and "7.1" stay as they are.
    if (m_identity.releaseVersionNumber.size() == 1)
        line += "0";
    line += m_identity.releaseVersionNumber;
    if (!m_identity.updateVersionNumber.empty())
        line += ", update " + m_identity.updateVersionNumber;
    // The type number is shown only together with a type.
    if (!m_identity.releaseType.empty())
        line += " " + m_identity.releaseType + " " + m_identity.releaseTypeNumber;
    if (!m_about.additionalInfo.empty())
        line += " " + m_about.additionalInfo;
    return line;
}

std::string GacCustomFlavorData::productFullName() const
{
    // The same test as in productNameAndVersion, so both names come from the same source.
    if (m_identity.productName.empty())
        return m_fallback->productFullName();
    return m_identity.companyName + " " + m_identity.productName;
}

std::string GacCustomFlavorData::buildDate() const
{
    // The build date and number describe the program itself; the records have no field for them.
    return m_fallback->buildDate();
}

quint32 GacCustomFlavorData::buildNumber() const
{
    return m_fallback->buildNumber();
}

std::string GacCustomFlavorData::pick(const std::string& custom, std::string (FlavorData::*fallback)() const) const
{
    // The fallback is asked only when the custom text is empty. get() is needed because the member
    // pointer is applied to a plain pointer.
    return custom.empty() ? (m_fallback.get()->*fallback)() : custom;
}

std::string GacCustomFlavorData::aboutLinkText() const
{
    return pick(m_about.linkText, &FlavorData::aboutLinkText);
}

std::string GacCustomFlavorData::aboutCopyrightTextShort() const
{
    return pick(m_about.copyrightTextShort, &FlavorData::aboutCopyrightTextShort);
}

std::string GacCustomFlavorData::aboutCopyrightTextLong() const
{
    return pick(m_about.copyrightTextLong, &FlavorData::aboutCopyrightTextLong);
}

std::string GacCustomFlavorData::aboutAddressTextLeft() const
{
    // Each address block is picked separately, so a file that gives only the left one is shown
    // with the fallback's right one.
    return pick(m_about.addressTextLeft, &FlavorData::aboutAddressTextLeft);
}

std::string GacCustomFlavorData::aboutAddressTextRight() const
{
    return pick(m_about.addressTextRight, &FlavorData::aboutAddressTextRight);
}

std::string GacCustomFlavorData::aboutPhoneNumbersLabelText() const
{
    // Picked apart from the numbers, so custom numbers without a label text appear beside the
    // fallback's labels.
    return pick(m_about.phoneNumbersLabelText, &FlavorData::aboutPhoneNumbersLabelText);
}

std::string GacCustomFlavorData::aboutPhoneNumbersTextLeft() const
{
    return pick(m_about.phoneNumbersTextLeft, &FlavorData::aboutPhoneNumbersTextLeft);
}

std::string GacCustomFlavorData::aboutPhoneNumbersTextRight() const
{
    return pick(m_about.phoneNumbersTextRight, &FlavorData::aboutPhoneNumbersTextRight);
}

std::string GacCustomFlavorData::aboutPictureFile() const
{
    // Empty also when the file named a picture that did not open, so the fallback's picture is
    // used then too.
    return pick(m_about.aboutPictureFile, &FlavorData::aboutPictureFile);
}

std::string GacCustomFlavorData::splashFile() const
{
    return pick(m_about.splashFile, &FlavorData::splashFile);
}

std::string GacCustomFlavorData::aboutDocumentsPath() const
{
    // Not customizable: no table has an element for this path.
    return m_fallback->aboutDocumentsPath();
}
