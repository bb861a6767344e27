// The preferences dialog: reading preference definitions into groups and preferences, and writing
// them back as a document.
#include "GuiLib/Preferences/UserPreferences.h"

#include "Foundation/QtBridge/GflTranslate.h"
#include "Foundation/QtBridge/GflXmlBounds.h"
#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/Preferences/UserPreferencesItem.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDomDocument>
#include <QTreeWidget>
#include <QXmlStreamReader>

using QVCore::XMLKey;
using QVCore::XMLValues;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::IPropertyGroup;

namespace GuiLib {

namespace {

// Translation context for the names and the tool tips of groups; startGroup looks both up in it.
const QString kGroupContext = QStringLiteral("PreferenceGroup");

bool isElement(QStringView name, const QString& expected)
{
    // Only element names ignore case. Attribute names are looked up exactly as XMLKey spells them.
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

bool isSkippedPlatform(const QXmlStreamAttributes& attributes)
{
    // The value is compared with case, so "mac" is not skipped. An element without the attribute
    // yields an empty text and is read.
    return attributes.value(XMLKey::UP_PLATFORM) == XMLValues::UP_PLATFORM_MAC;
}

// A file's document as text for the reader: empty when the file cannot be read, does not parse or
// is past the bounds of outside XML (the user may edit it; a deep one would overflow the stack).
QString fileDocument(const QString& path)
{
    QDomDocument document;
    if (!GXmlBounds::loadLocalXmlFile(document, path, false))
        return QString();
    return document.toString(1);
}

// The subtype of a new preference whose definition gives none.
QString defaultSubtype(const QString& type, const QString& key)
{
    // The key is tested before the type, so this preference gets the automatic editor even if its
    // type is the password type.
    if (key == XMLValues::UP_PR_FTPCONNECTIONS)
        return XMLValues::EDITOR_AUTOMATIC;
    if (type == XMLValues::EDITORTYPE_PASSWORD || key == XMLValues::UP_UI_LANGUAGE
        || key == XMLValues::UP_PR_LANGUAGEENVIRONMENT) {
        return XMLValues::EDITOR_INLINE;
    }
    return QString();
}

} // namespace

void UserPreferences::loadDefinitions(bool readStoredValues, const QString& text, bool isFile)
{
    // Must be set before reading starts, because endElement consults it for each value.
    m_readStoredValues = readStoredValues;
    // Only text passed in directly has its backslash-n pairs turned into line breaks; a file's
    // content goes to the reader without that replacement.
    readDocument(isFile ? fileDocument(text) : QString(text).replace(QLatin1String("\\n"), QLatin1String("\n")));
    // A document may break off inside a group. Without this reset, a preference standing before
    // the first group of the next document would land in that old group.
    m_currentGroup = nullptr;
    m_currentPreference = nullptr;
    m_characters.clear();
    m_restoreValues.clear();
}

// Passes the reader's tokens to startElement, characters and endElement in document order. A parse
// error makes atEnd true and so ends the loop; a preference whose end tag was not reached by then
// has not been given its value.
void UserPreferences::readDocument(const QString& text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Skipping consumes everything up to and including the matching end tag, so endElement
            // is not called for a skipped element.
            if (!startElement(reader.name(), reader.attributes()))
                reader.skipCurrentElement();
            break;
        case QXmlStreamReader::Characters:
            characters(reader.text());
            break;
        case QXmlStreamReader::EndElement:
            endElement(reader.name());
            break;
        case QXmlStreamReader::DTD:
            return;
        default:
            break;
        }
    }
}

bool UserPreferences::startElement(QStringView name, const QXmlStreamAttributes& attributes)
{
    // Cleared for every element, so text is only ever credited to a preference that
    // startPreference has just set. A child element inside a preference therefore leaves that
    // preference's value unset.
    m_currentPreference = nullptr;
    if (isElement(name, XMLKey::UP_GROUP)) {
        // Done before the platform test, so that after a skipped group no earlier group is still
        // current and able to take in further preferences.
        m_currentGroup = nullptr;
        if (isSkippedPlatform(attributes))
            return false;
        startGroup(attributes);
    } else if (isElement(name, XMLKey::UP_USERPREFERENCE) && m_currentGroup) {
        if (isSkippedPlatform(attributes))
            return false;
        startPreference(attributes);
    }
    // Drops the white space gathered between elements; otherwise the line break and indent before
    // a preference would become part of its value.
    m_characters.clear();
    return true;
}

