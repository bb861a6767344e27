// The generic property: validation of in-place input, assignment and its signals, dependent
// children, editor choice, the tool tip and the editor it makes.
#include "PropertyTestSupport.h"

#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/PropertyValidators.h"
#include "tests/GuiTestSupport/FakeEditorManager.h"
#include "tests/GuiTestSupport/TableTranslator.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>
#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

using TorvexSupportCommon::GenericProperty;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::PropertyCollection;

namespace {

// The tests fill this by position, so the order of the members is part of its use; a new one
// belongs at the end. Members left off the end keep the defaults here, but a {} written in a place
// gives an empty text, not the default: make({}) has the tag "Tag", while {} in the tag's place
// would have none.
struct Definition
{
    QString type = QStringLiteral("string");
    QString editors = QStringLiteral("inline");
    QString tag = QStringLiteral("Tag");
    QString value;
    QString editor = QStringLiteral("inline");
    QString pattern;
    QString toolTip;
    // Stays with the test, which has to declare it before the property so that it is destroyed
    // after it.
    IPropertyParent* owner = nullptr;
};

// Hands the definition to the factory under the fixed name "Name". The factory takes the editors
// before the type, the reverse of Definition; both are strings, so swapping them would still
// compile.
std::unique_ptr<GenericProperty> make(const Definition& d)
{
    return std::unique_ptr<GenericProperty>(TorvexSupportCommon::createGenericProperty(
        d.editors, d.type, d.value, QString(), QStringLiteral("Name"), d.tag, d.pattern, d.toolTip, d.editor, d.owner,
        false));
}

// A dependent of its parent's values (joined by ";") under a condition.
GenericProperty* dependent(const QString& tag, const QString& values,
                           const QString& condition = QStringLiteral("Equals"))
{
    // Starts with an empty value and no parent. The caller owns the property until appendChild or
    // insertChild takes it over, and has to delete one that no parent accepts.
    auto* property = new GenericProperty(QString(), tag, tag, QStringLiteral("string"), QStringLiteral("inline"),
                                         QString(), QString(), QString(), QStringLiteral("inline"), nullptr, false);
    property->setDependent(true);
    property->setDependencyValue(values);
    property->setDependencyCondition(condition);
    return property;
}

// Lists the children that the parent's present value makes active, in the order the parent shows
// them. That order can differ from the one in which they were added, and several tests check just
// that.
QStringList activeTags(const GenericProperty& parent)
{
    QStringList tags;
    for (int i = 0; i < parent.childCount(true); ++i)
        tags.append(parent.childAt(i, true)->tagName());
    return tags;
}

// The tool tip's text as a reader sees it, and the formats of its fragments.
struct ToolTip
{
    QString text;
    QStringList italic;
    QStringList bold;
};

// Lets QTextDocument lay out the HTML and walks its blocks and fragments. A fragment is a run of
// one format, so a sentence may be split over several entries; tests join the lists before
// searching them.
ToolTip readToolTip(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    ToolTip tip{document.toPlainText(), {}, {}};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.fontItalic())
                tip.italic.append(fragment.fragment().text());
            // Compared with "at least", so heavier weights than bold count as bold too.
            if (format.fontWeight() >= QFont::Bold)
                tip.bold.append(fragment.fragment().text());
        }
    }
    return tip;
}

} // namespace

// Each test builds its own properties. What the process shares, the translator and the editor
// manager, is installed inside a test and taken out again there, so the tests do not depend on
// their order.
class tst_GenericProperty : public QObject
{
    Q_OBJECT

private slots:
    void validatorsRefuseWhatDoesNotFit_data();
    void validatorsRefuseWhatDoesNotFit();
    void noValidatorWithoutInline();
    void badPatternInstallsNoValidatorAndWarnsOnce();
    void emptyTimeIsStoredEmpty();
    void assignmentSignals_data();
    void assignmentSignals();
    void editorChoiceSetsTheCurrentEditor();
    void dependentsByValue_data();
    void dependentsByValue();
    void trailingSeparatorAppendedVersusInserted();
    void dependentNamedTwiceShowsOnce();
    void showAllUnderTextWithVariables();
    void removedChildrenAreNoLongerOwned();
    void hasEditorChoice_data();
    void hasEditorChoice();
    void toolTip();
    void toolTipShowsMarkupAsText();
    void ftpFolderEditorGetsTheSiblingSettings();
    void ftpFolderBrowserFollowsTheSiblings();
    void modelDataRoundTrip();
    void hasSpecialValue_data();
    void hasSpecialValue();
    void displayTextAndElision();
};

