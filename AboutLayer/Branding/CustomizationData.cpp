/*
 * Fills a CustomizationData from the children of the customization document's root. load hands
 * each child to readElement, which chooses by tag name between the two nested groups, the table of
 * single texts and the two lists of Help keys; a name found in none of them is passed over without
 * an error. Files named by the texts are checked as they are read, and the first error text ends
 * the walk.
 */
#include "AboutLayer/Branding/CustomizationData.h"

#include "AboutLayer/Branding/CustomizationKeys.h"
#include "AboutLayer/CustomizationLocation.h"
#include "XmlVocabulary/XMLKey.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

// How strictly fileError tests a path. MustExist is met by a folder as well, while MustOpen needs
// a file that can be read.
enum class FileCheck {
    None,
    MustExist,
    MustOpen, // exist and open for reading
};

// The root's children that hold one text.
struct TextElement
{
    QString name;
    // A pointer to member, so that a table row can say which string the text goes to and
    // readElement needs no branch per element.
    QString CustomizationData::*field;
    FileCheck check;
};

const std::vector<TextElement>& textElements()
{
    using QVCore::XMLKey;
    using D = CustomizationData;
    // Built on the first call, so it does not depend on the order in which global strings such as
    // those in CustomizationKeys are constructed. A new single-text element needs a row here and a
    // QString field.
    static const std::vector<TextElement> elements = {
        {XMLKey::CLIENTPORTNUMBER, &D::clientPortNumber, FileCheck::None},
        {XMLKey::WINDOWICON, &D::windowIcon, FileCheck::MustOpen},
        {XMLKey::FLOWWIZARD, &D::flowWizardFile, FileCheck::MustExist},
        {XMLKey::PREFSFILEPATH, &D::preferenceFilePath, FileCheck::MustOpen},
        {CustomizationKeys::CollectWizardBackgroundFile, &D::collectWizardBackgroundFile, FileCheck::MustOpen},
        {CustomizationKeys::CollectWizardWatermarkFile, &D::collectWizardWatermarkFile, FileCheck::MustOpen},
        {CustomizationKeys::CollectWizardLogoFile, &D::collectWizardLogoFile, FileCheck::MustOpen},
        {XMLKey::APPLICATIONID, &D::applicationId, FileCheck::None},
        {XMLKey::OEMID, &D::oemId, FileCheck::None},
        {XMLKey::PORTNUMBER, &D::portNumber, FileCheck::None},
        {XMLKey::WATCHDOGPORTNUMBER, &D::watchdogPortNumber, FileCheck::None},
        {XMLKey::WATCHDOGSERVERPORTNUMBER, &D::serverPortNumber, FileCheck::None},
    };
    return elements;
}

// Help items whose text is a link (or nothing), and those whose text names a local document.
const QStringList& linkHelpKeys()
{
    using QVCore::XMLKey;
    static const QStringList keys = {XMLKey::HELP_ABOUTPRODUCT, XMLKey::HELP_COMPANYHOMEPAGE,
        XMLKey::HELP_CHECKFORUPDATES, XMLKey::HELP_MANAGELANGUAGES, XMLKey::HELP_ONLINERESOURCES,
        XMLKey::HELP_AUTOMAPP, XMLKey::HELP_ONLINEDOC, XMLKey::HELP_LIBRARY, XMLKey::HELP_KB,
        XMLKey::HELP_GETSUPPORT};
    return keys;
}

const QStringList& documentHelpKeys()
{
    using QVCore::XMLKey;
    static const QStringList keys = {XMLKey::HELP_PRODUCTHELP, XMLKey::HELP_README, XMLKey::HELP_LICENSEAGREEMENT};
    return keys;
}

// The error of a file the customization names; empty when it passes (an empty text always does).
QString fileError(const QString& text, FileCheck check)
{
    // An element that is present but empty names no file, so it passes whatever the check.
    if (check == FileCheck::None || text.isEmpty())
        return QString();
    // The resolved path is both tested and shown in the error, so the message tells where the file
    // was really looked for.
    const QString path = QDir::toNativeSeparators(CustomizationLocation::resolve(text));
    if (!QFileInfo::exists(path))
        return QStringLiteral("File referenced from customization xml doesn't exist: %1").arg(path);
    QFile file(path);
    // The file is opened only for MustOpen; the QFile closes it again on return.
    if (check == FileCheck::MustOpen && !file.open(QIODevice::ReadOnly))
        return QStringLiteral("File referenced from customization xml cannot be opened for reading: %1").arg(path);
    return QString();
}