void UserPreferences::characters(QStringView text)
{
    // One value can arrive in several pieces, so they are joined: an "a" followed by a CDATA
    // section holding "b" gives "ab".
    m_characters.append(text);
}

void UserPreferences::endElement(QStringView name)
{
    if (!isElement(name, XMLKey::UP_USERPREFERENCE) || !m_currentPreference)
        return;
    IAppProxy* host = IAppProxy::instance();
    const QString key = m_currentPreference->tagName();
    const QString hostName = host->isClientApplication() ? XMLValues::CLIENT : XMLValues::SANDREL;
    QString value = m_characters;
    // A substring test, so "Client;Velmora" passes for a client. With a stored "12" and "10" in
    // the document, the preference takes 12, while 10 is still what is registered as its default
    // below.
    if (m_readStoredValues && m_descriptors.value(m_currentPreference).affects.contains(hostName))
        value = host->value(key, m_characters).toString();
    m_currentPreference->setValue(value, m_readStoredValues, false);
    host->registerPreferenceDefault(key, m_characters);
}

void UserPreferences::startGroup(const QXmlStreamAttributes& attributes)
{
    // Taken from this document even if the group already exists. Preferences created from here on
    // keep this text in their descriptor, whereas an existing item keeps the Affects it was made
    // with.
    m_currentAffects = attributes.value(XMLKey::UP_AFFECTS).toString();
    const QString key = attributes.value(XMLKey::UP_QSETTINGSKEY).toString();
    const QString name = gflTranslate(kGroupContext, attributes.value(XMLKey::UP_NAME).toString());
    for (int index = 0; index < m_groupList->topLevelItemCount(); ++index) {
        UserPreferencesItem* item = groupItem(index);
        // The name is compared after translation, as that is what the item shows. Empty keys are
        // left out of the comparison, or two groups without a key would count as the same one.
        if ((!key.isEmpty() && item->settingsKey() == key) || item->text(0) == name) {
            m_currentGroup = item->collection();
            return;
        }
    }
    auto* item = new UserPreferencesItem(m_groupList, name,
                                         gflTranslate(kGroupContext, attributes.value(XMLKey::UP_TOOLTIP).toString()),
                                         m_currentAffects, attributes.value(XMLKey::UP_ICON).toString(), key);
    m_currentGroup = item->collection();
}

void UserPreferences::startPreference(const QXmlStreamAttributes& attributes)
{
    const QString key = attributes.value(XMLKey::UP_QSETTINGSKEY).toString();
    // Leaves m_currentPreference null, as startElement set it, so endElement ignores the text that
    // follows.
    if (key.isEmpty())
        return;
    // The current group is searched first, then the dependents without a master, which are shared
    // by all groups. A preference found in either place keeps its descriptor and its position;
    // only its value is updated, in endElement.
    m_currentPreference = IProperty::findProperty(m_currentGroup, key);
    if (!m_currentPreference)
        m_currentPreference = IProperty::findProperty(m_unattached.get(), key);
    if (!m_currentPreference)
        m_currentPreference = createPreference(attributes);
}

IProperty* UserPreferences::createPreference(const QXmlStreamAttributes& attributes)
{
    const auto attribute = [&attributes](const QString& name) { return attributes.value(name).toString(); };
    const QString key = attribute(XMLKey::UP_QSETTINGSKEY);
    const QString type = attribute(XMLKey::UP_TYPE);
    QString subtype = attribute(XMLKey::SUBTYPE);
    if (subtype.isEmpty())
        subtype = defaultSubtype(type, key);
    IProperty* preference = TorvexSupportCommon::createGenericProperty(
        attribute(XMLKey::UP_EDITOR), type, QString(), attribute(XMLKey::DEFAULT), attribute(XMLKey::UP_NAME), key,
        attribute(XMLKey::FORMAT), attribute(XMLKey::UP_TOOLTIP), subtype, this, false);
    // Connected before endElement sets the first value, so a value that is not set silently
    // reaches the handler.
    connect(preference, &IProperty::propertyChanged, this, &UserPreferences::preferenceChangedHandler);

    Descriptor descriptor;
    descriptor.type = type;
    descriptor.editor = attribute(XMLKey::UP_EDITOR);
    descriptor.requiresVelmoraRestart = attribute(XMLKey::UP_REQUIRESVELMORARESTART);
    descriptor.affects = m_currentAffects;
    descriptor.requiresNotEmpty = attribute(XMLKey::UP_REQUIRESNOTEMPTY);
    // "YES" counts, "true" or "1" does not.
    descriptor.requiresTorvexRestart
        = attribute(XMLKey::UP_REQUIRESTORVEXRESTART).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    m_descriptors.insert(preference, descriptor);

    attachPreference(preference, attributes);
    if (!descriptor.requiresNotEmpty.isEmpty())
        m_required.insert(key, descriptor.requiresNotEmpty);
    return preference;
}