// Rows for the choice and the limits of the validators. The type gives a default rule, certain
// tags bring their own, and a pattern takes the place of either. Limits are tested on both sides
// where it matters, such as 65535 and 65536.
void tst_GenericProperty::validatorsRefuseWhatDoesNotFit_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("accepted");

    const QString none;
    // Plain numbers run from 0 to 999999. The tags in the next rows show that this range is only
    // the default: a CorneringFactor may be -90 and a SetJobPriority -999999999.
    QTest::newRow("number -1") << "number" << "Copies" << none << "-1" << false;
    QTest::newRow("number 1000000") << "number" << "Copies" << none << "1000000" << false;
    QTest::newRow("number 999999") << "number" << "Copies" << none << "999999" << true;
    QTest::newRow("number 0") << "number" << "Copies" << none << "0" << true;
    QTest::newRow("cornering -90") << "number" << "CorneringFactor" << none << "-90" << true;
    QTest::newRow("cornering 91") << "number" << "CorneringFactor" << none << "91" << false;
    QTest::newRow("priority -999999999") << "number" << "SetJobPriority" << none << "-999999999" << true;
    QTest::newRow("priority 1000000000") << "number" << "SetJobPriority" << none << "1000000000" << false;
    // Intervals the client waits: 0 would be no refresh at all and no processed job shown.
    QTest::newRow("refresh interval 0") << "number" << "TorvexServer/RefreshInterval" << none << "0" << false;
    QTest::newRow("refresh interval 1") << "number" << "TorvexServer/RefreshInterval" << none << "1" << true;
    QTest::newRow("information period 0") << "number" << "TorvexServer/InformationPeriod" << none << "0" << false;
    QTest::newRow("information period 999999")
        << "number" << "TorvexServer/InformationPeriod" << none << "999999" << true;
    const QString port = QStringLiteral("InternalCommunication/PortForListeningToSarvolt");
    // The tag decides here, not the type: this port is declared as a string and is still held to a
    // range. The other port is a number, and 65536 would pass the plain number rule; only the rule
    // of its tag refuses it.
    QTest::newRow("port 0") << "string" << port << none << "0" << false;
    QTest::newRow("port 65535") << "string" << port << none << "65535" << true;
    QTest::newRow("port 65536")
        << "number" << "InternalCommunication/PortForListeningToSandrel" << none << "65536" << false;
    QTest::newRow("e-mails") << "string" << "CCAddresses" << none << "a@example.com;b.c@example.org" << true;
    QTest::newRow("e-mail without domain dot") << "string" << "MailSend/ReplyEmailAddress" << none << "a@example"
                                               << false;
    QTest::newRow("time 09:30") << "time" << "Start" << none << "09:30" << true;
    QTest::newRow("time 24:00") << "time" << "Start" << none << "24:00" << false;
    // A string by type, but its tag makes it a time. The hour needs two digits, so "7:30" is
    // refused where "07:30" would fit the form.
    QTest::newRow("time tag 7:30") << "string" << "AllowTo" << none << "7:30" << false;
    // An empty address counts as valid, so a server field can be cleared.
    QTest::newRow("url empty") << "string" << "FTPServer" << none << "" << true;
    QTest::newRow("url") << "string" << "POP3Server" << none << "pop.example.com" << true;
    QTest::newRow("url broken") << "string" << "MailSend/SMTPServerAddress" << none << "http://[::1" << false;
    // The pattern has to cover the whole input: [A-Z]{3} takes "ABC" but not "ABCD", although that
    // contains a match.
    QTest::newRow("pattern whole") << "string" << "Code" << "[A-Z]{3}" << "ABC" << true;
    QTest::newRow("pattern too long") << "string" << "Code" << "[A-Z]{3}" << "ABCD" << false;
    // "AB" could still grow into a match, which a Qt validator reports as intermediate. For an
    // assignment that is not enough, so it counts as refused.
    QTest::newRow("pattern unfinished") << "string" << "Code" << "[A-Z]{3}" << "AB" << false;
    // The pattern replaces the number rule instead of adding to it, otherwise "abc" could not pass
    // for Copies.
    QTest::newRow("pattern replaces number") << "number" << "Copies" << "[a-z]+" << "abc" << true;
    QTest::newRow("pattern case-sensitive") << "string" << "Code" << "[a-z]+" << "ABC" << false;
}

// Assigns one input to a property that holds "before" and checks value and signals together. A
// refused input leaves the old value and sends propertyChangeFailed once; an accepted one is
// stored and sends propertyChanged once. The two are exclusive in every row.
void tst_GenericProperty::validatorsRefuseWhatDoesNotFit()
{
    QFETCH(QString, type);
    QFETCH(QString, tag);
    QFETCH(QString, pattern);
    QFETCH(QString, input);
    QFETCH(bool, accepted);

    // The current editor must be "inline", since the validator is asked only then. The start value
    // is not validated: "before" is neither a number nor a time and is still held.
    auto property = make({type, QStringLiteral("inline;popup"), tag, QStringLiteral("before"),
                          QStringLiteral("inline"), pattern, {}, nullptr});
    // Each row has to end up with a validator. Without this check, an accepted row would also pass
    // if no rule had been installed.
    QVERIFY(property->validator());
    QSignalSpy changed(property.get(), &IProperty::propertyChanged);
    QSignalSpy failed(property.get(), &IProperty::propertyChangeFailed);
    property->setValue(input, false, false);
    QCOMPARE(property->valueText(), accepted ? input : QStringLiteral("before"));
    QCOMPARE(changed.size(), accepted ? 1 : 0);
    QCOMPARE(failed.size(), accepted ? 0 : 1);
}

// Type, tag and pattern would each call for a validator here, yet none is made, because "inline"
// is not among the editors.
void tst_GenericProperty::noValidatorWithoutInline()
{
    auto property = make({QStringLiteral("number"), QStringLiteral("choosefolder;description"),
                          QStringLiteral("CorneringFactor"), {}, QStringLiteral("description"),
                          QStringLiteral("[0-9]+"), {}, nullptr});
    QCOMPARE(property->validator(), nullptr);
    property->setValue(QStringLiteral("anything at all"), false, false);
    QCOMPARE(property->valueText(), QStringLiteral("anything at all"));

    // A validator only judges input while the inline editor is current.
    auto choice = make({QStringLiteral("number"), QStringLiteral("inline;description"), QStringLiteral("Copies"), {},
                        QStringLiteral("description"), {}, {}, nullptr});
    // "inline" is offered, so the validator exists, but "description" is the current editor. The
    // number rule is therefore skipped and the two-line text is stored.
    QVERIFY(choice->validator());
    choice->setValue(QStringLiteral("several\nlines"), false, false);
    QCOMPARE(choice->valueText(), QStringLiteral("several\nlines"));
}

