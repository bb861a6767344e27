// The XMP update rules dialog: naming new rules, refused renames, the properties each value type
// shows and writes, submitting on a change of rule, removing rules, the kept splitter, the owner's
// library choices, and the dialog as the editor dispatch opens it for "updatexmprules".
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/XmpRules/UpdateXMPRulesDialog.h"
#include "GuiLib/PropertiesExplorer/tests/DispatchTesting.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "Mantlelib/Fields/UpdateXMPRules.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

using GuiLib::UpdateXMPRulesDialog;
using GuiTest::ModalDialogDriver;
using QVCore::FlowObjectField;

namespace {

using Properties = QMap<QString, QString>;

// The dialog keeps its split in the application settings under this key, and a second entry, the
// key plus "_SetByUser", tells whether the user made that split. splitterStateIsKept() reads and
// writes both, so a new key in the dialog has to be repeated here.
const QString kSplitterKey = QStringLiteral("Editors/UpdateXMPRulesDialog_SplitterState");

// A rule set with one rule per entry: its name, further properties, and its value.
QString ruleSet(const QList<QPair<Properties, QString>>& rules)
{
    UpdateXMPRules set;
    for (const auto& [properties, value] : rules) {
        // The rule returned here has to write through to the set, because only the set is turned
        // into text at the end. Name is given twice, once on creation and again by the loop, with
        // the same value.
        FlowObjectField rule = set.createUpdateXMPRule(properties.value(QStringLiteral("Name")));
        for (auto property = properties.cbegin(); property != properties.cend(); ++property)
            rule.setProperty(property.key(), property.value());
        rule.setValue(value);
    }
    return set.toXmlString();
}

// Rules that carry a name and an empty value but no Type or other property, so what the form shows
// for them beyond the name comes from the dialog's own defaults. The order of the names becomes
// the order of the rows.
QString namedRules(const QStringList& names)
{
    QList<QPair<Properties, QString>> rules;
    for (const QString& name : names)
        rules.append({{{QStringLiteral("Name"), name}}, QString()});
    return ruleSet(rules);
}

// The rules of a set text by name: their properties, and the value under "=value".
QMap<QString, Properties> rulesOf(const QString& text)
{
    // Being a QMap, this gives its keys sorted, not in the order of the set, and two rules of the
    // same name would fall together into one entry. Tests that care about the order of rules
    // compare itemTexts() instead.
    QMap<QString, Properties> rules;
    const UpdateXMPRules set(text);
    for (const FlowObjectField& rule : set.getFields()) {
        Properties properties;
        for (const auto& [key, value] : rule.getProperties())
            properties.insert(key, value);
        properties.insert(QStringLiteral("=value"), rule.getValue());
        rules.insert(rule.getProperty(QStringLiteral("Name")), properties);
    }
    return rules;
}

// Takes any QWidget, so it serves a dialog the test built as well as the modal one the driver
// hands over. The list is found by object name; callers use the result unchecked, so the name must
// match the dialog's.
QListWidget* rulesList(const QWidget* dialog)
{
    return dialog->findChild<QListWidget*>(QStringLiteral("rulesList"));
}

QWidget* form(const QWidget* dialog)
{
    return dialog->findChild<QWidget*>(QStringLiteral("propertiesForm"));
}

// Row texts from top to bottom, which is the order the user sees; rulesOf() gives what is stored.
QStringList itemTexts(const QWidget* dialog)
{
    QStringList texts;
    for (int row = 0; row < rulesList(dialog)->count(); ++row)
        texts << rulesList(dialog)->item(row)->text();
    return texts;
}

// The text a form row shows; empty without that row.
QString shown(const QWidget* dialog, const QString& label)
{
    // A missing row and a row with an empty editor both come out as an empty string. A test that
    // must tell them apart has to look at the editor of the row itself.
    const MetadataFormTesting::FormRow row = MetadataFormTesting::rowOf(form(dialog), label);
    return row.editor ? row.editor->value() : QString();
}

// The result keeps the order in which the labels were asked for, so an expected list has to follow
// that order too.
QStringList shownLabels(const QWidget* dialog, const QStringList& labels)
{
    QStringList visible;
    for (const QString& label : labels) {
        if (MetadataFormTesting::rowShown(form(dialog), label))
            visible << label;
    }
    return visible;
}

// Calling click() on the button does not move the keyboard focus to it, as a real mouse press
// might. A field being edited therefore keeps the focus, which editInProgressIsKeptOnRowChange()
// relies on.
void click(const QWidget* dialog, const char* name)
{
    dialog->findChild<QAbstractButton*>(QLatin1String(name))->click();
}

// The call returns only when the modal dialog has closed, so the caller must have registered the
// editor dialogs and given the driver its next step beforehand. The result is the new rule set, or
// the value passed in if the dialog was cancelled.
QString editRulesThroughTheDispatch(const QString& value, bool* cancelled, IPropertyParent* owner = nullptr)
{
    QMap<QString, QString> dataMap;
    return GuiLib::TorvexEditorManager::editProperty(
        {QStringLiteral("updatexmprules"), value, QStringLiteral("Rules"), QString(), &dataMap,
         QStringLiteral("string"), QStringLiteral("updatexmprules"), QStringLiteral("Ctx"), QStringLiteral("Tag"),
         QString(), QStringLiteral("Prop"), owner, nullptr}, cancelled);
}

} // namespace