// A dependent goes under its master (in the same group); a dependent whose master is missing is
// kept apart, shown nowhere.
void UserPreferences::attachPreference(IProperty* preference, const QXmlStreamAttributes& attributes)
{
    const QString masterKey = attributes.value(XMLKey::DEPENDENCY).toString();
    const QString dependencyValue = attributes.value(XMLKey::DEPENDENCYVALUE).toString();
    // Both attributes are needed; with only one of them the preference becomes an ordinary member
    // of the group.
    if (masterKey.isEmpty() || dependencyValue.isEmpty()) {
        m_currentGroup->appendChild(preference);
        return;
    }
    preference->setDependent(true);
    preference->setDependencyValue(dependencyValue);
    preference->setDependencyCondition(XMLValues::CONDITION_EQUALS);
    // The cast gives null both when no master is found and when the one found cannot hold
    // children. As the search sees only what has been read so far, a master has to stand before
    // its dependents in the document.
    auto* master = dynamic_cast<IPropertyGroup*>(IProperty::findProperty(m_currentGroup, masterKey));
    if (master)
        master->appendChild(preference);
    else
        m_unattached->appendChild(preference);
}

QString UserPreferences::preferencesXml(const QString& target) const
{
    QDomDocument document;
    QDomElement root = document.createElement(XMLKey::UP_USERPREFERENCES);
    document.appendChild(root);
    for (int index = 0; index < m_groupList->topLevelItemCount(); ++index) {
        const UserPreferencesItem* item = groupItem(index);
        // Groups hidden for want of an icon are written too. An empty target is contained in every
        // text and so selects all groups.
        if (!item->affects().contains(target))
            continue;
        QDomElement group = document.createElement(XMLKey::UP_GROUP);
        group.setAttribute(XMLKey::UP_NAME, item->text(0));
        group.setAttribute(XMLKey::UP_AFFECTS, item->affects());
        group.setAttribute(XMLKey::UP_ICON, item->iconPath());
        group.setAttribute(XMLKey::UP_QSETTINGSKEY, item->settingsKey());
        writePreferences(group, item->collection());
        root.appendChild(group);
    }
    return document.toString(1);
}

// The dependents of a preference that has active ones follow it in the same group element.
void UserPreferences::writePreferences(QDomElement& group, const IPropertyGroup* parent) const
{
    // A QDomDocument is a shared handle: this is the document preferencesXml created, so the new
    // elements belong to the tree they are appended to.
    QDomDocument document = group.ownerDocument();
    for (int index = 0; index < parent->childCount(false); ++index) {
        IProperty* preference = parent->childAt(index, false);
        const Descriptor descriptor = m_descriptors.value(preference);
        QDomElement element = document.createElement(XMLKey::UP_USERPREFERENCE);
        element.setAttribute(XMLKey::UP_NAME, preference->localizedName());
        element.setAttribute(XMLKey::UP_QSETTINGSKEY, preference->tagName());
        element.setAttribute(XMLKey::UP_TYPE, descriptor.type);
        element.setAttribute(XMLKey::UP_EDITOR, descriptor.editor);
        // The subtype comes from the property itself, the editor attribute above from the
        // definition.
        element.setAttribute(XMLKey::SUBTYPE, preference->editor());
        element.setAttribute(XMLKey::UP_REQUIRESVELMORARESTART, descriptor.requiresVelmoraRestart);
        element.setAttribute(XMLKey::UP_REQUIRESNOTEMPTY, descriptor.requiresNotEmpty);
        const QString value = preference->value().toString();
        if (descriptor.type == XMLValues::EDITORTYPE_DBCONNECTIONS)
            element.appendChild(document.createCDATASection(value));
        else
            element.appendChild(document.createTextNode(value));
        group.appendChild(element);
        const auto* master = dynamic_cast<const IPropertyGroup*>(preference);
        // One active dependent is enough for the whole set to be written, since the recursion
        // counts children without the active filter.
        if (master && master->childCount(true) > 0)
            writePreferences(group, master);
    }
}

} // namespace GuiLib