// The pattern "([A-Z" has an unclosed group and set. It must cost the property its pattern rule
// only, with one warning when the property is made and none for later assignments.
void tst_GenericProperty::badPatternInstallsNoValidatorAndWarnsOnce()
{
    // Turns every warning that is not announced into a failure. With the one ignoreMessage below,
    // a second warning from a later setValue would fail the test, and a warning that does not come
    // fails it too.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Code.*does not compile")));
    auto text = make({QStringLiteral("string"), QStringLiteral("inline"), QStringLiteral("Code"), {},
                      QStringLiteral("inline"), QStringLiteral("([A-Z"), {}, nullptr});
    QCOMPARE(text->validator(), nullptr);
    // With no validator in place anything is stored, even the text "([", which is no valid pattern
    // itself.
    for (const QString& value : {QStringLiteral("ABC"), QStringLiteral("(["), QStringLiteral("")}) {
        text->setValue(value, false, false);
        QCOMPARE(text->valueText(), value);
    }

    // The rules before the pattern still hold.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Copies.*does not compile")));
    // "*" has nothing to repeat and does not compile. The number rule was chosen before the
    // pattern was looked at and stays in force, so "-1" is refused and "1" remains.
    auto number = make({QStringLiteral("number"), QStringLiteral("inline"), QStringLiteral("Copies"),
                        QStringLiteral("1"), QStringLiteral("inline"), QStringLiteral("*"), {}, nullptr});
    QVERIFY(qobject_cast<QIntValidator*>(number->validator()));
    number->setValue(QStringLiteral("-1"), false, false);
    QCOMPARE(number->valueText(), QStringLiteral("1"));
}

// A time with neither hours nor minutes, the bare ":", means no time and is stored as an empty
// text. It passes the validator of the tag AllowFrom, and the old time stays available as the
// previous value.
void tst_GenericProperty::emptyTimeIsStoredEmpty()
{
    auto property = make({QStringLiteral("string"), QStringLiteral("inline"), QStringLiteral("AllowFrom"),
                          QStringLiteral("08:00"), QStringLiteral("inline"), {}, {}, nullptr});
    QVERIFY(qobject_cast<TorvexSupportCommon::TimeValidator*>(property->validator()));
    property->setValue(QStringLiteral(":"), false, false);
    QCOMPARE(property->valueText(), QString());
    QCOMPARE(property->previousValue().toString(), QStringLiteral("08:00"));
}

// Rows for when an assignment announces itself. A changed value or force leads to the signal, and
// silent suppresses it in both cases, as "same value forced silent" shows. The stored value does
// not depend on either flag.
void tst_GenericProperty::assignmentSignals_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("withAttributes");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("emitted");

    QTest::newRow("same value") << "old" << false << false << false << "old" << 0;
    QTest::newRow("same value forced") << "old" << false << true << false << "old" << 1;
    QTest::newRow("new value") << "new" << false << false << false << "new" << 1;
    QTest::newRow("new value silent") << "new" << true << false << false << "new" << 0;
    QTest::newRow("same value forced silent") << "old" << true << true << false << "old" << 0;
    // An equal value still counts as a change when the property carries attributes.
    QTest::newRow("same value with attributes") << "old" << false << false << true << "old" << 1;
}

void tst_GenericProperty::assignmentSignals()
{
    QFETCH(QString, value);
    QFETCH(bool, silent);
    QFETCH(bool, force);
    QFETCH(bool, withAttributes);
    QFETCH(QString, stored);
    QFETCH(int, emitted);

    // Offers only "choosefolder", so no validator is installed and no refusal can mix into the
    // signal counts.
    auto property = make({QStringLiteral("string"), QStringLiteral("choosefolder"), QStringLiteral("Folder"),
                          QStringLiteral("old"), QStringLiteral("choosefolder"), {}, {}, nullptr});
    if (withAttributes)
        property->setAttributes({{QStringLiteral("FTPServer"), QStringLiteral("ftp.example.com")}});
    // The spy starts after the attributes are set, so that only signals of the assignment itself
    // are counted.
    QSignalSpy changed(property.get(), &IProperty::propertyChanged);
    property->setValue(value, silent, force);
    QCOMPARE(property->valueText(), stored);
    QCOMPARE(changed.size(), emitted);
}