// The tests build the dialog directly where they can and compare two views of it: the list and
// form as shown, and the rule set from rulesXml(). Only the last two tests go through the dispatch
// and need the editors registered.
class tst_UpdateXMPRulesDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptySetAddsRuleOne();
    void addedNamesFillTheGaps();
    void rename_data();
    void rename();
    void rowFollowsTheTypedName();
    void valueTypeShowsItsProperties_data();
    void valueTypeShowsItsProperties();
    void numberRuleKeepsItsLanguages();
    void previousRuleIsSubmittedOnRowChange();
    void editInProgressIsKeptOnRowChange_data();
    void editInProgressIsKeptOnRowChange();
    void removeShowsTheNextRule_data();
    void removeShowsTheNextRule();
    void unreadableSetBecomesEmpty();
    void splitterStateIsKept();
    void libraryItemsComeFromTheOwner();
    void dispatchOpensTheDialog_data();
    void dispatchOpensTheDialog();
    void userEditsTheRules();

private:
    // The dialogs of one test share this host and its settings, which is how a split saved by one
    // dialog reaches the next.
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
};

void tst_UpdateXMPRulesDialog::init()
{
    // Qt Test calls this before each test function and again before each data row, so every row
    // starts with a host of its own.
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
}

void tst_UpdateXMPRulesDialog::cleanup()
{
    m_host.reset();
    // The registry is one object for the whole process. Emptying it keeps the editors registered
    // by a dispatch test from staying in place for the tests after it.
    GuiLib::EditorDialogRegistry::instance() = {};
}