const TextElement* textElementNamed(const QString& name)
{
    for (const TextElement& element : textElements()) {
        if (name == element.name)
            return &element;
    }
    // Null sends readElement on to the Help keys.
    return nullptr;
}

void readProductIdentity(const QDomElement& identity, CustomizationData& data)
{
    // Other children of the identity are skipped here; GacCustomFlavorData reads the displayed
    // names and versions from the same element.
    for (QDomElement child = identity.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QVCore::XMLKey::INTERNALCOMPANYNAME)
            data.internalCompanyName = child.text();
        else if (child.tagName() == QVCore::XMLKey::INTERNALPRODUCTNAME)
            data.internalProductName = child.text();
    }
}

void readToolNames(const QDomElement& tools, CustomizationData& data)
{
    // Names are appended, so several lists in one file add up, whereas a repeated single text
    // replaces the earlier one.
    for (QDomElement tool = tools.firstChildElement(QVCore::XMLKey::TOOLNAME); !tool.isNull();
         tool = tool.nextSiblingElement(QVCore::XMLKey::TOOLNAME))
        data.toolNames << tool.text();
}

// Stores one child of the root; answers the error of its file check.
QString readElement(const QDomElement& element, CustomizationData& data)
{
    const QString name = element.tagName();
    if (name == QVCore::XMLKey::PRODUCTIDENTITY) {
        readProductIdentity(element, data);
    } else if (name == QVCore::XMLKey::TOOLSTOSKIP) {
        readToolNames(element, data);
    } else if (const TextElement* text = textElementNamed(name)) {
        // Stored before the check, so the field keeps the text even when its file fails.
        data.*(text->field) = element.text();
        return fileError(data.*(text->field), text->check);
    } else if (linkHelpKeys().contains(name)) {
        // The subscript creates the entry on first use; a repeated element is read into the same
        // item. Links get no file check.
        data.helpItems[name].read(element);
    } else if (documentHelpKeys().contains(name)) {
        HelpItem& item = data.helpItems[name];
        item.read(element);
        return fileError(item.target, FileCheck::MustExist);
    }
    return QString();
}

} // namespace

bool CustomizationData::load(const QDomDocument& document, const QString& flavourCompanyName,
                             const QString& flavourProductName)
{
    error.clear();
    customized = false;
    // Returns before the flavour's names are applied, so without a file the internal names stay as
    // they were.
    if (document.isNull())
        return true;
    // Set before the root is looked at: a file that opened but could not be parsed counts as
    // customised and reports an error.
    customized = true;

    const QDomElement root = document.documentElement();
    if (root.isNull() || root.tagName() != QVCore::XMLKey::CUSTOMIZATION) {
        error = QStringLiteral("Cannot find root element '%1' in customization xml file").arg(QVCore::XMLKey::CUSTOMIZATION);
        return false;
    }
    // Only elements count, so a root holding nothing but text or comments is empty too.
    if (root.firstChildElement().isNull()) {
        error = QStringLiteral("There is empty root element '%1' in customization xml file").arg(QVCore::XMLKey::CUSTOMIZATION);
        return false;
    }

    // Each pass overwrites the error, so the loop must stop at the first one; otherwise the next
    // good element would erase it.
    for (QDomElement child = root.firstChildElement(); !child.isNull() && error.isEmpty();
         child = child.nextSiblingElement())
        error = readElement(child, *this);

    // Also done after a failed check. The two names are filled separately: a file that gives only
    // the product name keeps it and takes the company from the flavour.
    if (internalCompanyName.isEmpty() && !flavourCompanyName.isEmpty())
        internalCompanyName = flavourCompanyName;
    if (internalProductName.isEmpty() && !flavourProductName.isEmpty())
        internalProductName = flavourProductName;
    return error.isEmpty();
}
