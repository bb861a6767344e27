// The metadata explorer: fields from value descriptions (the test server's submit points among
// them), completion, remembered values (never a password), dates, what it gives back, and how it
// replaces the fields it shows.
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/MetadataFieldsXml.h"
#include "TorvexSupportCommon/TestSupport/FieldDefinitionSamples.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/FakeEditorManager.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>
#include <QValidator>

using TorvexSupportCommon::FieldDefinition;
using TorvexSupportCommon::metadataFieldsToXml;
using TorvexSupportCommon::parseMetadataFields;
using TorvexSupportUI::GTSUMetadataExplorer;
using PropertyTest::inlineField;

namespace {

// The "%5" stands where a field's tag goes: for the tag Customer the explorer is expected to use
// "Metadata/press.example:51088:7:SP1:Customer". remembranceKey() spells out the same prefix, so
// the two have to change together.
const QString kSettingsKey = QStringLiteral("Metadata/press.example:51088:7:SP1:%5");

// The definition is taken by value and the changed copy returned, so these helpers nest, as in
// dependentOf(required(inlineField(...)), ...), and leave the caller's definition alone.
FieldDefinition required(FieldDefinition d)
{
    d.valueIsRequired = true;
    return d;
}

FieldDefinition remembered(FieldDefinition d)
{
    d.rememberLastValue = true;
    return d;
}

// The master is the field whose value decides, and values is what it must hold for this field to
// count. A test that needs the opposite sense sets dependencyCondition on the result.
FieldDefinition dependentOf(FieldDefinition d, const QString& master, const QString& values)
{
    d.dependency = master;
    d.dependencyValue = values;
    return d;
}

// The key is joined by hand and not read from the explorer, so the tests also pin the exact name
// under which a value is stored.
QString remembranceKey(const QString& tag)
{
    return QStringLiteral("Metadata/press.example:51088:7:SP1:") + tag;
}

// The cast gives null for any other kind of layout, and callers use the result unchecked, so the
// tests rely on the explorer laying its fields out in a QFormLayout.
QFormLayout* layoutOf(GTSUMetadataExplorer& explorer)
{
    return qobject_cast<QFormLayout*>(explorer.layout());
}

// Finds a row by the text its label shows, not by the tag; valueOf() is the one that goes by tag.
// The first match wins, so labels within one test need to differ. The result is null when no row
// has the label.
QWidget* editorOf(GTSUMetadataExplorer& explorer, const QString& label)
{
    QFormLayout* layout = layoutOf(explorer);
    for (int row = 0; row < layout->rowCount(); ++row) {
        if (qobject_cast<QLabel*>(layout->itemAt(row, QFormLayout::LabelRole)->widget())->text() == label)
            return layout->itemAt(row, QFormLayout::FieldRole)->widget();
    }
    return nullptr;
}

// findChild() searches below the widget and not the widget itself, so this relies on the row's
// field being a container around its line edit. A missing row and a field without a line edit both
// give null.
QLineEdit* lineEditOf(GTSUMetadataExplorer& explorer, const QString& label)
{
    QWidget* editor = editorOf(explorer, label);
    return editor ? editor->findChild<QLineEdit*>() : nullptr;
}

// Sends real key events, so the text passes the field's validator and raises the same signals as a
// user's typing, which setText() would not do in full. The text goes in at the cursor and does not
// replace what is there. QVERIFY leaves by a plain return, which is why this helper and choose()
// return void.
void type(QLineEdit* edit, const QString& text)
{
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// The key is the item's data, not its shown text.
void choose(GTSUMetadataExplorer& explorer, const QString& label, const QString& key)
{
    auto* list = editorOf(explorer, label)->findChild<QComboBox*>();
    QVERIFY(list);
    const int index = list->findData(key);
    // Index 0 is refused as well as -1 for a missing key. A4 is the first key of "enum:A4;A3" and
    // is still chosen through here, so the list has to hold an entry ahead of the keys.
    QVERIFY(index > 0);
    list->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // it is emitted by hand to complete the imitation.
    emit list->activated(index);
}

// The value of the field with the tag in what the explorer gives back.
QString valueOf(const GTSUMetadataExplorer& explorer, const QString& tag)
{
    // Reads the value the way a receiver of the text would, by parsing what values() wrote, so
    // each use also checks that the value survives being written as XML.
    for (const FieldDefinition& definition : parseMetadataFields(explorer.values())) {
        if (definition.tagName == tag)
            return definition.value;
    }
    // A text of its own keeps a field that was left out apart from one that is there with an empty
    // value.
    return QStringLiteral("(missing)");
}

} // namespace

// Each test builds its own explorer. What could pass from one test to the next is the settings,
// which init() empties, and the editor manager instance, which the test that sets it takes back
// through a scope guard.
class tst_GTSUMetadataExplorer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before every test function and every data row, so a value remembered in
    // one row cannot fill a field in the next.
    void init() { QSettings().clear(); }