void tst_UpdateXMPRulesDialog::emptySetAddsRuleOne()
{
    UpdateXMPRulesDialog dialog(QString(), nullptr, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Update XMP data"));
    QCOMPARE(itemTexts(&dialog), QStringList());
    // Without a rule the form has no Name row at all. The editor is checked directly because
    // shown() would give an empty string in either case.
    QVERIFY(!MetadataFormTesting::rowOf(form(&dialog), QStringLiteral("Name")).editor);

    click(&dialog, "addButton");
    QCOMPARE(itemTexts(&dialog), QStringList{"Update Rule 1"});
    QCOMPARE(rulesList(&dialog)->currentRow(), 0);
    QCOMPARE(shown(&dialog, QStringLiteral("Name")), QStringLiteral("Update Rule 1"));
    QCOMPARE(shown(&dialog, QStringLiteral("Value type")), QStringLiteral("String"));
    // The new rule is already part of the set, although nothing has been submitted with OK.
    QCOMPARE(rulesOf(dialog.rulesXml()).keys(), QStringList{"Update Rule 1"});
}

void tst_UpdateXMPRulesDialog::addedNamesFillTheGaps()
{
    // Numbers are compared without regard to case. The first Add finds 1 taken and uses 2; the
    // second finds 1 and 2 taken, and 3 too because of "update rule 3", so it uses 4. New rules go
    // to the end of the list and become the current one.
    UpdateXMPRulesDialog dialog(namedRules({"Update Rule 1", "update rule 3"}), nullptr, nullptr);
    click(&dialog, "addButton");
    click(&dialog, "addButton");
    QCOMPARE(itemTexts(&dialog), (QStringList{"Update Rule 1", "update rule 3", "Update Rule 2", "Update Rule 4"}));
    QCOMPARE(shown(&dialog, QStringLiteral("Name")), QStringLiteral("Update Rule 4"));
}

void tst_UpdateXMPRulesDialog::rename_data()
{
    QTest::addColumn<QString>("typed");
    // The name the first rule has after the typing: the typed one if it was taken, otherwise the
    // stored one.
    QTest::addColumn<QString>("kept");
    QTest::newRow("another rule's name") << "Rule B" << "Rule A";
    QTest::newRow("another rule's name in other case") << "rule b" << "Rule A";
    // Even a change of case in the rule's own name is refused, since it matches an existing name
    // when case is ignored.
    QTest::newRow("its own name in other case") << "RULE A" << "Rule A";
    QTest::newRow("a free name") << "Rule C" << "Rule C";
}

void tst_UpdateXMPRulesDialog::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    UpdateXMPRulesDialog dialog(namedRules({"Rule A", "Rule B"}), nullptr, nullptr);
    // The first rule is current as soon as the dialog is built, so the typing goes to "Rule A".
    QVERIFY(MetadataFormTesting::type(form(&dialog), QStringLiteral("Name"), typed));
    QCoreApplication::processEvents();
    QCOMPARE(itemTexts(&dialog), (QStringList{kept, "Rule B"}));
    // A refused name stays in its field for the user to mend; the rule keeps its stored one.
    QCOMPARE(MetadataFormTesting::rowOf(form(&dialog), QStringLiteral("Name")).editor->findChild<QLineEdit*>()->text(),
             typed);
    // Accepts without going through the OK button, which a refused name holds. The set must still
    // come out with the stored name, not the typed one.
    dialog.AcceptDialog();
    QStringList names{kept, "Rule B"};
    // The keys of rulesOf() are sorted, so the expected names must be as well: with "Rule C" kept,
    // the row order C, B becomes B, C.
    names.sort();
    QCOMPARE(rulesOf(dialog.rulesXml()).keys(), names);
}

