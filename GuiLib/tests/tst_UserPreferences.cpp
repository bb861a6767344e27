// The preferences dialog over a fake host: reading definitions, showing groups, changes stored at
// once, the restart and required-preference notices, Cancel, and the document it writes.
#include "AboutLayer/GTCTorvexBranding.h"
#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "GuiLib/Preferences/ClientPreferences.h"
#include "GuiLib/Preferences/UserPreferences.h"
#include "GuiLib/Preferences/UserPreferencesItem.h"
#include "TorvexSupportCommon/Properties/IPropertyGroup.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QAbstractItemModelTester>
#include <QDomDocument>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QModelIndex>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>

using GuiLib::UserPreferences;
using GuiLib::UserPreferencesItem;
using TorvexSupportCommon::IProperty;

namespace {

// These keys name a preference in the dialog and are also the keys under which the host stores the
// value.
const QString kRefreshKey = QStringLiteral("TorvexServer/RefreshInterval");
const QString kLanguageKey = QStringLiteral("UserInterface/Language");
// Holds the name of the group selected when the dialog was last closed, as shown in the list.
const QString kLastGroupKey = QStringLiteral("Workspace/UserPreferences/LastSelectedGroup");

QTreeWidget* groupList(const UserPreferences& dialog)
{
    return dialog.findChild<QTreeWidget*>(QStringLiteral("groupList"));
}

// Names in list order. Hidden groups are counted as well, since a hidden item stays in the list.
QStringList groupNames(const UserPreferences& dialog)
{
    QStringList names;
    const QTreeWidget* list = groupList(dialog);
    for (int index = 0; index < list->topLevelItemCount(); ++index)
        names.append(list->topLevelItem(index)->text(0));
    return names;
}

// Null unless exactly one group has the name, so a group added twice shows up as a missing one.
// The cast relies on the dialog filling its list with `UserPreferencesItem` objects.
UserPreferencesItem* group(const UserPreferences& dialog, const QString& name)
{
    const QList<QTreeWidgetItem*> found = groupList(dialog)->findItems(name, Qt::MatchExactly);
    return found.size() == 1 ? static_cast<UserPreferencesItem*>(found.first()) : nullptr;
}

// The preference of that key in any group.
IProperty* preference(const UserPreferences& dialog, const QString& key)
{
    // Searches the groups in list order and stops at the first that holds the key. A dependent
    // preference is found as well, although it hangs under its master.
    const QTreeWidget* list = groupList(dialog);
    for (int index = 0; index < list->topLevelItemCount(); ++index) {
        auto* item = static_cast<UserPreferencesItem*>(list->topLevelItem(index));
        if (IProperty* found = IProperty::findProperty(item->collection(), key))
            return found;
    }
    return nullptr;
}

QString valueOf(const UserPreferences& dialog, const QString& key)
{
    const IProperty* found = preference(dialog, key);
    // The marker keeps a preference that does not exist apart from one whose value is empty.
    return found ? found->value().toString() : QStringLiteral("<missing>");
}

// The notice text when it is shown (as the dialog would show it), else null.
QString notice(const UserPreferences& dialog)
{
    const QLabel* text = dialog.findChild<QLabel*>(QStringLiteral("noticeText"));
    const QLabel* icon = dialog.findChild<QLabel*>(QStringLiteral("noticeIcon"));
    // `isVisibleTo` tells whether the label would be visible if the dialog were, so this also
    // works before the dialog is shown and after it is closed.
    if (!text->isVisibleTo(&dialog))
        return QString();
    // The text and the icon belong together; a text shown alone gives a marker that matches no
    // expected notice.
    return icon->isVisibleTo(&dialog) ? text->text() : QStringLiteral("<text without icon>");
}

// The names of the preferences the explorer shows, top-level rows only.
QStringList shownNames(const UserPreferences& dialog)
{
    const auto* explorer = dialog.findChild<QTreeView*>(QStringLiteral("propertiesExplorer"));
    // The rows are counted below the view's root index, which need not be the root of the model.
    const QModelIndex root = explorer->rootIndex();
    QStringList names;
    for (int row = 0; row < explorer->model()->rowCount(root); ++row)
        names.append(explorer->model()->index(row, 0, root).data().toString());
    return names;
}

void clickButton(QWidget* dialog, const char* objectName)
{
    dialog->findChild<QPushButton*>(QString::fromLatin1(objectName))->click();
}

// The document with attributes in name order and one element per line, so texts compare whatever
// order Qt writes attributes in.
QString canonicalXml(const QString& text)
{
    // Copies the document piece by piece into a writer that indents by its own rules. White space
    // between elements is dropped, so the indentation of the source does not count; comments and
    // the XML declaration are not copied either.
    QXmlStreamReader reader(text);
    QString result;
    QXmlStreamWriter writer(&result);
    writer.setAutoFormatting(true);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            writer.writeStartElement(reader.name().toString());
            QXmlStreamAttributes attributes = reader.attributes();
            // Attributes have no order in XML, so both sides of a comparison are sorted by name.
            std::sort(attributes.begin(), attributes.end(),
                      [](const QXmlStreamAttribute& a, const QXmlStreamAttribute& b) { return a.name() < b.name(); });
            for (const QXmlStreamAttribute& attribute : attributes)
                writer.writeAttribute(attribute.name().toString(), attribute.value().toString());
        } else if (reader.isEndElement()) {
            writer.writeEndElement();
        } else if (reader.isCDATA()) {
            writer.writeCDATA(reader.text().toString());
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            writer.writeCharacters(reader.text().toString());
        }
    }
    // A document that does not parse gives the error as its text, so the failed comparison shows
    // what was wrong.
    return reader.hasError() ? QStringLiteral("<error: %1>").arg(reader.errorString()) : result;
}