    void emptyExplorerIsCompleteAndGivesNothing();
    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending, and
    // runs that one once for each row of the table. Renaming one means renaming both.
    void textsWithoutMetadataFieldsShowNoFields_data();
    void textsWithoutMetadataFieldsShowNoFields();
    void testServerSubmitPointLoadsAsItIs();
    void requiredFieldHoldsBackCompletion();
    void requiredDependentCountsOnlyWhileActive();
    void rejectingValidatorHoldsBackCompletion();
    void rememberedValueComesBackForTheSameKey();
    void rememberedKeyFillsOnlyTheTagPlaceholder_data();
    void rememberedKeyFillsOnlyTheTagPlaceholder();
    void fieldsNeverRemembered_data();
    void fieldsNeverRemembered();
    void valuesAreRememberedWithoutTheirSecrets();
    void passwordWithoutSubtypeNeverShown();
    void typedSecretsNeverShown_data();
    void typedSecretsNeverShown();
    void inlineDateWithoutValueIsToday();
    void valuesAfterNoEditsAreTheFieldsAsLoaded();
    void valuesCarryTheTypedValues();
    void typingAndChoosingReportDataChanged();
    void loadingEmptiesTheFormBeforeDeletingTheProperties();
    void thousandsOfFieldsLoad();
    void answersAsTheMetadataExplorerContext();
};

void tst_GTSUMetadataExplorer::initTestCase()
{
    GuiTest::useFixedFont();
    // The host names the default-scope settings.
    QCoreApplication::setOrganizationName(QStringLiteral("TorvexTests"));
    // Both names have to be set before the first QSettings() is built without arguments, which
    // init() does right after this function. They also keep the clearing in init() to the settings
    // of this test program.
    QCoreApplication::setApplicationName(QStringLiteral("tst_GTSUMetadataExplorer"));
}

void tst_GTSUMetadataExplorer::emptyExplorerIsCompleteAndGivesNothing()
{
    GTSUMetadataExplorer explorer;
    QCOMPARE(explorer.values(), QString());
    QVERIFY(explorer.isComplete());

    // A required empty field makes the explorer incomplete first, so the checks after loading the
    // empty text show that the old fields were dropped and not merely that a new explorer starts
    // out complete.
    explorer.loadFields(metadataFieldsToXml({required(inlineField(QStringLiteral("Customer")))}));
    QVERIFY(!explorer.isComplete());
    explorer.loadFields(QString());
    QCOMPARE(layoutOf(explorer)->rowCount(), 0);
    QCOMPARE(explorer.values(), QString());
    QVERIFY(explorer.isComplete());
}

void tst_GTSUMetadataExplorer::textsWithoutMetadataFieldsShowNoFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no XML") << QStringLiteral("Customer: ACME");
    // Neither element is closed, so the text breaks off although its beginning has the right root
    // and type.
    QTest::newRow("not well-formed") << QStringLiteral("<ValueDescription Type=\"metadatafields\"><A Editor=\"inline\">");
    // Well-formed and with a usable field inside, so only the Type of the root can be the reason
    // to show nothing.
    QTest::newRow("another type")
        << QStringLiteral("<ValueDescription Type=\"dynamiclist\"><A Editor=\"inline\" Type=\"string\"/></ValueDescription>");
    QTest::newRow("another root") << QStringLiteral("<Object><Fields><A Editor=\"inline\"/></Fields></Object>");
}

void tst_GTSUMetadataExplorer::textsWithoutMetadataFieldsShowNoFields()
{
    QFETCH(QString, text);
    GTSUMetadataExplorer explorer;
    explorer.loadFields(text);
    QCOMPARE(layoutOf(explorer)->rowCount(), 0);
    QVERIFY(explorer.isComplete());
    // Unlike the empty text, which gives back an empty string, a text that holds no metadata
    // fields gives back a description with no fields in it.
    QCOMPARE(explorer.values(), metadataFieldsToXml({}));
    // The line before would also pass if the writer changed its form, so the literal beginning is
    // pinned here. Only the beginning is compared, which leaves room for whatever follows the
    // element.
    QVERIFY(explorer.values().startsWith(QStringLiteral("<ValueDescription Type=\"metadatafields\"/>")));
}