// In the shown dialog the row shows each name the typing gives; a typed name that cannot be taken
// turns the field red while the row shows the stored one, stays so when the field is left, and
// holds OK. Add takes the name the row shows before it names the new rule.
void tst_UpdateXMPRulesDialog::rowFollowsTheTypedName()
{
    UpdateXMPRulesDialog dialog(namedRules({"Rule A", "Rule B"}), nullptr, nullptr);
    dialog.show();
    dialog.activateWindow();
    // A field has the keyboard focus only while its window is active, and the checks on hasFocus()
    // and on leaving the field depend on that.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* field = MetadataFormTesting::rowOf(form(&dialog), QStringLiteral("Name")).editor->findChild<QLineEdit*>();
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    // The first key replaces the selected name. "Rule " is a free name, and the row shows it with
    // its trailing space.
    QTest::keyClicks(field, QStringLiteral("Rule "));
    QCOMPARE(itemTexts(&dialog), (QStringList{"Rule ", "Rule B"}));
    // "Rule b" equals "Rule B" when case is ignored. The row goes back to the stored "Rule A", not
    // to the last free name "Rule " that it showed a key earlier.
    QTest::keyClicks(field, QStringLiteral("b"));
    QCOMPARE(itemTexts(&dialog), (QStringList{"Rule A", "Rule B"}));
    QVERIFY(EditorDialogTesting::isWarned(field));
    // One more letter makes the name free again, so the row follows the field once more and the
    // warning goes.
    QTest::keyClicks(field, QStringLiteral("2"));
    QCOMPARE(itemTexts(&dialog), (QStringList{"Rule b2", "Rule B"}));
    QVERIFY(!EditorDialogTesting::isWarned(field));
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(itemTexts(&dialog), (QStringList{"Rule A", "Rule B"}));
    // Leaving the field neither restores the stored name in it nor clears the warning, so the user
    // can still see what has to be mended.
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
    QCOMPARE(field->text(), QStringLiteral("Rule b"));
    QCOMPARE(itemTexts(&dialog), (QStringList{"Rule A", "Rule B"}));
    QVERIFY(EditorDialogTesting::isWarned(field));
    QVERIFY(EditorDialogTesting::okIsHeld(&dialog, dialog.findChild<QPushButton*>(QStringLiteral("okButton"))));
    QCOMPARE(rulesOf(dialog.rulesXml()).keys(), (QStringList{"Rule A", "Rule B"}));

    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Update Rule 1"));
    QCOMPARE(itemTexts(&dialog), (QStringList{"Update Rule 1", "Rule B"}));
    // The typed name has to be stored before the new rule is named. Were the order reversed,
    // "Update Rule 1" would still look free and both rules would end up with it.
    click(&dialog, "addButton");
    QCOMPARE(itemTexts(&dialog), (QStringList{"Update Rule 1", "Rule B", "Update Rule 2"}));
    QCOMPARE(rulesOf(dialog.rulesXml()).keys(), (QStringList{"Rule B", "Update Rule 1", "Update Rule 2"}));
}

void tst_UpdateXMPRulesDialog::valueTypeShowsItsProperties_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("visible");
    // The value expected in the last of the visible rows: "0" for Precision, "x-default" for
    // Specific language. It is not checked for types that show no extra row.
    QTest::addColumn<QString>("initial");
    QTest::newRow("Number") << "Number" << QStringList{"Precision"} << "0";
    QTest::newRow("Localized text") << "Localized text" << QStringList{"Generic language", "Specific language"}
                                    << "x-default";
    QTest::newRow("String") << "String" << QStringList() << "";
    QTest::newRow("Date") << "Date" << QStringList() << "";
}

void tst_UpdateXMPRulesDialog::valueTypeShowsItsProperties()
{
    QFETCH(QString, type);
    QFETCH(QStringList, visible);
    QFETCH(QString, initial);
    UpdateXMPRulesDialog dialog(namedRules({"Rule A"}), nullptr, nullptr);
    dialog.show();
    QVERIFY(MetadataFormTesting::choose(form(&dialog), QStringLiteral("Value type"), type));
    QCOMPARE(shownLabels(&dialog, {"Generic language", "Specific language", "Precision"}), visible);
    // last() must not be called on an empty list, and the String and Date rows have one.
    if (!visible.isEmpty())
        QCOMPARE(shown(&dialog, visible.last()), initial);
}