// Two groups of a server's preferences, one of them without a picture, for the cases the
// client's own definitions do not have.
const QString kServerDefinitions = QStringLiteral(R"(<UserPreferences>
  <Group Name="Mail send" QSettingsKey="MailSend" Affects="Velmora;Client" Icon=":/Preferences/img_TorvexServer.png">
    <UserPreference Name="Authenticate" QSettingsKey="MailSend/SMTPAuth" Type="bool" Editor="inline"
        RequiresNotEmpty="MailSend/SMTPUserName;MailSend/SMTPPassword">No</UserPreference>
    <UserPreference Name="User name" QSettingsKey="MailSend/SMTPUserName" Type="string" Editor="inline"></UserPreference>
    <UserPreference Name="Password" QSettingsKey="MailSend/SMTPPassword" Type="password" Editor="inline">secret</UserPreference>
    <UserPreference Name="Server port" QSettingsKey="MailSend/SMTPPort" Type="number" Editor="inline"
        Dependency="MailSend/SMTPAuth" Dependencyvalue="Yes">25</UserPreference>
    <UserPreference Name="Orphan" QSettingsKey="MailSend/Orphan" Type="string" Editor="inline"
        Dependency="MailSend/Missing" Dependencyvalue="Yes">lost</UserPreference>
  </Group>
  <Group Name="Hidden" QSettingsKey="Hidden" Affects="Velmora">
    <UserPreference Name="Secret switch" QSettingsKey="Hidden/Switch" Type="bool" Editor="inline">Yes</UserPreference>
  </Group>
</UserPreferences>)");

} // namespace

// Runs the dialog against a fake host that records calls and keeps settings. `init` makes host,
// dialog and model tester anew, so values stored by one test do not reach the next through the
// host. Definitions are not loaded by `init`; each test loads what it needs, and those that need
// stored values set them first.
class tst_UserPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clientDefinitionsWriteTheClientDocument();
    void documentForATargetHoldsOnlyItsGroups();
    void storedValuesOfTheHostReplaceTheDocumentValues();
    void secondLoadUpdatesValuesAndAddsNothing();
    void macElementsAreSkipped();
    void groupWithoutIconIsHiddenButKept();
    void dependentsHangUnderTheirMaster();
    void brokenDocumentKeepsWhatWasReadBefore_data();
    void brokenDocumentKeepsWhatWasReadBefore();
    void changesAreStoredAtOnce();
    void languageChangeNoticesARestartUntilShownAgain();
    void cancelPutsEarlierValuesBackAndStoresThem_data();
    void cancelPutsEarlierValuesBackAndStoresThem();
    void okKeepsTheChanges();
    void keptGeometryComesBackOnTheScreen();
    void requiredPreferencesAreNamedWhileTheirMasterIsOn_data();
    void requiredPreferencesAreNamedWhileTheirMasterIsOn();
    void lastGroupIsRememberedByItsShownText_data();
    void lastGroupIsRememberedByItsShownText();
    void ownerAnswersAsTheDialog();

private:
    // Made once for the whole run, as it supplies the product name that tool tips and notices
    // contain.
    std::unique_ptr<BrandingTest::ClientIdentity> m_identity;
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
    std::unique_ptr<UserPreferences> m_dialog;
    // Watches the explorer's model during every test and reports a failure when the model breaks
    // the rules of Qt's item models, whatever the test itself is about.
    std::unique_ptr<QAbstractItemModelTester> m_explorerTester;

    // Valid from `init` to `cleanup`, while a dialog exists.
    UserPreferences& dialog() { return *m_dialog; }
    // Loads the client's definitions as the client does at start.
    void loadClientDefinitions() { m_dialog->loadDefinitions(true, GuiLib::createClientPreferencesXml(), false); }
};

void tst_UserPreferences::initTestCase()
{
    m_identity = std::make_unique<BrandingTest::ClientIdentity>();
    QVERIFY(m_identity->started());
}

void tst_UserPreferences::init()
{
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
    // Making the fake host also registers it as the current one. The dialog finds its host that
    // way, so the host has to come first.
    QCOMPARE(GuiLib::IAppProxy::instance(), m_host.get());
    m_dialog = std::make_unique<UserPreferences>();
    m_explorerTester = std::make_unique<QAbstractItemModelTester>(
        m_dialog->findChild<QTreeView*>(QStringLiteral("propertiesExplorer"))->model());
}

void tst_UserPreferences::cleanup()
{
    // Undone in reverse order: the tester refers to a model of the dialog, and the dialog uses the
    // host.
    m_explorerTester.reset();
    m_dialog.reset();
    m_host.reset();
}