// Made without a current editor, a property with a choice picks one itself: the first offered, or
// the one its value stands for. Without a choice it picks none.
void tst_GenericProperty::editorChoiceSetsTheCurrentEditor()
{
    // A changed editor makes even an equal value count.
    auto property = make({QStringLiteral("string"), QStringLiteral("inline;description"), QStringLiteral("Text"),
                          QStringLiteral("v"), QString(), {}, {}, nullptr});
    QCOMPARE(property->editor(), QStringLiteral("inline"));
    QCOMPARE(property->previousEditor(), QStringLiteral("inline"));
    // The editor is changed before the spy is made. The one signal counted below then comes from
    // assigning the equal value "v", because the editor is no longer the previous one.
    property->setEditor(QStringLiteral("description"));
    QSignalSpy changed(property.get(), &IProperty::propertyChanged);
    property->setValue(QStringLiteral("v"), false, false);
    QCOMPARE(changed.size(), 1);

    auto path = make({QStringLiteral("path"), QStringLiteral("inline;choosefolder;automanaged"),
                      QStringLiteral("Path"), QStringLiteral("#automanaged#"), QString(), {}, {}, nullptr});
    // The value "#automanaged#" selects the editor of that name although "inline" comes first in
    // the list.
    QCOMPARE(path->editor(), QStringLiteral("automanaged"));
    auto noChoice = make({QStringLiteral("string"), QStringLiteral("choosefolder"), QStringLiteral("Path"),
                          QStringLiteral("#automanaged#"), QString(), {}, {}, nullptr});
    // The same value, but with "choosefolder" as the only editor there is nothing to choose
    // between, so the editor stays empty.
    QCOMPARE(noChoice->editor(), QString());
}

// Rows for the conditions. The values are split at ";" and compared case-sensitively, so "A;B"
// matches "B" but not "a". "Not-equals" turns the result round and also holds for an empty parent
// value.
void tst_GenericProperty::dependentsByValue_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("parentValue");
    QTest::addColumn<bool>("active");

    QTest::newRow("listed value") << "A;B" << "Equals" << "B" << true;
    QTest::newRow("other case") << "A;B" << "Equals" << "a" << false;
    QTest::newRow("unlisted value") << "A;B" << "Equals" << "C" << false;
    QTest::newRow("not-equals other") << "A" << "Not-equals" << "X" << true;
    QTest::newRow("not-equals empty") << "A" << "Not-equals" << "" << true;
    QTest::newRow("not-equals listed") << "A" << "Not-equals" << "A" << false;
    // The parent's value is the listed one and the child is still inactive: a condition that is
    // not known shows nothing and does not fall back to "Equals".
    QTest::newRow("unknown condition") << "A" << "Greater" << "A" << false;
}

// Adds one dependent child and asks for it in each way the parent offers. An inactive child stays
// in the list and can be found by tag, but has no place among the shown ones.
void tst_GenericProperty::dependentsByValue()
{
    QFETCH(QString, values);
    QFETCH(QString, condition);
    QFETCH(QString, parentValue);
    QFETCH(bool, active);

    auto parent = make({QStringLiteral("string"), QStringLiteral("inline"), QStringLiteral("Mode"), parentValue,
                        QStringLiteral("inline"), {}, {}, nullptr});
    GenericProperty* child = dependent(QStringLiteral("Child"), values, condition);
    // The parent takes ownership here; the test must not delete the child.
    parent->appendChild(child);
    QCOMPARE(child->parentProperty(), parent.get());
    QCOMPARE(parent->childCount(false), 1);
    QCOMPARE(parent->childCount(true), active ? 1 : 0);
    QCOMPARE(parent->childAt(0, true), active ? child : nullptr);
    // The index is the one among the active children, so an inactive child gives -1 although the
    // parent holds it. A model that builds rows from it must expect that.
    QCOMPARE(parent->indexOf(child), active ? 0 : -1);
    QCOMPARE(parent->child(0), active ? child : nullptr);
    // The search by tag does not care whether the child is active, so the settings of a hidden
    // field remain reachable.
    QCOMPARE(IProperty::findProperty(parent.get(), QStringLiteral("Child")), child);
}

// "A;" splits into "A" and an empty value. appendChild keeps the empty one, so the child also
// shows while the parent is empty; insertChild drops it. The two ways of adding a child are
// therefore not interchangeable.
void tst_GenericProperty::trailingSeparatorAppendedVersusInserted()
{
    auto parent = make({});
    parent->appendChild(dependent(QStringLiteral("First"), QStringLiteral("X")));
    parent->appendChild(dependent(QStringLiteral("Appended"), QStringLiteral("A;")));
    parent->insertChild(0, dependent(QStringLiteral("Inserted"), QStringLiteral("A;")));
    // Held by the test, because the insertion below is refused. With three children the position 3
    // is past the end; the child is neither appended nor given a parent, and would leak without
    // this pointer.
    const std::unique_ptr<GenericProperty> pastTheEnd(dependent(QStringLiteral("Past the end"), QStringLiteral("A")));
    parent->insertChild(3, pastTheEnd.get());
    QCOMPARE(parent->childCount(false), 3);
    QCOMPARE(pastTheEnd->parentProperty(), nullptr);

    parent->setValue(QStringLiteral("A"), true, false);
    // "Inserted" was put at position 0 and still comes second. The active children follow the
    // order in which they were registered for the value, not their position in the full list.
    QCOMPARE(activeTags(*parent), (QStringList{"Appended", "Inserted"}));
    parent->setValue(QString(), true, false);
    QCOMPARE(activeTags(*parent), QStringList{"Appended"});
    parent->setValue(QStringLiteral("X"), true, false);
    QCOMPARE(activeTags(*parent), QStringList{"First"});
}

void tst_GenericProperty::dependentNamedTwiceShowsOnce()
{
    auto parent = make({});
    // The value is listed twice, so the child is registered for "A" twice. It must still take one
    // row, or a view would show the same property two times.
    parent->appendChild(dependent(QStringLiteral("Twice"), QStringLiteral("A;A")));
    parent->setValue(QStringLiteral("A"), true, false);
    QCOMPARE(activeTags(*parent), QStringList{"Twice"});
}