void tst_UpdateXMPRulesDialog::numberRuleKeepsItsLanguages()
{
    // Starts from a localized rule with both languages set. Changing it to Number hides those rows
    // but must not drop what they hold, so that the rule keeps its languages next to the new
    // Precision.
    UpdateXMPRulesDialog dialog(
        ruleSet({{{{"Name", "Title"}, {"Type", "Localized text"}, {"GenericLang", "en"}, {"SpecificLang", "en-US"}},
                  QStringLiteral("Hello")}}),
        nullptr, nullptr);
    QCOMPARE(shown(&dialog, QStringLiteral("Specific language")), QStringLiteral("en-US"));
    QVERIFY(MetadataFormTesting::choose(form(&dialog), QStringLiteral("Value type"), QStringLiteral("Number")));
    // Submits the form, so that the checks below see what the dialog writes for the rule.
    dialog.AcceptDialog();
    const Properties rule = rulesOf(dialog.rulesXml()).value(QStringLiteral("Title"));
    QCOMPARE(rule.value(QStringLiteral("Type")), QStringLiteral("Number"));
    QCOMPARE(rule.value(QStringLiteral("Precision")), QStringLiteral("0"));
    QCOMPARE(rule.value(QStringLiteral("GenericLang")), QStringLiteral("en"));
    QCOMPARE(rule.value(QStringLiteral("SpecificLang")), QStringLiteral("en-US"));
    QCOMPARE(rule.value(QStringLiteral("=value")), QStringLiteral("Hello"));
}

void tst_UpdateXMPRulesDialog::previousRuleIsSubmittedOnRowChange()
{
    UpdateXMPRulesDialog dialog(namedRules({"Rule A", "Rule B"}), nullptr, nullptr);
    QVERIFY(MetadataFormTesting::type(form(&dialog), QStringLiteral("XMP location path"),
                                      QStringLiteral("/x:xmpmeta/dc:title")));
    // Text in the form is not yet part of the rule: it is written when the current row changes or
    // the dialog is accepted.
    QCOMPARE(rulesOf(dialog.rulesXml()).value(QStringLiteral("Rule A")).value(QStringLiteral("LocationPath")),
             QString());
    // Changing the row must first write the form to the rule being left and only then load the
    // next one.
    rulesList(&dialog)->setCurrentRow(1);
    QCOMPARE(rulesOf(dialog.rulesXml()).value(QStringLiteral("Rule A")).value(QStringLiteral("LocationPath")),
             QStringLiteral("/x:xmpmeta/dc:title"));
    QCOMPARE(shown(&dialog, QStringLiteral("Name")), QStringLiteral("Rule B"));
    // An empty path here shows that the text went to "Rule A" alone and was not carried over to
    // the rule now shown.
    QCOMPARE(shown(&dialog, QStringLiteral("XMP location path")), QString());
}

void tst_UpdateXMPRulesDialog::editInProgressIsKeptOnRowChange_data()
{
    // Either "select", which changes the row in the list, or the object name of the button to
    // click.
    QTest::addColumn<QString>("action");
    QTest::newRow("another rule") << "select";
    QTest::newRow("a new rule") << "addButton";
    QTest::newRow("Ok") << "okButton";
}

// The user types into a field and, without leaving it, goes to another rule or presses Ok.
void tst_UpdateXMPRulesDialog::editInProgressIsKeptOnRowChange()
{
    QFETCH(QString, action);
    UpdateXMPRulesDialog dialog(namedRules({"Rule A", "Rule B"}), nullptr, nullptr);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* edit = MetadataFormTesting::rowOf(form(&dialog), QStringLiteral("XMP location path"))
                     .editor->findChild<QLineEdit*>();
    // The focus stays in this field up to the action, so the dialog cannot count on the field
    // having been left to learn of the text.
    edit->setFocus(Qt::MouseFocusReason);
    QVERIFY(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("/x:xmpmeta"));
    if (action == QLatin1String("select"))
        rulesList(&dialog)->setCurrentRow(1);
    else
        click(&dialog, qPrintable(action));
    // With "okButton" the dialog has already closed by now, but the object still lives in this
    // function and can give its rules.
    QCOMPARE(rulesOf(dialog.rulesXml()).value(QStringLiteral("Rule A")).value(QStringLiteral("LocationPath")),
             QStringLiteral("/x:xmpmeta"));
}