void tst_UserPreferences::clientDefinitionsWriteTheClientDocument()
{
    loadClientDefinitions();
    // The groups keep the order of the document.
    QCOMPARE(groupNames(dialog()),
             (QStringList{QStringLiteral("User interface"), QStringLiteral("Torvex server"), QStringLiteral("Notifications")}));
    const QString expected = QStringLiteral(R"xml(<UserPreferences>
 <Group Name="User interface" Affects="Client" Icon=":/Preferences/img_UserInterface.png" QSettingsKey="UserInterface">
  <UserPreference Name="Language" QSettingsKey="UserInterface/Language" Type="enum:English" Editor="inline;popup" Subtype="inline" RequiresVelmoraRestart="Yes" RequiresNotEmpty="">English</UserPreference>
  <UserPreference Name="Launch at system startup" QSettingsKey="UserInterface/LaunchAtSystemStartup" Type="bool" Editor="inline;popup" Subtype="inline" RequiresVelmoraRestart="No" RequiresNotEmpty="">No</UserPreference>
  <UserPreference Name="Display thumbnail images" QSettingsKey="UserInterface/DisplayThumbnailImages" Type="bool" Editor="inline" Subtype="inline" RequiresVelmoraRestart="No" RequiresNotEmpty="">Yes</UserPreference>
 </Group>
 <Group Name="Torvex server" Affects="Velmora;Client" Icon=":/Preferences/img_TorvexServer.png" QSettingsKey="TorvexServer">
  <UserPreference Name="Refresh interval (minutes)" QSettingsKey="TorvexServer/RefreshInterval" Type="number" Editor="inline" Subtype="inline" RequiresVelmoraRestart="No" RequiresNotEmpty="">3</UserPreference>
  <UserPreference Name="Information period (hours)" QSettingsKey="TorvexServer/InformationPeriod" Type="number" Editor="inline" Subtype="inline" RequiresVelmoraRestart="No" RequiresNotEmpty="">24</UserPreference>
 </Group>
 <Group Name="Notifications" Affects="Client" Icon=":/Preferences/img_ProblemAlerts.png" QSettingsKey="Notifications">
  <UserPreference Name="Show alert balloon" QSettingsKey="Notifications/ShowAlert" Type="bool" Editor="inline" Subtype="inline" RequiresVelmoraRestart="No" RequiresNotEmpty="">Yes</UserPreference>
  <UserPreference Name="Play sound" QSettingsKey="Notifications/PlaySound" Type="enum:Pong;None" Editor="inline" Subtype="inline" RequiresVelmoraRestart="No" RequiresNotEmpty="">Pong</UserPreference>
  <UserPreference Name="Repeat alert every (minutes)" QSettingsKey="Notifications/RepeatAlertInterval" Type="number" Editor="inline" Subtype="inline" RequiresVelmoraRestart="No" RequiresNotEmpty="">5</UserPreference>
 </Group>
</UserPreferences>
)xml");
    // The document for the target "Client" holds all three groups, as each names Client in
    // `Affects`. The comparison ignores indentation, which is why the raw text is checked for it
    // separately.
    const QString written = dialog().preferencesXml(QStringLiteral("Client"));
    QCOMPARE(canonicalXml(written), canonicalXml(expected));
    // One space of indentation per level, as QDomDocument::toString(1) writes.
    QVERIFY(written.startsWith(QStringLiteral("<UserPreferences>\n <Group ")));

    // The tool tips name the product; the group's is shown as written.
    const QString product = GTCTorvexBranding::instance()->productName();
    // The plain text is turned into rich text with its special characters escaped, so the tool tip
    // shows them as they are.
    QCOMPARE(group(dialog(), QStringLiteral("User interface"))->toolTip(0),
             Qt::convertFromPlainText(
                 QStringLiteral("These preferences configure some aspects of the %1 user interface").arg(product)));
    QVERIFY(preference(dialog(), kLanguageKey)
                ->toolTip()
                .contains(QStringLiteral("A pull down menu with the available %1 language packs").arg(product)));
}

void tst_UserPreferences::documentForATargetHoldsOnlyItsGroups()
{
    loadClientDefinitions();
    dialog().loadDefinitions(true, kServerDefinitions, false);
    QDomDocument velmora;
    // Parsing the result also proves that it is well-formed.
    QVERIFY(velmora.setContent(dialog().preferencesXml(QStringLiteral("Velmora"))));
    const QDomNodeList groups = velmora.documentElement().elementsByTagName(QStringLiteral("Group"));
    QStringList sections;
    for (int index = 0; index < groups.size(); ++index)
        sections.append(groups.at(index).toElement().attribute(QStringLiteral("QSettingsKey")));
    // "User interface" and "Notifications" affect the client alone and are left out. "Hidden" is
    // written although the list does not show it.
    QCOMPARE(sections, (QStringList{"TorvexServer", "MailSend", "Hidden"}));
    // The test is case-sensitive.
    QVERIFY(!dialog().preferencesXml(QStringLiteral("client")).contains(QStringLiteral("<Group")));
}