// With "sltextwithvar" as the current editor, a value such as "[Job.Name]" cannot be compared with
// the listed values. The parent then shows all its children, whatever their conditions say.
void tst_GenericProperty::showAllUnderTextWithVariables()
{
    auto parent = make({QStringLiteral("string"), QStringLiteral("inline;sltextwithvar"), QStringLiteral("Text"),
                        QString(), QStringLiteral("sltextwithvar"), {}, {}, nullptr});
    parent->appendChild(dependent(QStringLiteral("Other"), QStringLiteral("Z"), QStringLiteral("Not-equals")));
    parent->appendChild(dependent(QStringLiteral("Empty"), QString()));
    parent->appendChild(dependent(QStringLiteral("Named"), QStringLiteral("Z")));

    // While the value is empty the conditions still decide. "Empty" matches the empty value and
    // "Other" differs from "Z". Children found by an equal value come before those found by
    // "Not-equals", hence the order.
    QCOMPARE(activeTags(*parent), (QStringList{"Empty", "Other"}));
    parent->setValue(QStringLiteral("[Job.Name]"), true, false);
    // All three show, now in the order they were added.
    QCOMPARE(activeTags(*parent), (QStringList{"Other", "Empty", "Named"}));
    // The index follows the same switch: "Named" would be inactive by its condition, but has
    // position 2 in the full list while everything is shown.
    QCOMPARE(parent->indexOf(parent->childAt(2, false)), 2);

    parent->setEditor(QStringLiteral("inline"));
    // Back under "inline" the same value is compared literally: it is neither empty nor "Z", so
    // only the "Not-equals" child remains.
    QCOMPARE(activeTags(*parent), QStringList{"Other"});
}

// removeChild gives a child back to the caller, while the children that stay die with the parent.
void tst_GenericProperty::removedChildrenAreNoLongerOwned()
{
    auto parent = make({});
    GenericProperty* kept = dependent(QStringLiteral("Kept"), QStringLiteral("A"));
    // A QPointer turns null when its object is deleted, which makes the deletion by the parent
    // visible below.
    QPointer<GenericProperty> owned = dependent(QStringLiteral("Owned"), QStringLiteral("A"));
    parent->appendChild(kept);
    parent->appendChild(owned);
    parent->appendChild(owned); // listed twice, owned once
    parent->removeChild(kept);
    QCOMPARE(kept->parentProperty(), nullptr);
    parent->setValue(QStringLiteral("A"), true, false);
    QCOMPARE(activeTags(*parent), QStringList{"Owned"});

    // Destroys the parent while "Owned" is listed twice; deleting it once per entry would be a
    // double delete.
    parent.reset();
    QVERIFY(owned.isNull());
    // The removed child is still alive after its former parent is gone, and from here on the test
    // owns it.
    std::unique_ptr<GenericProperty> stillHere(kept);
    QCOMPARE(stillHere->tagName(), QStringLiteral("Kept"));
}

// Rows for what counts as a choice between editors. Two keys are not enough: "popup" and "hidden"
// add nothing beside "inline", and "description" with "xpathexp" is none either. "scriptexp"
// beside a folder editor is one.
void tst_GenericProperty::hasEditorChoice_data()
{
    QTest::addColumn<QString>("editors");
    QTest::addColumn<bool>("choice");

    QTest::newRow("inline and popup") << "inline;popup" << false;
    QTest::newRow("inline and hidden") << "hidden;inline" << false;
    QTest::newRow("inline and description") << "inline;description" << true;
    QTest::newRow("description and xpathexp") << "description;xpathexp" << false;
    QTest::newRow("script and folder") << "choosefolder;scriptexp" << true;
    QTest::newRow("text with variables") << "sltextwithvar;jobname" << true;
    QTest::newRow("multi-line text is no inline value") << "mltextwithvar;jobname" << false;
    QTest::newRow("inline alone") << "inline" << false;
}

// The current editor is "inline" in every row, even where it is not offered, so the differences
// between the rows come from the list of editors alone.
void tst_GenericProperty::hasEditorChoice()
{
    QFETCH(QString, editors);
    QFETCH(bool, choice);

    auto property = make({QStringLiteral("string"), editors, QStringLiteral("Tag"), {}, QStringLiteral("inline"), {},
                          {}, nullptr});
    QCOMPARE(property->hasEditorChoice(), choice);
}