void tst_UpdateXMPRulesDialog::removeShowsTheNextRule_data()
{
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("first of three") << QStringList{"A", "B", "C"} << 0 << "B";
    QTest::newRow("middle of three") << QStringList{"A", "B", "C"} << 1 << "C";
    // There is no rule after the last one, so the one before it is shown.
    QTest::newRow("last of three") << QStringList{"A", "B", "C"} << 2 << "B";
    // With no rule left the form has no Name row, for which shown() gives an empty string.
    QTest::newRow("the only rule") << QStringList{"A"} << 0 << "";
}

void tst_UpdateXMPRulesDialog::removeShowsTheNextRule()
{
    QFETCH(QStringList, rules);
    QFETCH(int, current);
    QFETCH(QString, shownAfter);
    UpdateXMPRulesDialog dialog(namedRules(rules), nullptr, nullptr);
    rulesList(&dialog)->setCurrentRow(current);
    // takeAt() gives the name to look for and at the same time leaves in the list the rows
    // expected after the removal, in their order.
    const QString removed = rules.takeAt(current);
    click(&dialog, "removeButton");
    QCOMPARE(itemTexts(&dialog), rules);
    QCOMPARE(shown(&dialog, QStringLiteral("Name")), shownAfter);
    QVERIFY(!rulesOf(dialog.rulesXml()).contains(removed));
    // Together with the check before, this shows that one rule went and no other was lost with it.
    QCOMPARE(rulesOf(dialog.rulesXml()).size(), rules.size());
}

void tst_UpdateXMPRulesDialog::unreadableSetBecomesEmpty()
{
    // The text breaks off inside a tag, so it cannot be parsed as XML.
    UpdateXMPRulesDialog dialog(QStringLiteral("<ValueDescription Type=\"updatexmprules\"><A"), nullptr, nullptr);
    QCOMPARE(itemTexts(&dialog), QStringList());
    // The dialog gives the text of an empty set and does not hand the unreadable text back.
    QCOMPARE(dialog.rulesXml(), UpdateXMPRules().toXmlString());
    click(&dialog, "addButton");
    QCOMPARE(rulesOf(dialog.rulesXml()).keys(), QStringList{"Update Rule 1"});
}

// The split the user dragged is kept; one the list's names made is made again from the names.
void tst_UpdateXMPRulesDialog::splitterStateIsKept()
{
    // Declared outside the block because it is compared with the settings after the first dialog
    // is gone.
    QByteArray kept;
    {
        UpdateXMPRulesDialog dialog(namedRules({"Title"}), nullptr, nullptr);
        dialog.resize(600, 300);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Leaves time for a delayed fitting of the split to finish, so that the width read next is
        // the settled one and the drag is what changes it.
        QTest::qWait(50);
        auto* splitter = dialog.findChild<QSplitter*>();
        const int before = splitter->sizes().value(0);
        // The handle is dragged because a split set with setSizes() would emit no splitterMoved()
        // signal.
        EditorDialogTesting::dragSplitterHandle(splitter, 120);
        QVERIFY(splitter->sizes().value(0) > before);
        kept = splitter->saveState();
    }
    QCOMPARE(m_host->settings().value(kSplitterKey).toByteArray(), kept);
    QCOMPARE(m_host->settings().value(kSplitterKey + QStringLiteral("_SetByUser")).toBool(), true);
    {
        // This dialog is never shown, so the saved split must already be restored when it is
        // built.
        UpdateXMPRulesDialog again(namedRules({"Title"}), nullptr, nullptr);
        QCOMPARE(again.findChild<QSplitter*>()->saveState(), kept);
    }
    // Restoring the split and closing without a drag must not turn the user's split into a fitted
    // one.
    QCOMPARE(m_host->settings().value(kSplitterKey + QStringLiteral("_SetByUser")).toBool(), true);
    // A split the fitting left, as every one saved before the user's was told apart.
    m_host->setValue(kSplitterKey + QStringLiteral("_SetByUser"), false);
    // The wide split is still stored, but with the flag false it has to be passed over, and the
    // left side made narrow again to suit "Title".
    UpdateXMPRulesDialog fittedAgain(namedRules({"Title"}), nullptr, nullptr);
    fittedAgain.resize(600, 300);
    fittedAgain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fittedAgain));
    QTest::qWait(50);
    auto* splitter = fittedAgain.findChild<QSplitter*>();
    QVERIFY(splitter->sizes().value(0) < 150);
}