void tst_UserPreferences::storedValuesOfTheHostReplaceTheDocumentValues()
{
    // Stored before the definitions are loaded, because loading is when the host's values are
    // taken.
    m_host->setValue(kRefreshKey, QStringLiteral("12"));
    m_host->setValue(QStringLiteral("Hidden/Switch"), QStringLiteral("No"));
    loadClientDefinitions();
    dialog().loadDefinitions(true, kServerDefinitions, false);
    // A client takes its stored value for the groups that affect it, and only those.
    QCOMPARE(valueOf(dialog(), kRefreshKey), QStringLiteral("12"));
    // `Affects` of this group is "Velmora" without "Client", so the stored "No" is passed over and
    // the document's "Yes" stays.
    QCOMPARE(valueOf(dialog(), QStringLiteral("Hidden/Switch")), QStringLiteral("Yes"));

    // The document's values are the defaults the host learns.
    QList<QVariantList> defaults;
    // The fake host keeps a list of the calls made to it; the ones that register a default are
    // picked out here.
    for (const GuiTest::AppProxyCall& call : m_host->calls()) {
        if (call.operation == QLatin1String("registerPreferenceDefault"))
            defaults.append(call.arguments);
    }
    // The default is the document's 3, not the stored 12 that the dialog shows.
    QVERIFY(defaults.contains(QVariantList{kRefreshKey, QStringLiteral("3")}));
    QVERIFY(defaults.contains(QVariantList{QStringLiteral("MailSend/SMTPPort"), QStringLiteral("25")}));
    // Read silently: nothing was stored back.
    QCOMPARE(m_host->settings().value(kRefreshKey).toString(), QStringLiteral("12"));
    // A preference without a stored value does not get one merely by being loaded.
    QVERIFY(!m_host->settings().contains(QStringLiteral("Notifications/PlaySound")));
}

void tst_UserPreferences::secondLoadUpdatesValuesAndAddsNothing()
{
    loadClientDefinitions();
    dialog().loadDefinitions(true, kServerDefinitions, false);
    const QString before = dialog().preferencesXml(QStringLiteral("Velmora"));
    loadClientDefinitions();
    dialog().loadDefinitions(true, kServerDefinitions, false);
    // Three groups of the client and two of the server, the hidden one included. Loading both
    // documents again finds each group by what it already has and adds none.
    QCOMPARE(groupNames(dialog()).size(), 5);
    QCOMPARE(dialog().preferencesXml(QStringLiteral("Velmora")), before);

    // A file of the preferences' values, read as changes: values updated and stored, nothing added.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("ClientSettings.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<UserPreferences MajorVersion09AndAbove="10">
  <Group Name="Torvex server" QSettingsKey="TorvexServer" Affects="Velmora;Client" Icon=":/Preferences/img_TorvexServer.png">
    <UserPreference Name="Refresh interval" QSettingsKey="TorvexServer/RefreshInterval" Type="number" Editor="inline">7</UserPreference>
  </Group>
</UserPreferences>)");
    file.close();
    // The text may also be the path of a file. With the last argument true the values count as
    // changes: 7 reaches the dialog and is stored in the host.
    dialog().loadDefinitions(false, file.fileName(), true);
    QCOMPARE(groupNames(dialog()).size(), 5);
    // The file gives the preference another name, "Refresh interval", but the key is the same, so
    // the existing one is updated and the group still has two.
    QCOMPARE(group(dialog(), QStringLiteral("Torvex server"))->collection()->childCount(false), 2);
    QCOMPARE(valueOf(dialog(), kRefreshKey), QStringLiteral("7"));
    QCOMPARE(m_host->settings().value(kRefreshKey).toString(), QStringLiteral("7"));

    // A file that does not parse loads nothing, not even its first part.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Stricter than for a text passed directly, where the groups read before the error are kept:
    // the group "New" is complete enough to be read, yet must not appear.
    file.write(R"(<UserPreferences><Group Name="New" QSettingsKey="New" Icon="x"><UserPreference)");
    file.close();
    dialog().loadDefinitions(false, file.fileName(), true);
    // A path without a file changes nothing either.
    dialog().loadDefinitions(false, folder.filePath(QStringLiteral("missing.xml")), true);
    QCOMPARE(groupNames(dialog()).size(), 5);

    // A file the user may edit past the bounds of outside XML (5,000 nested levels overflowed the
    // stack when written back as text; an element's 257 attributes, one past the bound) is refused
    // before it is parsed: the values read before hold.
    const QByteArray valid = R"(<UserPreferences MajorVersion09AndAbove="10">
  <Group Name="Torvex server" QSettingsKey="TorvexServer" Affects="Velmora;Client" Icon=":/Preferences/img_TorvexServer.png">
    <UserPreference Name="Refresh interval" QSettingsKey="TorvexServer/RefreshInterval" Type="number" Editor="inline">9</UserPreference>
  </Group>)";
    // The attributes run from a0 to a256, which makes 257 different names; repeated names would
    // make the element malformed for another reason.
    QByteArray wide = "<x";
    for (int i = 0; i < 257; ++i)
        wide += " a" + QByteArray::number(i) + "=\"\"";
    // Each of these is put behind a group that is valid and sets the refresh interval to 9. If the
    // file were read up to the oversized part, the dialog would show 9 instead of the 7 from
    // before.
    for (const QByteArray& past : {QByteArray("<x>").repeated(5000) + QByteArray("</x>").repeated(5000),
                                   wide + "/>", "<!--" + QByteArray(1024 * 1024, '-') + "-->"}) {
        // Opening for writing empties the file, so each round holds one oversized part alone.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(valid + past + "</UserPreferences>");
        file.close();
        dialog().loadDefinitions(false, file.fileName(), true);
        QCOMPARE(valueOf(dialog(), kRefreshKey), QStringLiteral("7"));
    }
}

