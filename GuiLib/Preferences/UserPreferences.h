#pragma once

#include "TorvexSupportCommon/Properties/IPropertyParent.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QXmlStreamAttributes>

#include <memory>

class QDomElement;
class QLabel;
class QTreeWidget;

namespace TorvexSupportCommon {
class IProperty;
class IPropertyGroup;
class PropertiesExplorer;
class PropertyCollection;
} // namespace TorvexSupportCommon

namespace GuiLib {

class UserPreferencesItem;

// The preferences dialog of a host application. It knows no preference of its own: the host
// describes its preferences in a preference-definition document, which loadDefinitions reads into
// one property collection per group. The groups are listed on the left, the selected group's
// preferences are edited in a properties explorer on the right.
//
// The document (element names compared without regard to case, the root's name not examined):
//   <UserPreferences>
//     <Group Name QSettingsKey ToolTip Affects Icon Platform>
//       <UserPreference Name QSettingsKey ToolTip Type Editor Subtype Default Format
//                       RequiresVelmoraRestart RequiresTorvexRestart RequiresNotEmpty
//                       Dependency Dependencyvalue Platform>value</UserPreference>
// Affects lists the applications (";") that use a group's values ("Client", "Velmora",
// "Sandrel"); an element whose Platform is "Mac" is skipped with its content; a group without an
// Icon is kept but not listed; a preference without a QSettingsKey is ignored (it could be neither
// stored nor found again). A group is known again by its QSettingsKey or its shown name, a
// preference by its QSettingsKey within its group: loading again updates values and adds nothing.
// A document that stops parsing keeps what was read before the fault; a document type declaration
// ends the reading, so no entity is ever declared.
//
// Every change of a preference that a host application uses is stored through
// IAppProxy::setValue at once. OK keeps the changes, the one still in an open editor too; while a
// value typed there is one its preference cannot take (see PropertiesExplorer::refusedEdit), the
// field shows it red and OK is off, the note beside it saying why; leaving such a value, the
// notice says why it was not taken. Cancel, Escape
// and the close button put back the values the preferences had when the dialog was shown
// (storing them again), the open editor's included. A change of a
// preference marked RequiresVelmoraRestart or RequiresTorvexRestart while the dialog is shown
// brings up a restart notice that stays until the dialog is shown again; preferences that must not
// be empty while another is on (RequiresNotEmpty) are named in the notice, but do not block OK.
//
// Child widgets by object name: "groupList", "propertiesExplorer", "noticeIcon", "noticeText",
// "okButton", "cancelButton". Settings: "Preferences/Geometry" (QSettings),
// "Workspace/UserPreferences/LastSelectedGroup" and "Workspace/Headers/PreferencesPane" (host).
// Needs a registered IAppProxy. Main thread only.
class UserPreferences : public QDialog, public IPropertyParent
{
    Q_OBJECT

public:
    explicit UserPreferences(QWidget* parent = nullptr);
    ~UserPreferences() override;

    // Reads a preference-definition document: with isFile, the file at the path `text` (one that
    // cannot be read or does not parse loads nothing); otherwise `text` itself, each backslash
    // followed by "n" read as a line break. With readStoredValues, the preferences of this host
    // (Affects naming "Client" for a client, "Sandrel" otherwise) take the host's stored value,
    // the document's value being the default, and the values are set silently; without, the
    // document's values are set as changes (and so stored). Every preference's document value is
    // registered with IAppProxy::registerPreferenceDefault. Forgets the values Cancel would restore.
    void loadDefinitions(bool readStoredValues, const QString& text, bool isFile);

    // A "UserPreferences" document of the groups whose Affects contains target (case-sensitive),
    // in list order, each with its preferences and their current values (dependents of a
    // preference that has active ones follow it in the same group).
    QString preferencesXml(const QString& target) const;

    // IPropertyParent: the context "UserPreferences", the dialog as parent of editor dialogs; the
    // rest as every owner answers.
    QWidget* parentWidget() override;
    QString parentName() override;

public slots:
    // Shows the one selected group and remembers it by its shown text.
    void itemSelectionChanged();
    void acceptDialog();
    void rejectDialog();
    // The sender is the changed preference.
    void preferenceChangedHandler();
    // Selects the group shown last (else the first), runs the dialog modally and returns the
    // QDialog result.
    int executeDialog();

public:
    // Escape and the close button cancel as the Cancel button does.
    void reject() override;

private:
    // What the definition said of a preference, beyond what its property keeps.
    struct Descriptor
    {
        QString type;
        QString editor;
        QString requiresVelmoraRestart;
        QString affects; // of its group
        QString requiresNotEmpty;
        bool requiresTorvexRestart = false;
    };

    // Reading: the three steps of a content handler, fed by a stream reader.
    void readDocument(const QString& text);
    // False when the element is skipped with its content.
    bool startElement(QStringView name, const QXmlStreamAttributes& attributes);
    void characters(QStringView text);
    void endElement(QStringView name);
    void startGroup(const QXmlStreamAttributes& attributes);
    void startPreference(const QXmlStreamAttributes& attributes);
    TorvexSupportCommon::IProperty* createPreference(const QXmlStreamAttributes& attributes);
    void attachPreference(TorvexSupportCommon::IProperty* preference, const QXmlStreamAttributes& attributes);

    void writePreferences(QDomElement& group, const TorvexSupportCommon::IPropertyGroup* parent) const;

    UserPreferencesItem* groupItem(int index) const;
    // The preference of that settings key in any group; null for an empty key.
    TorvexSupportCommon::IProperty* findPreference(const QString& key) const;
    // The shown names of the preferences that must not be empty but are.
    QStringList missingRequiredPreferences() const;
    QString restartNotice() const;
    void showNotice(const QString& text);
    void hideNotice();
    void selectLastGroup();
    void saveGeometrySetting();

    QTreeWidget* m_groupList;
    TorvexSupportCommon::PropertiesExplorer* m_explorer;
    QString m_characters;
    TorvexSupportCommon::PropertyCollection* m_currentGroup = nullptr;
    TorvexSupportCommon::IProperty* m_currentPreference = nullptr;
    QMap<TorvexSupportCommon::IProperty*, QVariant> m_restoreValues;
    QMap<TorvexSupportCommon::IProperty*, Descriptor> m_descriptors;
    QMap<QString, QString> m_required;
    bool m_readStoredValues = false;
    bool m_velmoraRestartNoted = false;
    bool m_torvexRestartNoted = false;
    QString m_currentAffects;
    QLabel* m_noticeIcon;
    QLabel* m_noticeText;
    // Dependents whose master does not exist: shown nowhere, kept so that they are found again.
    std::unique_ptr<TorvexSupportCommon::PropertyCollection> m_unattached;
};

} // namespace GuiLib