// The tool tip is built of up to three parts with a blank line between: the translated text, the
// value in italics and the owner's objection in bold.
void tst_GenericProperty::toolTip()
{
    PropertyTest::TestOwner owner;
    owner.rejectWith(QStringLiteral("The folder does not exist"));
    auto empty = make({QStringLiteral("string"), QStringLiteral("inline"), QStringLiteral("Tag"),
                       QStringLiteral("v"), QStringLiteral("inline"), {}, QString(), &owner});
    // Without a text of its own the property has no tool tip at all, even though it has a value
    // and its owner objects to it.
    QCOMPARE(empty->toolTip(), QString());

    GuiTest::TableTranslator translator;
    translator.add(QStringLiteral("PropertyTooltip"), QStringLiteral("Colour mode"), QStringLiteral("Farbmodus"));
    translator.add(QStringLiteral("PropertyEnums"), QStringLiteral("Grey"), QStringLiteral("Grau"));
    QCoreApplication::installTranslator(&translator);
    auto choice = make({QStringLiteral("enum:Colour;Grey"), QStringLiteral("inline"), QStringLiteral("Mode"),
                        QStringLiteral("Grey"), QStringLiteral("inline"), {}, QStringLiteral("Colour mode"), &owner});
    // Asked for while the translator is installed, because the texts are translated when the tool
    // tip is built. The text is looked up in PropertyTooltip and the enum value in PropertyEnums,
    // so both contexts need an entry.
    const ToolTip tip = readToolTip(choice->toolTip());
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(tip.text, QStringLiteral("Farbmodus\n\nGrau\n\nWARNING: The folder does not exist"));
    QVERIFY2(tip.italic.join(QString()).contains(QStringLiteral("Grau")), qPrintable(tip.italic.join('|')));
    QVERIFY2(tip.bold.join(QString()).contains(QStringLiteral("WARNING: The folder does not exist")),
             qPrintable(tip.bold.join('|')));
    QVERIFY(!tip.bold.join(QString()).contains(QStringLiteral("Farbmodus")));

    // A library preset names the owner's auxiliary text; a password shows masked.
    PropertyTest::TestOwner library;
    library.setAuxiliaryText(QStringLiteral("shared"));
    auto preset = make({QStringLiteral("string"), QStringLiteral("askplugin"), QStringLiteral("AdobePDFPreset"),
                        QStringLiteral("Press"), QStringLiteral("askplugin"), {}, QStringLiteral("Preset"), &library});
    // The owner's auxiliary text follows the value in brackets, here "Press (shared)".
    QCOMPARE(readToolTip(preset->toolTip()).text, QStringLiteral("Preset\n\nPress (shared)"));
    auto password = make({QStringLiteral("password"), QStringLiteral("inline"), QStringLiteral("Secret"),
                          QStringLiteral("abc"), QStringLiteral("inline"), {}, QStringLiteral("Password"), nullptr});
    // The value "abc" shows as "***". This property has no owner, so the tool tip must also work
    // without one.
    QCOMPARE(readToolTip(password->toolTip()).text, QStringLiteral("Password\n\n***"));
}

// The tool tip is rich text, while both the description and the value come from data. Both have to
// be escaped, or tags in them would format the tool tip and an image tag would make it load a
// file.
void tst_GenericProperty::toolTipShowsMarkupAsText()
{
    auto property = make({QStringLiteral("string"), QStringLiteral("inline"), QStringLiteral("Tag"),
                          QStringLiteral("<i>value</i> & more"), QStringLiteral("inline"), {},
                          QStringLiteral("<b>x</b><img src=\"file:///etc/passwd\">"), nullptr});
    const ToolTip tip = readToolTip(property->toolTip());
    QCOMPARE(tip.text, QStringLiteral("<b>x</b><img src=\"file:///etc/passwd\">\n\n<i>value</i> & more"));
    // An "x" in bold would mean that the <b> was taken as a tag instead of being shown.
    QVERIFY(!tip.bold.join(QString()).contains(QStringLiteral("x")));
}

// The editor of an FTPDirectory gets the values of the FTP settings beside it, found through the
// common collection. "Subject" is a sibling too but no such setting, and the folder's own value
// goes to the editor as its value, not into the map.
void tst_GenericProperty::ftpFolderEditorGetsTheSiblingSettings()
{
    PropertyCollection settings(QStringLiteral("FTP"));
    // The collection takes each property over; the returned pointer is only for use in the test
    // and is valid as long as the collection.
    auto add = [&](const QString& tag, const QString& value) {
        auto* property = new GenericProperty(value, tag, tag, QStringLiteral("string"), QStringLiteral("inline"),
                                             QString(), QString(), QString(), QStringLiteral("inline"), nullptr, false);
        settings.appendChild(property);
        return property;
    };
    add(QStringLiteral("FTPServer"), QStringLiteral("ftp.example.com"));
    add(QStringLiteral("Subject"), QStringLiteral("not a setting"));
    add(QStringLiteral("FTPPort"), QStringLiteral("21"));
    GenericProperty* folder = add(QStringLiteral("FTPDirectory"), QStringLiteral("/in"));
    GenericProperty* other = add(QStringLiteral("Folder"), QStringLiteral("/out"));

    QWidget parent;
    auto* editor = qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(
        folder->createEditor(&parent, nullptr, nullptr));
    QVERIFY(editor);
    const QMap<QString, QString> expected = {{"FTPServer", "ftp.example.com"}, {"FTPPort", "21"}};
    QCOMPARE(editor->dataMap(), expected);
    QCOMPARE(editor->value(), QStringLiteral("/in"));
    QCOMPARE(folder->editorText(editor), QStringLiteral("/in"));

    auto* otherEditor = qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(
        other->createEditor(&parent, nullptr, nullptr));
    // "Folder" has the same siblings, but its tag does not ask for them, so its editor gets no
    // settings.
    QVERIFY(otherEditor->dataMap().isEmpty());
}