void tst_UserPreferences::macElementsAreSkipped()
{
    // The names of elements are written in mixed case on purpose: they are matched without regard
    // to it. `Platform="Mac"` is tried on a whole group and on a single preference, and
    // `Platform="Windows"` on a group that must stay.
    dialog().loadDefinitions(false, QStringLiteral(R"(<userpreferences>
  <GROUP Name="Mac only" QSettingsKey="MacOnly" Affects="Client" Icon="a.png" Platform="Mac">
    <UserPreference Name="Dock" QSettingsKey="MacOnly/Dock" Type="bool" Editor="inline">Yes</UserPreference>
  </GROUP>
  <group Name="Windows only" QSettingsKey="WindowsOnly" Affects="Client" Icon="b.png" Platform="Windows">
    <userpreference Name="Tray" QSettingsKey="WindowsOnly/Tray" Type="bool" Editor="inline">Yes</userpreference>
    <UserPreference Name="Dock" QSettingsKey="WindowsOnly/Dock" Type="bool" Editor="inline" Platform="Mac">Yes</UserPreference>
    <UserPreference Name="Taskbar" QSettingsKey="WindowsOnly/Taskbar" Type="bool" Editor="inline">No</UserPreference>
  </group>
</userpreferences>)"), false);
    QCOMPARE(groupNames(dialog()), QStringList{QStringLiteral("Windows only")});
    // The skipped group takes its preferences with it.
    QVERIFY(!preference(dialog(), QStringLiteral("MacOnly/Dock")));
    QVERIFY(!preference(dialog(), QStringLiteral("WindowsOnly/Dock")));
    QCOMPARE(valueOf(dialog(), QStringLiteral("WindowsOnly/Tray")), QStringLiteral("Yes"));
    // The group goes on after the skipped preference.
    QCOMPARE(valueOf(dialog(), QStringLiteral("WindowsOnly/Taskbar")), QStringLiteral("No"));
}

void tst_UserPreferences::groupWithoutIconIsHiddenButKept()
{
    dialog().loadDefinitions(false, kServerDefinitions, false);
    UserPreferencesItem* hidden = group(dialog(), QStringLiteral("Hidden"));
    // Found by name although hidden, because hiding an item does not remove it from the list.
    QVERIFY(hidden);
    QVERIFY(hidden->isHidden());
    QVERIFY(!group(dialog(), QStringLiteral("Mail send"))->isHidden());
    QCOMPARE(valueOf(dialog(), QStringLiteral("Hidden/Switch")), QStringLiteral("Yes"));
    // A group left out of the view still belongs to the document for its target.
    QVERIFY(dialog().preferencesXml(QStringLiteral("Velmora")).contains(QStringLiteral("Hidden/Switch")));

    // Even remembered, the hidden group is never the one shown.
    m_host->setValue(kLastGroupKey, QStringLiteral("Hidden"));
    GuiTest::ModalDialogDriver driver;
    QString selected;
    // Set up before `executeDialog`, which does not return until the dialog is closed. The
    // callback runs while the dialog is open and has to close it, here with Cancel.
    driver.onNextModal([&](QWidget* modal) {
        selected = groupList(dialog())->currentItem()->text(0);
        clickButton(modal, "cancelButton");
    });
    QCOMPARE(dialog().executeDialog(), int(QDialog::Rejected));
    GUITEST_VERIFY_DRIVER(driver);
    // The remembered name is passed over and the first group that can be seen is selected instead.
    QCOMPARE(selected, QStringLiteral("Mail send"));
}

void tst_UserPreferences::dependentsHangUnderTheirMaster()
{
    // Loaded twice, so that the counts below also show that a repeated load makes no second
    // dependent.
    dialog().loadDefinitions(false, kServerDefinitions, false);
    dialog().loadDefinitions(false, kServerDefinitions, false);
    // A preference with dependents is a property group too, which the cast to `IPropertyGroup`
    // relies on.
    auto* master = dynamic_cast<TorvexSupportCommon::IPropertyGroup*>(preference(dialog(), QStringLiteral("MailSend/SMTPAuth")));
    QVERIFY(master);
    QCOMPARE(master->childCount(false), 1);
    QCOMPARE(master->childAt(0, false)->tagName(), QStringLiteral("MailSend/SMTPPort"));
    // The one whose master is missing is shown nowhere, and a second load made no other.
    QVERIFY(!preference(dialog(), QStringLiteral("MailSend/Orphan")));
    // Five preferences are declared in the group. The server port hangs under "Authenticate" and
    // the orphan is nowhere, which leaves "Authenticate", "User name" and "Password".
    QCOMPARE(group(dialog(), QStringLiteral("Mail send"))->collection()->childCount(false), 3);

    // The dependent is written only while it is active, right after its master.
    const QString off = dialog().preferencesXml(QStringLiteral("Velmora"));
    QVERIFY(!off.contains(QStringLiteral("MailSend/SMTPPort")));
    master->setValue(QStringLiteral("Yes"), true, false);
    const QString on = dialog().preferencesXml(QStringLiteral("Velmora"));
    const auto position = [&on](const char* key) { return on.indexOf(QStringLiteral("QSettingsKey=\"%1\"").arg(QLatin1String(key))); };
    // A missing key gives -1, which would pass as smaller in the next check; this rules it out
    // first.
    QVERIFY(position("MailSend/SMTPAuth") >= 0);
    QVERIFY(position("MailSend/SMTPAuth") < position("MailSend/SMTPPort"));
    QVERIFY(position("MailSend/SMTPPort") < position("MailSend/SMTPUserName"));
}

void tst_UserPreferences::brokenDocumentKeepsWhatWasReadBefore_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("firstValue");

    // One complete preference inside a group that is still open. The rows append their error to
    // it, so what stands here is what must survive.
    const QString start = QStringLiteral(
        R"(<UserPreferences><Group Name="One" QSettingsKey="One" Affects="Client" Icon="a.png">)"
        R"(<UserPreference Name="First" QSettingsKey="One/First" Type="string" Editor="inline">first</UserPreference>)");
    QTest::newRow("cut off") << start + QStringLiteral("<UserPreference Name=\"Sec")
                             << QStringList{QStringLiteral("One")} << QStringLiteral("first");
    // The wrong end tag stops the reading, so the group "Two" behind it is not added.
    QTest::newRow("mismatched tag") << start + QStringLiteral("</Nothing><Group Name=\"Two\" Icon=\"b.png\"/>")
                                    << QStringList{QStringLiteral("One")} << QStringLiteral("first");
    // A line break written as backslash and n in a text document.
    QTest::newRow("escaped line break")
        << QStringLiteral(R"(<UserPreferences>\n<Group Name="One" QSettingsKey="One" Affects="Client" Icon="a.png">\n)"
                          R"(<UserPreference Name="First" QSettingsKey="One/First" Type="string" Editor="inline">a\nb</UserPreference>)"
                          R"(\n</Group>\n</UserPreferences>)")
        << QStringList{QStringLiteral("One")} << QStringLiteral("a\nb");
    // No entity is ever declared: the reading ends at the document type.
    QTest::newRow("document type")
        << QStringLiteral(R"(<!DOCTYPE UserPreferences [<!ENTITY x "expanded">]><UserPreferences>)"
                          R"(<Group Name="One" QSettingsKey="One" Affects="Client" Icon="a.png">)"
                          R"(<UserPreference Name="First" QSettingsKey="One/First" Type="string" Editor="inline">&x;</UserPreference>)"
                          R"(</Group></UserPreferences>)")
        << QStringList() << QStringLiteral("<missing>");
    // Two preferences that must be dropped without ending the reading: one outside any group and
    // one without a key. "First" comes after both and still has to arrive.
    QTest::newRow("preference without key or group")
        << QStringLiteral(R"(<UserPreferences><UserPreference Name="Loose" QSettingsKey="Loose">x</UserPreference>)"
                          R"(<Group Name="One" QSettingsKey="One" Affects="Client" Icon="a.png">)"
                          R"(<UserPreference Name="No key" Type="string" Editor="inline">y</UserPreference>)"
                          R"(<UserPreference Name="First" QSettingsKey="One/First" Type="string" Editor="inline">first</UserPreference>)"
                          R"(</Group></UserPreferences>)")
        << QStringList{QStringLiteral("One")} << QStringLiteral("first");
}