void tst_UpdateXMPRulesDialog::libraryItemsComeFromTheOwner()
{
    DispatchTesting::TestOwner owner;
    owner.items = QStringList{"en", "de"};
    UpdateXMPRulesDialog dialog(QString(), &owner, nullptr);
    QCOMPARE(dialog.libraryItems(QStringLiteral("UpdateXMPRules"), QStringLiteral("GenericLang"),
                                 QStringLiteral("Lib")),
             owner.items);
    // The request names the owner, not the "UpdateXMPRules" the dialog was asked with.
    QCOMPARE(owner.libraryRequests, QStringList{"TestOwner|GenericLang|Lib"});
    // To the editors in its form the dialog is itself the property parent, with a name and a
    // widget of its own.
    QCOMPARE(dialog.parentName(), QStringLiteral("UpdateXMPRules"));
    QCOMPARE(dialog.parentWidget(), &dialog);

    // Without an owner there is nobody to ask, and the list is simply empty.
    UpdateXMPRulesDialog withoutOwner(QString(), nullptr, nullptr);
    QCOMPARE(withoutOwner.libraryItems(QStringLiteral("UpdateXMPRules"), QStringLiteral("GenericLang"), QString()),
             QStringList());
}

void tst_UpdateXMPRulesDialog::dispatchOpensTheDialog_data()
{
    // How the new value is entered: typed into the row, or through the editor of this key. The
    // same word is expected afterwards as the rule's Subtype.
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("accept");
    QTest::newRow("typed in place") << "inline" << true;
    QTest::newRow("text with variables") << "sltextwithvar" << true;
    QTest::newRow("cancelled keeps the value") << "inline" << false;
}

void tst_UpdateXMPRulesDialog::dispatchOpensTheDialog()
{
    QFETCH(QString, editor);
    QFETCH(bool, accept);
    GuiLib::registerPropertyEditorDialogs();
    const QString value = namedRules({"Rule A", "Rule B"});
    // The answer the fake host gives when the row opens the variables editor; the rows that type
    // in place do not use it.
    m_host->editors().answer(QStringLiteral("[Job.Name]"));
    DispatchTesting::TestOwner owner;
    ModalDialogDriver driver;
    // Set up before the dispatch is called, because that call does not return while the dialog is
    // open. A QVERIFY failing in here leaves only this function, so the driver is checked once
    // more afterwards.
    driver.onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<UpdateXMPRulesDialog*>(modal);
        QVERIFY(dialog);
        // Asked only to leave a trace with the owner, which proves that the dispatch passed the
        // owner on to the dialog.
        dialog->libraryItems(QStringLiteral("UpdateXMPRules"), QStringLiteral("SpecificLang"), QString());
        // Adding makes the new rule current, so the first row is selected again before Remove.
        // That takes away "Rule A" and shows "Rule B", which is why the new value ends up in "Rule
        // B".
        click(modal, "addButton");
        rulesList(modal)->setCurrentRow(0);
        click(modal, "removeButton");
        if (editor == QLatin1String("inline"))
            QVERIFY(MetadataFormTesting::type(form(modal), QStringLiteral("New value"), QStringLiteral("hello")));
        else
            QVERIFY(MetadataFormTesting::runEditor(form(modal), QStringLiteral("New value"), editor));
        click(modal, accept ? "okButton" : "cancelButton");
    });
    bool cancelled = false;
    const QString answer = editRulesThroughTheDispatch(value, &cancelled, &owner);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(owner.libraryRequests, QStringList{"TestOwner|SpecificLang|"});
    QCOMPARE(cancelled, !accept);
    if (!accept) {
        // The rules were changed before Cancel, yet the caller gets its own text back unchanged.
        QCOMPARE(answer, value);
        return;
    }
    const QMap<QString, Properties> rules = rulesOf(answer);
    QCOMPARE(rules.keys(), (QStringList{"Rule B", "Update Rule 1"}));
    const Properties edited = rules.value(QStringLiteral("Rule B"));
    QCOMPARE(edited.value(QStringLiteral("Subtype")), editor);
    QCOMPARE(edited.value(QStringLiteral("=value")),
             editor == QLatin1String("inline") ? QStringLiteral("hello") : QStringLiteral("[Job.Name]"));
}