// Takes the XML straight from the test server's fixture, so a change to the server's sample fields
// shows up here. The second field has the label "Order number" and the tag "Order": the editor is
// looked up by the first and the value by the second.
void tst_GTSUMetadataExplorer::testServerSubmitPointLoadsAsItIs()
{
    const TorvexTestServer::Fixture fixture = TorvexTestServer::FixtureBuilder().generate(1, 1, 0, 0).build();
    GTSUMetadataExplorer explorer;
    explorer.loadFields(fixture.submitPoints.first().metadataXml);
    QCOMPARE(layoutOf(explorer)->rowCount(), 2);
    QVERIFY(editorOf(explorer, QStringLiteral("Customer")));
    QVERIFY(editorOf(explorer, QStringLiteral("Order number")));
    QVERIFY(!explorer.isComplete()); // "Customer" is required
    type(lineEditOf(explorer, QStringLiteral("Customer")), QStringLiteral("ACME"));
    QVERIFY(explorer.isComplete());
    QCOMPARE(valueOf(explorer, QStringLiteral("Customer")), QStringLiteral("ACME"));
    // The optional field comes back empty and not as "(missing)": it is part of the result
    // although nothing was typed, and it did not hold back completion.
    QCOMPARE(valueOf(explorer, QStringLiteral("Order")), QString());
}

void tst_GTSUMetadataExplorer::requiredFieldHoldsBackCompletion()
{
    FieldDefinition readOnly = required(inlineField(QStringLiteral("Ticket")));
    // The user could never fill a read-only field, so a required one that is empty must not block
    // completion. It stays in both loads to show that only Customer decides the second one.
    readOnly.readOnly = true;
    GTSUMetadataExplorer explorer;
    explorer.loadFields(metadataFieldsToXml({readOnly, inlineField(QStringLiteral("Optional"))}));
    QVERIFY(explorer.isComplete());

    explorer.loadFields(metadataFieldsToXml({readOnly, required(inlineField(QStringLiteral("Customer")))}));
    QVERIFY(!explorer.isComplete());
    type(lineEditOf(explorer, QStringLiteral("Customer")), QStringLiteral("A"));
    QVERIFY(explorer.isComplete());
    // Taking the single character away again shows that completion follows the current text and is
    // not settled once the field has been filled.
    QTest::keyClick(lineEditOf(explorer, QStringLiteral("Customer")), Qt::Key_Backspace);
    QVERIFY(!explorer.isComplete());
}

void tst_GTSUMetadataExplorer::requiredDependentCountsOnlyWhileActive()
{
    GTSUMetadataExplorer explorer;
    explorer.loadFields(metadataFieldsToXml(
        {inlineField(QStringLiteral("Delivery"), QStringLiteral("enum:Pickup;Courier"), QStringLiteral("Pickup")),
         dependentOf(required(inlineField(QStringLiteral("Address"))), QStringLiteral("Delivery"), QStringLiteral("Courier"))}));
    // isHidden() is asked and not isVisible(), because the explorer is not shown in this test and
    // isVisible() would be false for every editor in it.
    QVERIFY(editorOf(explorer, QStringLiteral("Address"))->isHidden());
    // Delivery starts as Pickup while Address needs Courier, so the empty required Address does
    // not count yet. Choosing Courier shows the field and makes it count at once.
    QVERIFY(explorer.isComplete());

    choose(explorer, QStringLiteral("Delivery"), QStringLiteral("Courier"));
    QVERIFY(!editorOf(explorer, QStringLiteral("Address"))->isHidden());
    QVERIFY(!explorer.isComplete());
    type(lineEditOf(explorer, QStringLiteral("Address")), QStringLiteral("Main Street 1"));
    QVERIFY(explorer.isComplete());
}