void tst_UserPreferences::brokenDocumentKeepsWhatWasReadBefore()
{
    QFETCH(QString, document);
    QFETCH(QStringList, groups);
    QFETCH(QString, firstValue);
    dialog().loadDefinitions(false, document, false);
    QCOMPARE(groupNames(dialog()), groups);
    QCOMPARE(valueOf(dialog(), QStringLiteral("One/First")), firstValue);
    // The row with a document type yields no group, and looking one up would give null. In the
    // other rows the count of 1 shows that the preference without a key was not added to the
    // group.
    if (!groups.isEmpty())
        QCOMPARE(group(dialog(), QStringLiteral("One"))->collection()->childCount(false), 1);
    QVERIFY(!preference(dialog(), QStringLiteral("Loose")));
}

void tst_UserPreferences::changesAreStoredAtOnce()
{
    loadClientDefinitions();
    dialog().loadDefinitions(true, kServerDefinitions, false);
    // The dialog is not open here and no OK follows: the value reaches the host with the change
    // itself.
    preference(dialog(), kRefreshKey)->setValue(QStringLiteral("10"), false, false);
    QCOMPARE(m_host->settings().value(kRefreshKey).toString(), QStringLiteral("10"));
    // A group of the server alone is not the client's to store.
    preference(dialog(), QStringLiteral("Hidden/Switch"))->setValue(QStringLiteral("No"), false, false);
    // The change is made in the dialog, but `Affects` of this group does not name the client, so
    // the host gets nothing.
    QVERIFY(!m_host->settings().contains(QStringLiteral("Hidden/Switch")));
    // Not shown: no notice, whatever the preference needs.
    preference(dialog(), kLanguageKey)->setValue(QStringLiteral("Deutsch"), false, false);
    // The language is marked as needing a restart, so this would be the notice if the dialog were
    // open.
    QCOMPARE(notice(dialog()), QString());
}