// A user edits an XMP rules property: adds two rules, gives one the type "Localized text" with
// languages, renames the other, and gets them back after OK.
void tst_UpdateXMPRulesDialog::userEditsTheRules()
{
    using MetadataFormTesting::choose;
    using MetadataFormTesting::type;
    GuiLib::registerPropertyEditorDialogs();
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* modal) {
        click(modal, "addButton");
        // The type comes first, since the two language rows are shown only for "Localized text".
        QVERIFY(choose(form(modal), QStringLiteral("Value type"), QStringLiteral("Localized text")));
        QVERIFY(type(form(modal), QStringLiteral("Generic language"), QStringLiteral("fr")));
        QVERIFY(type(form(modal), QStringLiteral("Specific language"), QStringLiteral("fr-BE")));
        QVERIFY(type(form(modal), QStringLiteral("New value"), QStringLiteral("Bonjour")));
        // Adding a second rule also submits the first one, including the value typed just before.
        // The form then belongs to the new rule, which is renamed from its given name.
        click(modal, "addButton");
        QVERIFY(type(form(modal), QStringLiteral("Name"), QStringLiteral("Copyright")));
        QVERIFY(type(form(modal), QStringLiteral("XMP location path"), QStringLiteral("/x:xmpmeta/dc:rights")));
        click(modal, "okButton");
    });
    bool cancelled = false;
    const QString answer = editRulesThroughTheDispatch(QString(), &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(!cancelled);
    const QMap<QString, Properties> rules = rulesOf(answer);
    // Sorted by name, as rulesOf() gives them; the order in the set itself is checked when the
    // dialog is opened again below.
    QCOMPARE(rules.keys(), (QStringList{"Copyright", "Update Rule 1"}));
    const Properties greeting = rules.value(QStringLiteral("Update Rule 1"));
    QCOMPARE(greeting.value(QStringLiteral("Type")), QStringLiteral("Localized text"));
    QCOMPARE(greeting.value(QStringLiteral("GenericLang")), QStringLiteral("fr"));
    QCOMPARE(greeting.value(QStringLiteral("SpecificLang")), QStringLiteral("fr-BE"));
    QCOMPARE(greeting.value(QStringLiteral("=value")), QStringLiteral("Bonjour"));
    QCOMPARE(rules.value(QStringLiteral("Copyright")).value(QStringLiteral("LocationPath")),
             QStringLiteral("/x:xmpmeta/dc:rights"));

    // Opened again with the answer, the list shows the rules in the order they were added, and the
    // form shows the first of them.
    driver.onNextModal([](QWidget* modal) {
        QCOMPARE(itemTexts(modal), (QStringList{"Update Rule 1", "Copyright"}));
        QCOMPARE(shown(modal, QStringLiteral("Specific language")), QStringLiteral("fr-BE"));
        click(modal, "cancelButton");
    });
    QCOMPARE(editRulesThroughTheDispatch(answer, &cancelled), answer);
    GUITEST_VERIFY_DRIVER(driver);
}

// QTEST_MAIN supplies main() with the QApplication that widgets need. The moc file is included
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_UpdateXMPRulesDialog)
#include "tst_UpdateXMPRulesDialog.moc"