void tst_GTSUMetadataExplorer::rejectingValidatorHoldsBackCompletion()
{
    // The value loaded, "12a", already breaks the pattern, and the field is not required, so it is
    // the validator alone that holds back completion. One Backspace leaves "12", which the pattern
    // accepts.
    FieldDefinition order = inlineField(QStringLiteral("Order"), QStringLiteral("string"), QStringLiteral("12a"));
    order.format = QStringLiteral("[0-9]+");
    GTSUMetadataExplorer explorer;
    explorer.loadFields(metadataFieldsToXml({order}));
    QVERIFY(!explorer.isComplete());
    QLineEdit* edit = lineEditOf(explorer, QStringLiteral("Order"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(explorer.isComplete());
}

void tst_GTSUMetadataExplorer::rememberedValueComesBackForTheSameKey()
{
    const QString text = metadataFieldsToXml({remembered(inlineField(QStringLiteral("Customer"))),
                                              inlineField(QStringLiteral("Note"))});
    {
        GTSUMetadataExplorer explorer;
        // The key is set before the fields are loaded, because remembered values are filled in as
        // the fields load.
        explorer.setSettingsKey(kSettingsKey);
        explorer.loadFields(text);
        type(lineEditOf(explorer, QStringLiteral("Customer")), QStringLiteral("ACME"));
        type(lineEditOf(explorer, QStringLiteral("Note")), QStringLiteral("not kept"));
    }
    // The first explorer is gone by now, so what the next one shows can only have come from the
    // settings.
    QCOMPARE(QSettings().value(remembranceKey(QStringLiteral("Customer"))).toString(), QStringLiteral("ACME"));
    // Note was typed into in the same way but does not have rememberLastValue set, so nothing is
    // stored for it.
    QVERIFY(!QSettings().contains(remembranceKey(QStringLiteral("Note"))));

    GTSUMetadataExplorer explorer;
    explorer.setSettingsKey(kSettingsKey);
    explorer.loadFields(text);
    QCOMPARE(lineEditOf(explorer, QStringLiteral("Customer"))->text(), QStringLiteral("ACME"));
    QCOMPARE(valueOf(explorer, QStringLiteral("Customer")), QStringLiteral("ACME"));
    QCOMPARE(valueOf(explorer, QStringLiteral("Note")), QString());

    // Emptying the field keeps what was remembered.
    QLineEdit* customer = lineEditOf(explorer, QStringLiteral("Customer"));
    customer->setFocus();
    QTest::keyClick(customer, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(customer, Qt::Key_Delete);
    QCOMPARE(valueOf(explorer, QStringLiteral("Customer")), QString());
    QCOMPARE(QSettings().value(remembranceKey(QStringLiteral("Customer"))).toString(), QStringLiteral("ACME"));

    // Another submit point has keys of its own.
    explorer.setSettingsKey(QStringLiteral("Metadata/press.example:51088:7:SP2:%5"));
    explorer.loadFields(text);
    QCOMPARE(valueOf(explorer, QStringLiteral("Customer")), QString());
}

void tst_GTSUMetadataExplorer::rememberedKeyFillsOnlyTheTagPlaceholder_data()
{
    QTest::addColumn<QString>("flowId");
    QTest::addColumn<QString>("pointId");
    // QString::arg() fills the lowest numbered marker it finds. With a flow id of "%1" it would
    // turn "51088:%1:SP1:%5" into "51088:Customer:SP1:%5", so the explorer has to put the tag in
    // place of "%5" alone.
    QTest::newRow("flow id %1") << "%1" << "SP1";
    // Here the marker is the "%2" in front of the F, which is also lower than "%5" and sits in the
    // other id.
    QTest::newRow("point id %2F") << "7" << "%2F";
    QTest::newRow("both") << "%1%9" << "a%2Fb";
}

// A '%' and a digit in a server's flow or point id stay as they are in the key.
void tst_GTSUMetadataExplorer::rememberedKeyFillsOnlyTheTagPlaceholder()
{
    QFETCH(QString, flowId);
    QFETCH(QString, pointId);
    // Joined with + and not with arg(), which would run into the very markers the rows put into
    // the ids.
    const QString prefix = QStringLiteral("Metadata/press.example:51088:") + flowId + QLatin1Char(':') + pointId
        + QLatin1Char(':');
    const QString text = metadataFieldsToXml({remembered(inlineField(QStringLiteral("Customer")))});
    {
        GTSUMetadataExplorer explorer;
        explorer.setSettingsKey(prefix + QStringLiteral("%5"));
        explorer.loadFields(text);
        type(lineEditOf(explorer, QStringLiteral("Customer")), QStringLiteral("ACME"));
    }
    // Comparing the whole list of keys shows that the value was stored under the right key and
    // also that no second, altered key was written.
    QCOMPARE(QSettings().allKeys(), QStringList{prefix + QStringLiteral("Customer")});

    GTSUMetadataExplorer explorer;
    explorer.setSettingsKey(prefix + QStringLiteral("%5"));
    explorer.loadFields(text);
    QCOMPARE(valueOf(explorer, QStringLiteral("Customer")), QStringLiteral("ACME"));
}

// Every row asks to be remembered, so it is the kind of field that must overrule the request. The
// column typable says whether the test can type into a line edit, and secret whether a value
// already stored has to be deleted on loading and not just ignored.
void tst_GTSUMetadataExplorer::fieldsNeverRemembered_data()
{
    QTest::addColumn<FieldDefinition>("definition");
    QTest::addColumn<bool>("typable");
    QTest::addColumn<bool>("secret");
    QTest::newRow("password") << remembered(inlineField(QStringLiteral("Secret"), QStringLiteral("password"))) << true
                              << true;
    FieldDefinition hidden = remembered(inlineField(QStringLiteral("Secret")));
    // "hidden" beside "inline" masks the input but leaves a field that can be typed into, while
    // "hide" below is a field the user does not fill in. Only the first counts as a secret.
    hidden.editorList = QStringLiteral("inline;hidden");
    QTest::newRow("hidden input") << hidden << true << true;
    FieldDefinition readOnly = remembered(inlineField(QStringLiteral("Secret")));
    readOnly.readOnly = true;
    QTest::newRow("read-only") << readOnly << false << false;
    FieldDefinition hide = remembered(inlineField(QStringLiteral("Secret")));
    hide.editorList = QStringLiteral("hide");
    QTest::newRow("hidden field") << hide << false << false;
    FieldDefinition passwords = remembered(inlineField(QStringLiteral("Secret"), QStringLiteral("stringlist")));
    passwords.editorList = QStringLiteral("passwdef");
    passwords.subtype = QStringLiteral("passwdef");
    QTest::newRow("password list") << passwords << false << true;
    // The password of the remote folder's server, whatever its type.
    FieldDefinition ftp = remembered(inlineField(QStringLiteral("FTPPassword")));
    ftp.localizedName = QStringLiteral("Secret");
    QTest::newRow("remote folder's password") << ftp << true << true;
}

void tst_GTSUMetadataExplorer::fieldsNeverRemembered()
{
    QFETCH(FieldDefinition, definition);
    QFETCH(bool, typable);
    QFETCH(bool, secret);
    definition.localizedName = QStringLiteral("Secret");
    const QString key = remembranceKey(definition.tagName);
    // A value stored before (by an older client) is not shown either; a secret goes from the settings.
    QSettings().setValue(key, QStringLiteral("stored before"));
    const QString text = metadataFieldsToXml({definition});

    GTSUMetadataExplorer explorer;
    explorer.setSettingsKey(kSettingsKey);
    explorer.loadFields(text);
    QCOMPARE(valueOf(explorer, definition.tagName), QString());
    // For the password row the stored value must be gone, for the read-only row it must still be
    // there, although neither shows it.
    QCOMPARE(QSettings().contains(key), !secret);
    // The rows that are not secret still have their stored value here. Without removing it, the
    // last check on the settings would find that value and not one the explorer wrote.
    QSettings().remove(key);
    if (typable) {
        type(lineEditOf(explorer, QStringLiteral("Secret")), QStringLiteral("hunter2"));
        // The typed value still has to come back from the form: being a secret keeps it out of the
        // settings, not out of the result.
        QCOMPARE(valueOf(explorer, definition.tagName), QStringLiteral("hunter2"));
    }
    // Loading again replaces the field that was typed into, so a value stored while typing or on
    // being replaced would be found by the two checks that follow.
    explorer.loadFields(text);
    QVERIFY(!QSettings().contains(key));
    QCOMPARE(valueOf(explorer, definition.tagName), QString());
}

// Mail accounts chosen in their dialog are remembered with their user names and without their
// passwords, and what an older client remembered with the passwords loses them as the field loads.
void tst_GTSUMetadataExplorer::valuesAreRememberedWithoutTheirSecrets()
{
    const auto accounts = [](const QString& entries) {
        return QStringLiteral("<ValueDescription Type=\"accountsdef\">%1</ValueDescription>").arg(entries);
    };
    FieldDefinition mail = remembered(inlineField(QStringLiteral("Mail")));
    mail.localizedName = QStringLiteral("Mail accounts");
    mail.editorList = QStringLiteral("accountsdef");
    mail.subtype = QStringLiteral("accountsdef");
    const QString text = metadataFieldsToXml({mail});
    const QString key = remembranceKey(QStringLiteral("Mail"));
    QSettings().setValue(key, accounts(QStringLiteral("<Value>old@example.com;Old-Secret</Value>")));
    auto* editors = new GuiTest::FakeEditorManager;
    TorvexSupportUI::IEditorManager::setInstance(editors);
    // A failing QCOMPARE returns from the test at once, so a guard takes the instance back on
    // every way out. It is declared before the explorer and therefore runs after the explorer is
    // destroyed.
    const auto noEditors = qScopeGuard([] { TorvexSupportUI::IEditorManager::setInstance(nullptr); });

    GTSUMetadataExplorer explorer;
    explorer.setSettingsKey(kSettingsKey);
    explorer.loadFields(text);
    QCOMPARE(valueOf(explorer, QStringLiteral("Mail")), accounts(QStringLiteral("<Value>old@example.com;</Value>")));
    // Loading does not only show the value without its password, it also writes the shortened
    // value back over the stored one.
    QCOMPARE(QSettings().value(key).toString(), accounts(QStringLiteral("<Value>old@example.com;</Value>")));

    // The answer has to be in place before the click, since the result is checked directly
    // afterwards without returning to an event loop.
    editors->answer(accounts(QStringLiteral("<Value>ops@example.com;New-Secret</Value>")));
    editorOf(explorer, QStringLiteral("Mail accounts"))->findChild<QToolButton*>()->click();
    // The two results differ on purpose: the form gives back the password just chosen, because the
    // receiver needs the whole value, while the settings keep only the user name.
    QCOMPARE(valueOf(explorer, QStringLiteral("Mail")), accounts(QStringLiteral("<Value>ops@example.com;New-Secret</Value>")));
    QCOMPARE(QSettings().value(key).toString(), accounts(QStringLiteral("<Value>ops@example.com;</Value>")));
}

// A server definition without a subtype leaves the field no current editor: its value is still
// masked in the field and in the row's tool tips.
void tst_GTSUMetadataExplorer::passwordWithoutSubtypeNeverShown()
{
    FieldDefinition definition = inlineField(QStringLiteral("Secret"), QStringLiteral("password"),
                                             QStringLiteral("hunter2"));
    // The value is set and the type is still password, so masking must not depend on the subtype
    // being there.
    definition.subtype.clear();
    definition.localizedName = QStringLiteral("Secret");
    definition.toolTip = QStringLiteral("The upload password");
    GTSUMetadataExplorer explorer;
    explorer.loadFields(metadataFieldsToXml({definition}));
    QWidget* editor = editorOf(explorer, QStringLiteral("Secret"));
    QVERIFY(editor);
    QVERIFY(editor->toolTip().contains(QStringLiteral("The upload password")));
    QVERIFY2(!editor->toolTip().contains(QStringLiteral("hunter2")), qPrintable(editor->toolTip()));
    const auto* label = qobject_cast<QLabel*>(layoutOf(explorer)->labelForField(editor));
    QVERIFY(label && !label->toolTip().contains(QStringLiteral("hunter2")));
    // displayText() is what the echo mode lets the user see; text() would return the real value
    // even in a masked field.
    for (const QLineEdit* edit : editor->findChildren<QLineEdit*>())
        QVERIFY(!edit->displayText().contains(QStringLiteral("hunter2")));
    QCOMPARE(valueOf(explorer, QStringLiteral("Secret")), QStringLiteral("hunter2"));
}

void tst_GTSUMetadataExplorer::typedSecretsNeverShown_data()
{
    QTest::addColumn<QString>("editorType");
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("shownInTips");
    // The mask has one star for each character typed: seven for "hunter2", and four for the "4711"
    // of the number row.
    QTest::newRow("masked text") << "string" << "inline;hidden" << "*******";
    QTest::newRow("password") << "password" << "inline" << "*******";
    QTest::newRow("masked text beside dialog editors") << "string" << "inline;hidden;description;sltextwithvar"
                                                       << "*******";
    QTest::newRow("masked number") << "number" << "inline;hidden" << "****";
    // The counterpart to the masked rows: the tips must show this text in clear, which proves that
    // they follow the typed value at all.
    QTest::newRow("plain text") << "string" << "inline" << "hunter2";
}

// What is typed into a masked field shows nowhere in the form: the field echoes it masked, and the
// tool tips of the field and its label show it masked too, as they show a plain text in clear. The
// form gives the value back as typed.
void tst_GTSUMetadataExplorer::typedSecretsNeverShown()
{
    QFETCH(QString, editorType);
    QFETCH(QString, editors);
    QFETCH(QString, shownInTips);
    FieldDefinition definition = inlineField(QStringLiteral("Pin"), editorType);
    definition.editorList = editors;
    definition.localizedName = QStringLiteral("PIN");
    definition.toolTip = QStringLiteral("Your PIN");
    GTSUMetadataExplorer explorer;
    explorer.loadFields(metadataFieldsToXml({definition}));
    // A number field needs digits, so the typed text depends on the editor type; the length of the
    // expected mask in that row goes with it.
    const QString typed = editorType == QLatin1String("number") ? QStringLiteral("4711") : QStringLiteral("hunter2");
    type(lineEditOf(explorer, QStringLiteral("PIN")), typed);
    QWidget* editor = editorOf(explorer, QStringLiteral("PIN"));
    QVERIFY(editor);
    const auto* label = qobject_cast<QLabel*>(layoutOf(explorer)->labelForField(editor));
    QVERIFY(label);
    for (const QString& tip : {editor->toolTip(), label->toolTip()}) {
        QVERIFY2(tip.contains(QStringLiteral("Your PIN")), qPrintable(tip));
        QVERIFY2(tip.contains(shownInTips), qPrintable(tip));
        // Only in the plain row are the two texts the same, and there the typed text is meant to
        // be visible, so the check for its absence is left out.
        if (shownInTips != typed)
            QVERIFY2(!tip.contains(typed), qPrintable(tip));
    }
    for (const QLineEdit* edit : editor->findChildren<QLineEdit*>()) {
        if (shownInTips != typed)
            QVERIFY2(!edit->displayText().contains(typed), qPrintable(edit->displayText()));
    }
    QCOMPARE(valueOf(explorer, QStringLiteral("Pin")), typed);
}

void tst_GTSUMetadataExplorer::inlineDateWithoutValueIsToday()
{
    FieldDefinition viaDialog = inlineField(QStringLiteral("Due"), QStringLiteral("date"));
    // With a calendar dialog among its editors the date field may stay empty, unlike the purely
    // inline ones, so Due is expected to come back without a value.
    viaDialog.editorList = QStringLiteral("inline;calendardate");
    viaDialog.subtype = QStringLiteral("calendardate");
    GTSUMetadataExplorer explorer;
    explorer.loadFields(metadataFieldsToXml({inlineField(QStringLiteral("Shoot"), QStringLiteral("date")),
                                             inlineField(QStringLiteral("Sent"), QStringLiteral("date"), QStringLiteral("soon")),
                                             inlineField(QStringLiteral("Kept"), QStringLiteral("date"), QStringLiteral("2011-10-28")),
                                             inlineField(QStringLiteral("Stamp"), QStringLiteral("datetime")), viaDialog}));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(valueOf(explorer, QStringLiteral("Shoot")), today);
    // "soon" cannot be read as a date and is treated like no value at all, whereas the valid date
    // of Kept is left alone.
    QCOMPARE(valueOf(explorer, QStringLiteral("Sent")), today);
    QCOMPARE(valueOf(explorer, QStringLiteral("Kept")), QStringLiteral("2011-10-28"));
    // Only the date part is compared, as the time of day moves on between loading and checking.
    QCOMPARE(QDateTime::fromString(valueOf(explorer, QStringLiteral("Stamp")), Qt::ISODate).date(), QDate::currentDate());
    QCOMPARE(valueOf(explorer, QStringLiteral("Due")), QString());
    QCOMPARE(editorOf(explorer, QStringLiteral("Shoot"))->findChild<QDateEdit*>()->date(), QDate::currentDate());
}

void tst_GTSUMetadataExplorer::valuesAfterNoEditsAreTheFieldsAsLoaded()
{
    FieldDefinition hidden = inlineField(QStringLiteral("Internal"), QStringLiteral("string"), QStringLiteral("kept as is"));
    // A field that is not offered for input still has to come back with its value, or what the
    // server sent in it would be lost.
    hidden.editorList = QStringLiteral("hide");
    FieldDefinition readOnly = inlineField(QStringLiteral("Ticket"), QStringLiteral("string"), QStringLiteral("T-1"));
    readOnly.readOnly = true;
    readOnly.toolTip = QStringLiteral("The job ticket");
    FieldDefinition region = dependentOf(inlineField(QStringLiteral("Region"), QStringLiteral("string"), QStringLiteral("North")),
                                         QStringLiteral("Customer"), QStringLiteral("ACME"));
    // Customer holds "ACME & Sons", which is not equal to "ACME". The ampersand also makes the
    // value pass through XML escaping in both directions.
    region.dependencyCondition = QStringLiteral("Not-equals");
    const QString text = metadataFieldsToXml(
        {required(inlineField(QStringLiteral("Customer"), QStringLiteral("string"), QStringLiteral("ACME & Sons"))), region,
         inlineField(QStringLiteral("Copies"), QStringLiteral("number"), QStringLiteral("2")),
         inlineField(QStringLiteral("Rush"), QStringLiteral("bool"), QStringLiteral("No")),
         inlineField(QStringLiteral("Due"), QStringLiteral("date"), QStringLiteral("2011-10-28")),
         inlineField(QStringLiteral("At"), QStringLiteral("time"), QStringLiteral("09:30")),
         inlineField(QStringLiteral("Paper"), QStringLiteral("enum:A4;A3"), QStringLiteral("A3")), hidden, readOnly});
    GTSUMetadataExplorer explorer;
    explorer.loadFields(text);
    // The fields are compared after parsing and not as text, because the text may differ where the
    // fields do not, as with the tool tips checked next.
    QCOMPARE(parseMetadataFields(explorer.values()), parseMetadataFields(text));
    // Fields without a tool tip come back with the label written out.
    QVERIFY(explorer.values().contains(QStringLiteral("Tooltip=\"Copies\"")));
}

void tst_GTSUMetadataExplorer::valuesCarryTheTypedValues()
{
    GTSUMetadataExplorer explorer;
    explorer.loadFields(metadataFieldsToXml({inlineField(QStringLiteral("Customer")),
                                             inlineField(QStringLiteral("Paper"), QStringLiteral("enum:A4;A3"))}));
    // Angle brackets, an ampersand and quotes all have a meaning in XML, so this value comes back
    // unchanged only if it is escaped on writing and restored on parsing.
    type(lineEditOf(explorer, QStringLiteral("Customer")), QStringLiteral("<ACME> & \"Sons\""));
    choose(explorer, QStringLiteral("Paper"), QStringLiteral("A4"));
    QCOMPARE(valueOf(explorer, QStringLiteral("Customer")), QStringLiteral("<ACME> & \"Sons\""));
    QCOMPARE(valueOf(explorer, QStringLiteral("Paper")), QStringLiteral("A4"));
}

void tst_GTSUMetadataExplorer::typingAndChoosingReportDataChanged()
{
    GTSUMetadataExplorer explorer;
    explorer.loadFields(metadataFieldsToXml({inlineField(QStringLiteral("Customer")),
                                             inlineField(QStringLiteral("Paper"), QStringLiteral("enum:A4;A3"))}));
    // Created after loading, so that only signals caused by the user's actions are counted.
    QSignalSpy changed(&explorer, &GTSUMetadataExplorer::dataChanged);
    choose(explorer, QStringLiteral("Paper"), QStringLiteral("A3"));
    // One choice makes one report, although choose() both changes the index and emits activated().
    // Reacting to both signals would give two.
    QCOMPARE(changed.size(), 1);
    changed.clear();
    // Each keystroke changes the value and is typing: both are reported.
    type(lineEditOf(explorer, QStringLiteral("Customer")), QStringLiteral("abc"));
    // Three characters with two reports each make six.
    QCOMPARE(changed.size(), 6);
}

void tst_GTSUMetadataExplorer::loadingEmptiesTheFormBeforeDeletingTheProperties()
{
    FieldDefinition order = inlineField(QStringLiteral("Order"));
    // The pattern is there to give the line edit a validator, whose deletion the test watches. It
    // accepts the digits typed.
    order.format = QStringLiteral("[0-9]*");
    GTSUMetadataExplorer explorer;
    explorer.loadFields(metadataFieldsToXml({order}));
    QLineEdit* edit = lineEditOf(explorer, QStringLiteral("Order"));
    type(edit, QStringLiteral("12"));
    // The pattern validator is a child of the property: it goes when the property goes.
    auto* validator = const_cast<QValidator*>(edit->validator());
    QVERIFY(validator);
    // QPointer turns null when the line edit is destroyed, so it can be asked from within the
    // handler, where the plain pointer may already dangle.
    QPointer<QLineEdit> watched = edit;
    bool rowGoneFirst = false;
    bool propertyDeleted = false;
    // The handler runs inside loadFields(), at the moment the validator is deleted, and notes the
    // state of the form right then. Looking afterwards could not tell which went first, the row or
    // the property.
    connect(validator, &QObject::destroyed, this, [&] {
        propertyDeleted = true;
        rowGoneFirst = watched.isNull() && layoutOf(explorer)->rowCount() == 0;
    });
    explorer.loadFields(metadataFieldsToXml({inlineField(QStringLiteral("Other"))}));
    // Checked first because the other flag also stays false when the handler never ran. No event
    // loop runs in between, so the properties have to be deleted during loadFields() itself.
    QVERIFY(propertyDeleted);
    QVERIFY(rowGoneFirst);
    QCOMPARE(layoutOf(explorer)->rowCount(), 1);
}

void tst_GTSUMetadataExplorer::thousandsOfFieldsLoad()
{
    QList<FieldDefinition> definitions;
    for (int i = 0; i < 3000; ++i) {
        FieldDefinition d = inlineField(QStringLiteral("F%1").arg(i), QStringLiteral("string"), QString::number(i));
        // Every third field depends on the one before it and names that field's own value: F2
        // needs F1 to be "1", which it is. The dependent fields are thus active, and loading has
        // to settle a thousand dependencies.
        if (i % 3 == 2)
            d = dependentOf(d, QStringLiteral("F%1").arg(i - 1), QString::number(i - 1));
        definitions.append(d);
    }
    const QString text = metadataFieldsToXml(definitions);
    GTSUMetadataExplorer explorer;
    explorer.loadFields(text);
    QCOMPARE(layoutOf(explorer)->rowCount(), 3000);
    QVERIFY(!editorOf(explorer, QStringLiteral("F2"))->isHidden());
    QCOMPARE(parseMetadataFields(explorer.values()), parseMetadataFields(text));
    QVERIFY(explorer.isComplete());
}

void tst_GTSUMetadataExplorer::answersAsTheMetadataExplorerContext()
{
    // The host is declared first and so destroyed last. The explorer leaves its parent before
    // that; the other way round the host would delete a child that lives on the stack.
    QWidget host;
    GTSUMetadataExplorer explorer(&host);
    // Going through the interface matters for parentWidget(), which both the interface and QWidget
    // have: as a property parent the explorer answers null, while the QWidget version called at
    // the end names the host.
    IPropertyParent& owner = explorer;
    QCOMPARE(owner.parentName(), QStringLiteral("Metadata Explorer"));
    QCOMPARE(owner.libraryContext(), QString());
    QCOMPARE(owner.parentWidget(), nullptr);
    QString warning = QStringLiteral("untouched");
    QVERIFY(owner.validateProperty(QStringLiteral("Customer"), warning));
    QCOMPARE(owner.propertyAttribute(QStringLiteral("Customer"), QStringLiteral("Type")), QString());
    // It has no library behind it, so it offers no items even when asked under its own parent
    // name.
    QVERIFY(owner.libraryItems(QStringLiteral("Metadata Explorer"), QStringLiteral("Customer"), QString()).isEmpty());
    QCOMPARE(owner.auxiliaryText(), QString());
    // As a widget it still sits in its host.
    QCOMPARE(static_cast<QWidget&>(explorer).parentWidget(), &host);
}

// Supplies main() with the application object that widgets need. The .moc file is included because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_GTSUMetadataExplorer)
#include "tst_GTSUMetadataExplorer.moc"