void tst_UserPreferences::languageChangeNoticesARestartUntilShownAgain()
{
    loadClientDefinitions();
    const QString restart = QStringLiteral("%1 restart is required").arg(GTCTorvexBranding::instance()->productName());
    QStringList seen;
    GuiTest::ModalDialogDriver driver;
    // The two callbacks are queued together and used up in order, one for each `executeDialog`
    // below.
    driver.onNextModal([&](QWidget* modal) {
        seen << notice(dialog());
        preference(dialog(), kLanguageKey)->setValue(QStringLiteral("Deutsch"), false, false);
        // The notice appears with the change, while the dialog is still open.
        seen << notice(dialog());
        // Changed back, and another preference changed: the restart is still due.
        preference(dialog(), kLanguageKey)->setValue(QStringLiteral("English"), false, false);
        preference(dialog(), kRefreshKey)->setValue(QStringLiteral("4"), false, false);
        // The notice is tied to a change having been made, not to the value now differing from the
        // one at the start.
        seen << notice(dialog());
        clickButton(modal, "okButton");
    });
    driver.onNextModal([&](QWidget* modal) {
        // Shown again: a change that needs no restart brings no notice.
        preference(dialog(), kRefreshKey)->setValue(QStringLiteral("5"), false, false);
        seen << notice(dialog());
        clickButton(modal, "okButton");
    });
    QCOMPARE(dialog().executeDialog(), int(QDialog::Accepted));
    QCOMPARE(dialog().executeDialog(), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    // The four readings in order: on opening, after the language change, after changing it back,
    // and in the second showing. A null text stands for no notice.
    QCOMPARE(seen, (QStringList{QString(), restart, restart, QString()}));
    QCOMPARE(notice(dialog()), QString());
}

void tst_UserPreferences::cancelPutsEarlierValuesBackAndStoresThem_data()
{
    // The Cancel button and the Escape key are two ways to reject the dialog and must restore
    // alike.
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void tst_UserPreferences::cancelPutsEarlierValuesBackAndStoresThem()
{
    QFETCH(bool, escape);
    loadClientDefinitions();
    QCOMPARE(valueOf(dialog(), kRefreshKey), QStringLiteral("3"));
    GuiTest::ModalDialogDriver driver;
    QString noticeBeforeCancel;
    driver.onNextModal([&](QWidget* modal) {
        preference(dialog(), kRefreshKey)->setValue(QStringLiteral("10"), false, false);
        // Changed twice on purpose: Cancel has to return to the 3 from before the dialog was
        // shown, not to the 10 from before the last change.
        preference(dialog(), kRefreshKey)->setValue(QStringLiteral("11"), false, false);
        preference(dialog(), kLanguageKey)->setValue(QStringLiteral("Deutsch"), false, false);
        // The host already holds the new value while the dialog is open, so Cancel has to write
        // the old one back and not just drop the change.
        QCOMPARE(m_host->settings().value(kRefreshKey).toString(), QStringLiteral("11"));
        noticeBeforeCancel = notice(dialog());
        if (escape)
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            clickButton(modal, "cancelButton");
    });
    QCOMPARE(dialog().executeDialog(), int(QDialog::Rejected));
    GUITEST_VERIFY_DRIVER(driver);
    // Shows that there was a notice to remove; the check for none below would otherwise prove
    // nothing.
    QVERIFY(!noticeBeforeCancel.isEmpty());
    QCOMPARE(valueOf(dialog(), kRefreshKey), QStringLiteral("3"));
    // Both the dialog and the host are checked, as restoring one does not imply the other. The
    // language goes back from "Deutsch" to "English" in the same way.
    QCOMPARE(m_host->settings().value(kRefreshKey).toString(), QStringLiteral("3"));
    QCOMPARE(m_host->settings().value(kLanguageKey).toString(), QStringLiteral("English"));
    QCOMPARE(notice(dialog()), QString());
    // The window's geometry is kept on Cancel too, and in the application's own settings rather
    // than the host's.
    QVERIFY(QSettings().contains(QStringLiteral("Preferences/Geometry")));

    // The next showing, after the client's loads, shows 3 again.
    loadClientDefinitions();
    driver.onNextModal([&](QWidget* modal) {
        QCOMPARE(valueOf(dialog(), kRefreshKey), QStringLiteral("3"));
        clickButton(modal, "cancelButton");
    });
    dialog().executeDialog();
    GUITEST_VERIFY_DRIVER(driver);
}

void tst_UserPreferences::okKeepsTheChanges()
{
    loadClientDefinitions();
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        preference(dialog(), kRefreshKey)->setValue(QStringLiteral("10"), false, false);
        clickButton(modal, "okButton");
    });
    // Accepting makes the changed values the new starting point, so the values from before are
    // forgotten.
    QCOMPARE(dialog().executeDialog(), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    // Nothing is left to restore: a later Cancel keeps 10.
    driver.onNextModal([&](QWidget* modal) { clickButton(modal, "cancelButton"); });
    dialog().executeDialog();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(valueOf(dialog(), kRefreshKey), QStringLiteral("10"));
    QCOMPARE(m_host->settings().value(kRefreshKey).toString(), QStringLiteral("10"));
}

void tst_UserPreferences::requiredPreferencesAreNamedWhileTheirMasterIsOn_data()
{
    QTest::addColumn<QString>("authenticate");
    QTest::addColumn<QString>("shownNotice");
    QTest::addColumn<QString>("noticeAfterChange");
    // Of the two required preferences only the empty one is named; the message shown with the
    // dialog has a line break, the one after a change has none.
    QTest::newRow("Yes") << "Yes" << "The following preferences should be filled:\nUser name"
                         << "The following preferences should be filled:User name";
    // "0" counts as off just as "No" does, so neither row expects a notice.
    QTest::newRow("No") << "No" << QString() << QString();
    QTest::newRow("0") << "0" << QString() << QString();
}

void tst_UserPreferences::requiredPreferencesAreNamedWhileTheirMasterIsOn()
{
    QFETCH(QString, authenticate);
    QFETCH(QString, shownNotice);
    QFETCH(QString, noticeAfterChange);
    dialog().loadDefinitions(false, kServerDefinitions, false);
    // Set before the dialog is shown, so the first notice comes from the showing itself and not
    // from a change.
    preference(dialog(), QStringLiteral("MailSend/SMTPAuth"))->setValue(authenticate, true, false);
    QStringList seen;
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        seen << notice(dialog());
        // The port is not one of the required preferences; changing it still makes the dialog work
        // out the notice again. "User name" is empty and is named, while "Password" holds a value
        // and is not.
        preference(dialog(), QStringLiteral("MailSend/SMTPPort"))->setValue(QStringLiteral("587"), false, false);
        seen << notice(dialog());
        // OK is never blocked.
        clickButton(modal, "okButton");
    });
    QCOMPARE(dialog().executeDialog(), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, (QStringList{shownNotice, noticeAfterChange}));
}