// The remote folder's browser opens on the siblings' values as they are when it opens (not as they
// were when the field was made), and what it is told with OK goes back into them, so the form shows
// the settings the folder was chosen with; Cancel and a read-only sibling change nothing. The browser
// is told which siblings are read-only, so that it shows them so.
void tst_GenericProperty::ftpFolderBrowserFollowsTheSiblings()
{
    auto* editors = new GuiTest::FakeEditorManager;
    TorvexSupportUI::IEditorManager::setInstance(editors);
    // A failed check returns early, so the manager is uninstalled by a guard and not by a last
    // line. Being declared before the collection and the parent widget, the guard runs after both
    // are destroyed, so they never outlive the installed manager.
    const auto uninstall = qScopeGuard([] { TorvexSupportUI::IEditorManager::setInstance(nullptr); });
    PropertyCollection settings(QStringLiteral("FTP"));
    // Inside the lambda the parameter "editors" hides the editor manager of the same name. The
    // current editor is passed empty, and read-only is the last argument of the property.
    auto add = [&](const QString& tag, const QString& value, const QString& type, const QString& editors,
                   bool readOnly = false) {
        auto* property = new GenericProperty(value, tag, tag, type, editors, QString(), QString(), QString(),
                                             QString(), nullptr, readOnly);
        settings.appendChild(property);
        return property;
    };
    // Read-only, to show that an answer from the browser cannot change it.
    GenericProperty* server = add(QStringLiteral("FTPServer"), QStringLiteral("ftp.example.com"),
                                  QStringLiteral("string"), QStringLiteral("inline"), true);
    GenericProperty* port = add(QStringLiteral("FTPPort"), QStringLiteral("21"), QStringLiteral("number"),
                                QStringLiteral("inline"));
    GenericProperty* password = add(QStringLiteral("FTPPassword"), QStringLiteral("old"), QStringLiteral("password"),
                                    QStringLiteral("inline"));
    GenericProperty* folder = add(QStringLiteral("FTPDirectory"), QStringLiteral("/in"), QStringLiteral("string"),
                                  QStringLiteral("choosedir"));
    QWidget parent;
    auto* editor = qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(folder->createEditor(&parent, nullptr, nullptr));
    QVERIFY(editor);
    auto* browse = editor->findChild<QToolButton*>();
    QVERIFY(browse);

    // Typed into the form after the field was made.
    port->setValue(QStringLiteral("2121"), false, false);
    password->setValue(QStringLiteral("typed"), false, false);
    // The answer must be set before the click, since the browser call is over when click()
    // returns. It tries to change the read-only server as well.
    editors->answer(QStringLiteral("/in/Proofs"), {{"FTPServer", "other.example.com"}, {"FTPPort", "2122"},
                                                   {"FTPPassword", "from browser"}});
    browse->click();
    QCOMPARE(editors->calls().size(), 1);
    // What the browser is opened with: the present values of the siblings, plus the key
    // FTPReadOnly that names the read-only one.
    const QMap<QString, QString> opened = {{"FTPServer", "ftp.example.com"}, {"FTPPort", "2121"}, {"FTPPassword", "typed"},
                                           {"FTPReadOnly", "FTPServer"}};
    // Compared with the map as it was at the call, because the answer changes the settings
    // afterwards.
    QCOMPARE(editors->calls().at(0).dataMapAtCall, opened);
    QCOMPARE(editor->value(), QStringLiteral("/in/Proofs"));
    QCOMPARE(port->valueText(), QStringLiteral("2122"));
    QCOMPARE(password->valueText(), QStringLiteral("from browser"));
    // The answer held "other.example.com" for the server, but the sibling is read-only and keeps
    // its value, while port and password took theirs.
    QCOMPARE(server->valueText(), QStringLiteral("ftp.example.com"));

    // The next browse opens on them; a cancelled one leaves them.
    editors->cancel();
    browse->click();
    QCOMPARE(editors->calls().size(), 2);
    const QMap<QString, QString> reopened = {{"FTPServer", "ftp.example.com"}, {"FTPPort", "2122"},
                                             {"FTPPassword", "from browser"}, {"FTPReadOnly", "FTPServer"}};
    // The second call opens with 2122 and the password from the first answer. This shows that the
    // values are fetched again for each click and come from the siblings.
    QCOMPARE(editors->calls().at(1).dataMapAtCall, reopened);
    QCOMPARE(port->valueText(), QStringLiteral("2122"));
    QCOMPARE(password->valueText(), QStringLiteral("from browser"));
}

