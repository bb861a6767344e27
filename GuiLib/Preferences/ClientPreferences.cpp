#include "GuiLib/Preferences/ClientPreferences.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "Foundation/QtBridge/GflTranslators.h"
#include "GuiLib/Host/IAppProxy.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QCoreApplication>
#include <QDomDocument>

using QVCore::XMLKey;
using QVCore::XMLValues;

namespace GuiLib {

namespace {

struct GroupDefinition
{
    const char* name;
    QString settingsKey;
    QString affects;
    QString icon;
    const char* toolTip;
};

struct PreferenceDefinition
{
    const char* name;
    QString settingsKey;
    QString type;
    QString editor;
    QString requiresVelmoraRestart;
    QString value;
    const char* toolTip;
};

// The text in the dialog's translation context, "%1" being the product's name.
QString translated(const char* text, const QString& product)
{
    const QString translation = QCoreApplication::translate("GuiLib::UserPreferences", text);
    return translation.contains(QLatin1String("%1")) ? translation.arg(product) : translation;
}

QDomElement appendGroup(QDomElement& root, const GroupDefinition& definition, const QString& product)
{
    QDomElement group = root.ownerDocument().createElement(XMLKey::UP_GROUP);
    group.setAttribute(XMLKey::UP_NAME, QString::fromUtf8(definition.name));
    group.setAttribute(XMLKey::UP_QSETTINGSKEY, definition.settingsKey);
    group.setAttribute(XMLKey::UP_AFFECTS, definition.affects);
    group.setAttribute(XMLKey::UP_ICON, definition.icon);
    group.setAttribute(XMLKey::UP_TOOLTIP, translated(definition.toolTip, product));
    root.appendChild(group);
    return group;
}

void appendPreference(QDomElement& group, const PreferenceDefinition& definition, const QString& product)
{
    QDomDocument document = group.ownerDocument();
    QDomElement preference = document.createElement(XMLKey::UP_USERPREFERENCE);
    preference.setAttribute(XMLKey::UP_NAME, translated(definition.name, product));
    preference.setAttribute(XMLKey::UP_QSETTINGSKEY, definition.settingsKey);
    preference.setAttribute(XMLKey::UP_TOOLTIP, translated(definition.toolTip, product));
    preference.setAttribute(XMLKey::UP_TYPE, definition.type);
    preference.setAttribute(XMLKey::UP_EDITOR, definition.editor);
    preference.setAttribute(XMLKey::SUBTYPE, XMLValues::EDITOR_INLINE);
    preference.setAttribute(XMLKey::UP_REQUIRESVELMORARESTART, definition.requiresVelmoraRestart);
    preference.appendChild(document.createTextNode(definition.value));
    group.appendChild(preference);
}

} // namespace

QString createClientPreferencesXml()
{
    const QString product = GTCTorvexBranding::instance()->productName();
    const QString language
        = IAppProxy::instance()->value(XMLValues::UP_UI_LANGUAGE, XMLValues::ENGLISH).toString();
    const QString inlineEditor = XMLValues::EDITOR_INLINE;
    const QString inlineOrPopup = QStringLiteral("inline;popup");
    // The values of the yes-or-no preferences show through the "PropertyEnums" translations.
    const QString yes = QString::fromLatin1(QT_TRANSLATE_NOOP("PropertyEnums", "Yes"));
    const QString no = QString::fromLatin1(QT_TRANSLATE_NOOP("PropertyEnums", "No"));

    QDomDocument document;
    QDomElement root = document.createElement(XMLKey::UP_USERPREFERENCES);
    document.appendChild(root);

    QDomElement group = appendGroup(root,
        {QT_TRANSLATE_NOOP("PreferenceGroup", "User interface"), QStringLiteral("UserInterface"), XMLValues::CLIENT,
         QStringLiteral(":/Preferences/img_UserInterface.png"),
         QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "These preferences configure some aspects of the %1 user interface")},
        product);
    appendPreference(group,
        {QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Language"), XMLValues::UP_UI_LANGUAGE,
         QVCore::enumType(gflAvailableLanguages()), inlineOrPopup, yes, language,
         QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "A pull down menu with the available %1 language packs")},
        product);
    appendPreference(group,
        {QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Launch at system startup"),
         XMLValues::UP_UI_LAUNCHATSYSTEMSTARTUP, QStringLiteral("bool"), inlineOrPopup, no, no,
         QT_TRANSLATE_NOOP("GuiLib::UserPreferences",
                           "When set to yes, %1 is launched automatically when the user logs into the system")},
        product);
    appendPreference(group,
        {QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Display thumbnail images"), XMLValues::UP_UI_SHOWTHUMBNAILS,
         QStringLiteral("bool"), inlineEditor, no, yes,
         QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Visualize thumbnail images")},
        product);

    group = appendGroup(root,
        {QT_TRANSLATE_NOOP("PreferenceGroup", "Torvex server"), QStringLiteral("TorvexServer"),
         XMLValues::VELMORA + QLatin1Char(';') + XMLValues::CLIENT, QStringLiteral(":/Preferences/img_TorvexServer.png"),
         QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Preference items related to communication with %1 servers.")},
        product);
    appendPreference(group,
        {QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Refresh interval (minutes)"), XMLValues::UP_TS_REFRESHINTERVAL,
         QStringLiteral("number"), inlineEditor, no, QStringLiteral("3"),
         QT_TRANSLATE_NOOP("GuiLib::UserPreferences",
                           "Specifies the refresh interval (in minutes) of the jobs displayed in %1.")},
        product);
    appendPreference(group,
        {QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Information period (hours)"), XMLValues::UP_TS_INFORMATIONPERIOD,
         QStringLiteral("number"), inlineEditor, no, QStringLiteral("24"),
         QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Specifies the time (in hours) when a processed job card "
                                                      "should be removed from the job list in %1")},
        product);

    group = appendGroup(root,
        {QT_TRANSLATE_NOOP("PreferenceGroup", "Notifications"), QStringLiteral("Notifications"), XMLValues::CLIENT,
         QStringLiteral(":/Preferences/img_ProblemAlerts.png"),
         QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "These preferences configure notification of a system "
                                                      "administrator in case of execution problems.")},
        product);
    appendPreference(group,
        {QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Show alert balloon"), XMLValues::UP_N_SHOWALERT,
         QStringLiteral("bool"), inlineEditor, no, yes,
         QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "When set to yes, the system tray or dock icon shows a "
                                                      "balloon when an alert job is first detected")},
        product);
    appendPreference(group,
        {QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Play sound"), XMLValues::UP_N_PLAYSOUND,
         QVCore::enumType({XMLValues::PONG, XMLValues::NONE}), inlineEditor, no, XMLValues::PONG,
         QT_TRANSLATE_NOOP("GuiLib::UserPreferences",
                           "Configures the sound to be played when an alert job is first detected")},
        product);
    appendPreference(group,
        {QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Repeat alert every (minutes)"),
         XMLValues::UP_N_REPEATALERTINTERVAL, QStringLiteral("number"), inlineEditor, no, QStringLiteral("5"),
         QT_TRANSLATE_NOOP("GuiLib::UserPreferences", "Configures the frequency with which the alert is repeated "
                                                      "when an alert job remains unprocessed")},
        product);
    return document.toString(1);
}

} // namespace GuiLib