void tst_UserPreferences::lastGroupIsRememberedByItsShownText_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("shown");
    const QStringList userInterface = {"Language", "Launch at system startup", "Display thumbnail images"};
    // An invalid variant stands for nothing stored, and the first group is then selected.
    QTest::newRow("none") << QVariant() << "User interface" << userInterface;
    // The remembered name is compared without regard to case, so "torvex SERVER" finds "Torvex
    // server".
    QTest::newRow("other case") << QVariant(QStringLiteral("torvex SERVER")) << "Torvex server"
                                << QStringList{"Refresh interval (minutes)", "Information period (hours)"};
    // A name of the language used before matches no group.
    QTest::newRow("other language") << QVariant(QStringLiteral("Benachrichtigungen")) << "User interface"
                                    << userInterface;
}

void tst_UserPreferences::lastGroupIsRememberedByItsShownText()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, selected);
    QFETCH(QStringList, shown);
    // Stored before the dialog is shown, as it looks the name up then. Storing an invalid variant
    // would not be the same as storing nothing.
    if (stored.isValid())
        m_host->setValue(kLastGroupKey, stored);
    loadClientDefinitions();
    QString current;
    QStringList names;
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        // The selection and the preferences shown for it are read first, since the callback then
        // moves to another group.
        current = groupList(dialog())->currentItem()->text(0);
        names = shownNames(dialog());
        // The selection is not undone by Cancel: "Notifications" is what the host remembers
        // afterwards, unlike a changed preference, which goes back.
        groupList(dialog())->setCurrentItem(group(dialog(), QStringLiteral("Notifications")));
        clickButton(modal, "cancelButton");
    });
    dialog().executeDialog();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(current, selected);
    QCOMPARE(names, shown);
    QCOMPARE(m_host->settings().value(kLastGroupKey).toString(), QStringLiteral("Notifications"));
}

void tst_UserPreferences::ownerAnswersAsTheDialog()
{
    // Asked through the interface, the way a property speaks to its owner. Most answers are empty;
    // what counts is that the owner is the dialog itself and that it accepts any property.
    IPropertyParent& owner = dialog();
    QCOMPARE(owner.parentName(), QStringLiteral("UserPreferences"));
    QCOMPARE(owner.parentWidget(), static_cast<QWidget*>(&dialog()));
    QString warning;
    // The key does not exist, and validation passes without a warning all the same.
    QVERIFY(owner.validateProperty(QStringLiteral("anything"), warning));
    QCOMPARE(warning, QString());
    QCOMPARE(owner.libraryItems(QStringLiteral("UserPreferences"), QStringLiteral("x"), QString()), QStringList());
    QCOMPARE(owner.libraryContext(), QString());
    QCOMPARE(owner.auxiliaryText(), QString());
    QCOMPARE(owner.propertyAttribute(QStringLiteral("x"), QStringLiteral("Type")), QString());
    QCOMPARE(dialog().windowTitle(), QStringLiteral("User preferences"));
    // The dialog was neither loaded nor shown here, so the call comes from its construction in
    // `init`.
    QVERIFY(m_host->operations().contains(QStringLiteral("prepareDialog")));
}

// A geometry kept on a larger screen (or at a smaller scale factor) comes back wholly on this one.
void tst_UserPreferences::keptGeometryComesBackOnTheScreen()
{
    loadClientDefinitions();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // A plain dialog serves to produce a geometry in the form that Qt's `saveGeometry` writes.
        // The block destroys it before the preferences dialog is shown.
        QDialog larger;
        larger.show();
        QVERIFY(QTest::qWaitForWindowExposed(&larger));
        // Starts at the centre with twice the available size. On an area of 800 by 600 at the
        // origin that is 1600 by 1200 from point 399,299, well past the right and lower edges.
        larger.setGeometry(QRect(available.center(), available.size() * 2));
        // Stored under the key the dialog uses for its own geometry, so it is taken for the one
        // kept last time.
        QSettings().setValue(QStringLiteral("Preferences/Geometry"), larger.saveGeometry());
    }
    GuiTest::ModalDialogDriver driver;
    QRect frame;
    driver.onNextModal([&](QWidget* modal) {
        // The frame includes the title bar and borders, so these have to fit on the screen too. It
        // is read while the dialog is open.
        frame = modal->frameGeometry();
        clickButton(modal, "cancelButton");
    });
    dialog().executeDialog();
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                                       .arg(frame.width()).arg(frame.height())));
}

// Creates the QApplication before `initTestCase`, as the dialog and its widgets need one.
QTEST_MAIN(tst_UserPreferences)
#include "tst_UserPreferences.moc"