// The two directions between property and editor: setModelData takes the editor's value into the
// property as a normal assignment with one signal, and setEditorData puts the property's value
// into the editor.
void tst_GenericProperty::modelDataRoundTrip()
{
    auto property = make({QStringLiteral("string"), QStringLiteral("inline"), QStringLiteral("Tag"),
                          QStringLiteral("before"), QStringLiteral("inline"), {}, {}, nullptr});
    QWidget parent;
    QWidget* editorWidget = property->createEditor(&parent, nullptr, nullptr, false);
    auto* editor = qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(editorWidget);
    // Set from outside, as if entered, together with the key of the editor it belongs to. The
    // property does not know the value until setModelData.
    editor->setValue(QStringLiteral("after"), QStringLiteral("inline"));
    QSignalSpy changed(property.get(), &IProperty::propertyChanged);
    property->setModelData(editor);
    QCOMPARE(property->valueText(), QStringLiteral("after"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(property->editorText(&parent), QString()); // not an editor

    // Changes only the property; the editor keeps "after" until it is given the data below.
    property->setValue(QStringLiteral("again"), true, false);
    property->setEditorData(editor);
    QCOMPARE(editor->value(), QStringLiteral("again"));
}

// Rows for values that are not plain text to be shown as they are. Mostly the editor decides: a
// key offered beside "inline" makes the value special only while it is the current one.
void tst_GenericProperty::hasSpecialValue_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("special");

    // Only blanks, which would look like an empty field, so it counts as special; the blank inside
    // "a b" does not.
    QTest::newRow("blank text") << "string" << "inline" << "inline" << "  " << true;
    QTest::newRow("plain text") << "string" << "inline" << "inline" << "a b" << false;
    // The type is the same in both rows; "patterns" makes the value special and "allfiles" does
    // not.
    QTest::newRow("file filter pattern") << "filefilter" << "allfiles;patterns" << "patterns" << "<xml/>" << true;
    QTest::newRow("file filter fixed") << "filefilter" << "allfiles;patterns" << "allfiles" << "All Files" << false;
    QTest::newRow("passwords") << "stringlist" << "passwdef" << "passwdef" << "<xml/>" << true;
    // A value that reads "Passwords defined" is special whatever its type, and beside inline only
    // while it is the current editor, as every other key offered so.
    QTest::newRow("passwords of a text") << "string" << "passwdef" << "passwdef" << "<xml/>" << true;
    QTest::newRow("passwords chosen beside inline") << "string" << "inline;passwdef" << "passwdef" << "x" << true;
    QTest::newRow("inline beside passwords") << "string" << "inline;passwdef" << "inline" << "x" << false;
    // Keys are matched whole: the e-mail info map is its own key, not "einfoedit" inside it.
    QTest::newRow("e-mail info map chosen") << "string" << "inline;mapeinfoedit" << "mapeinfoedit" << "x" << true;
    QTest::newRow("script metadata fields") << "string" << "codewrightmetadatafieldsedit"
                                            << "codewrightmetadatafieldsedit" << "x" << true;
    QTest::newRow("condition") << "bool" << "inline;conditionwithvar" << "conditionwithvar" << "x" << true;
    QTest::newRow("script chosen") << "string" << "inline;scriptexp" << "scriptexp" << "x" << true;
    QTest::newRow("script not chosen") << "string" << "inline;scriptexp" << "inline" << "x" << false;
    // As the only editor the accounts key is enough by itself, but only while there is a value;
    // the next row has none.
    QTest::newRow("accounts alone") << "string" << "accountsdef" << "accountsdef" << "x" << true;
    QTest::newRow("accounts empty") << "string" << "accountsdef" << "accountsdef" << "" << false;
    // With several special keys offered, the first in the vocabulary's order decides.
    QTest::newRow("libraries before a script") << "string" << "inline;scriptexp;askplugin2" << "askplugin2" << "x"
                                               << true;
    QTest::newRow("condition before a script") << "string" << "inline;scriptexp;conditionwithvar"
                                               << "conditionwithvar" << "x" << true;
}

// The value is passed at construction and no signal or assignment is involved, so the result
// depends only on type, editors, current editor and value.
void tst_GenericProperty::hasSpecialValue()
{
    QFETCH(QString, type);
    QFETCH(QString, editors);
    QFETCH(QString, editor);
    QFETCH(QString, value);
    QFETCH(bool, special);

    auto property = make({type, editors, QStringLiteral("Tag"), value, editor, {}, {}, nullptr});
    QCOMPARE(property->hasSpecialValue(), special);
}

// A path is shown in another form than it is stored, and is shortened in the middle so that its
// start and its last folder stay readable. Plain text is shown as it is and cut at the right.
void tst_GenericProperty::displayTextAndElision()
{
    auto path = make({QStringLiteral("path"), QStringLiteral("choosefolder"), QStringLiteral("Folder"),
                      QStringLiteral("C:/jobs/in"), QStringLiteral("choosefolder"), {}, {}, nullptr});
    QVERIFY(path->usesDisplayText());
    // Shown with this platform's separators, stored as given.
    QCOMPARE(path->displayText(), QDir::toNativeSeparators(QStringLiteral("C:/jobs/in")));
    QCOMPARE(path->elideMode(), Qt::ElideMiddle);
    QCOMPARE(path->valueDetailText(), QDir::toNativeSeparators(QStringLiteral("C:/jobs/in")));
    // Storage keeps the "/" even after the display texts were asked for. Code that saves or
    // compares a path has to use valueText(), not displayText().
    QCOMPARE(path->valueText(), QStringLiteral("C:/jobs/in"));

    auto text = make({QStringLiteral("string"), QStringLiteral("inline"), QStringLiteral("Tag"), QStringLiteral("t"),
                      QStringLiteral("inline"), {}, {}, nullptr});
    QVERIFY(!text->usesDisplayText());
    QCOMPARE(text->elideMode(), Qt::ElideRight);
    QVERIFY(text->isEditable());
    text->setEditable(false);
    QVERIFY(!text->isEditable());

    auto date = make({QStringLiteral("date"), QStringLiteral("inline"), QStringLiteral("Due"), QStringLiteral("x"),
                      QStringLiteral("inline"), {}, {}, nullptr});
    // The type decides this, not the value: "x" is no date and the property still uses a display
    // text.
    QVERIFY(date->usesDisplayText());
    QVERIFY(!date->isBool() && !date->isEnum());
    auto library = make({QStringLiteral("bool"), QStringLiteral("askplugin2"), QStringLiteral("Lists"), {},
                         QStringLiteral("askplugin2"), {}, {}, nullptr});
    // The type alone makes it a bool, even when its only editor is "askplugin2".
    QVERIFY(library->isBool());
}

// Needs the full application with widgets, since several tests create editors and one clicks a
// button.
QTEST_MAIN(tst_GenericProperty)
#include "tst_GenericProperty.moc"
