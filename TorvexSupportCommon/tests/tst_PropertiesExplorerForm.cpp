// The properties form: its rows in tree order, dependent rows that follow their master's value,
// read-only and Boolean rows, plain-text labels, validity of the shown values and the signal of
// typing.
#include "PropertyTestSupport.h"

#include "TorvexSupportCommon/Explorer/PropertiesExplorerForm.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TorvexSupportCommon::GenericProperty;
using TorvexSupportCommon::GenericPropertyEditor;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::PropertiesExplorerForm;
using TorvexSupportCommon::PropertyCollection;

namespace {

// The tag is passed twice, as the property's name and as its display name, so a row's label reads
// the same as the tag and rowOf can look it up by that. The result is a bare pointer: the caller
// either appends it to a parent or holds it itself, as isValueValid does for the properties it
// shows nowhere.
GenericProperty* make(const QString& tag, const QString& type = QStringLiteral("string"),
                      const QString& value = QString(), IPropertyParent* owner = nullptr, bool readOnly = false,
                      const QString& pattern = QString())
{
    return new GenericProperty(value, tag, tag, type, QStringLiteral("inline"), pattern, QString(),
                               QStringLiteral("Tip of ") + tag, QStringLiteral("inline"), owner, readOnly);
}

// A dependent becomes a child of its master in the tree, not a sibling. It can therefore be a
// master in turn, as Server is for Port in ModeSet.
GenericProperty* dependent(GenericProperty* master, const QString& tag, const QString& values)
{
    GenericProperty* property = make(tag);
    property->setDependent(true);
    property->setDependencyValue(values);
    master->appendChild(property);
    return property;
}

// The cast gives null for any other kind of layout, and the helpers below use the result
// unchecked, so the form's own layout has to stay a QFormLayout.
QFormLayout* layoutOf(PropertiesExplorerForm& form)
{
    return qobject_cast<QFormLayout*>(form.layout());
}

// The label texts of the rows, top to bottom.
QStringList rowLabels(PropertiesExplorerForm& form)
{
    QStringList labels;
    QFormLayout* layout = layoutOf(form);
    // Hidden rows stay in the layout and are counted, so the list holds the labels of dependents
    // whether or not they are shown.
    for (int row = 0; row < layout->rowCount(); ++row) {
        auto* label = qobject_cast<QLabel*>(layout->itemAt(row, QFormLayout::LabelRole)->widget());
        labels.append(label->text());
    }
    return labels;
}

// The row of the property whose label reads name.
struct Row
{
    // Both pointers are borrowed from the form and are dead once clearProperties replaces the
    // rows. Both are null when no label matched.
    QLabel* label = nullptr;
    QWidget* editor = nullptr;
};

// Gives the first row whose label text equals the name exactly, or an empty Row when there is
// none.
Row rowOf(PropertiesExplorerForm& form, const QString& name)
{
    QFormLayout* layout = layoutOf(form);
    for (int row = 0; row < layout->rowCount(); ++row) {
        auto* label = qobject_cast<QLabel*>(layout->itemAt(row, QFormLayout::LabelRole)->widget());
        if (label->text() == name)
            return {label, layout->itemAt(row, QFormLayout::FieldRole)->widget()};
    }
    return {};
}

// Asks isHidden rather than isVisible, because most tests never show the form: the children of an
// unshown window are not visible, but they count as hidden only when they were hidden themselves.
bool rowShown(PropertiesExplorerForm& form, const QString& name)
{
    const Row row = rowOf(form, name);
    return !row.label->isHidden() && !row.editor->isHidden();
}

// Not the opposite of rowShown. With the label hidden and the editor still shown both functions
// return false, so a row that is only half switched fails either check.
bool rowHidden(PropertiesExplorerForm& form, const QString& name)
{
    const Row row = rowOf(form, name);
    return row.label->isHidden() && row.editor->isHidden();
}

// Picks the choice with the key in a row's drop-down list, as a user does.
void choose(const Row& row, const QString& key)
{
    auto* list = row.editor->findChild<QComboBox*>();
    // A failed QVERIFY leaves only this helper. The test is then marked as failed, but the calling
    // test function runs on.
    QVERIFY(list);
    const int index = list->findData(key);
    // Refuses a missing key (-1) and also index 0. The tests pick "Local" this way, the first
    // choice of the enum, so the list has to hold an entry ahead of the choices.
    QVERIFY(index > 0);
    list->setCurrentIndex(index);
    // A combo box emits activated only when the user picks an entry, not on setCurrentIndex, so
    // the signal is sent by hand to complete the imitation.
    emit list->activated(index);
}

// A master "Mode" with a dependent "Server" shown for "Remote", which has its own dependent
// "Port" shown for "db"; then "Notes".
struct ModeSet
{
    ModeSet()
    {
        // Mode starts as "Local" while Server asks for "Remote", so a form filled from a fresh set
        // begins with Server and Port hidden.
        mode = make(QStringLiteral("Mode"), QStringLiteral("enum:Local;Remote"), QStringLiteral("Local"));
        root.appendChild(mode);
        server = dependent(mode, QStringLiteral("Server"), QStringLiteral("Remote"));
        port = dependent(server, QStringLiteral("Port"), QStringLiteral("db"));
        root.appendChild(make(QStringLiteral("Notes")));
    }

    PropertyCollection root{QStringLiteral("Set")};
    // These three point into the tree below root and are valid only as long as the set lives.
    GenericProperty* mode;
    GenericProperty* server;
    GenericProperty* port;
};

} // namespace

// Each test builds its own properties and its own form, so the tests share no state and can run in
// any order. The properties are declared before the form and so outlive it; where that is not so,
// the test empties the form before the properties go.
class tst_PropertiesExplorerForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the font is in place before any form is built and
    // measured.
    void initTestCase() { GuiTest::useFixedFont(); }

    void nullRootGivesAnEmptyForm();
    void collectionRootHasNoRowOfItsOwn();
    void rowsFollowTheTreeInPreOrder();
    void dependentRowsFollowTheMasterValue();
    void readOnlyRowIsDisabled();
    // Qt Test calls this function first and then runs the test of the same name without the suffix
    // once for each row it added.
    void booleanKeepsNaturalWidthInTheMetadataExplorer_data();
    void booleanKeepsNaturalWidthInTheMetadataExplorer();
    void rowsSitAtTheTopAtTheirNaturalHeight();
    void labelsArePlainTextWithTheToolTip();
    void toolTipFollowsTheValue();
    void isValueValid();
    void typingEmitsValueEditedAtEveryKeystroke();
    void choosingFromAListIsNoTyping();
    void clearingDeletesRowsAndLeavesThePropertiesAlone();
    void clearingWhileTypingKeepsTheEdit();
};

// Covers null on a form that was never filled and null on one that shows rows.
void tst_PropertiesExplorerForm::nullRootGivesAnEmptyForm()
{
    PropertiesExplorerForm form;
    form.clearProperties(nullptr);
    QCOMPARE(layoutOf(form)->rowCount(), 0);

    ModeSet set;
    form.clearProperties(&set.root);
    QVERIFY(layoutOf(form)->rowCount() > 0);
    // The set is declared after the form here and is destroyed first, so this call also makes sure
    // that the form shows none of its properties by then.
    form.clearProperties(nullptr);
    QCOMPARE(layoutOf(form)->rowCount(), 0);
    // An empty layout alone would not prove that the widgets are gone, since they could remain
    // children of the form. No event loop runs in between, so the deletion has to happen within
    // the call.
    QVERIFY(form.findChildren<QLabel*>().isEmpty());
    QVERIFY(form.findChildren<GenericPropertyEditor*>().isEmpty());
}

// Neither the root nor the nested Group gets a row. B, which lies one level deeper, simply follows
// A.
void tst_PropertiesExplorerForm::collectionRootHasNoRowOfItsOwn()
{
    PropertyCollection root(QStringLiteral("Root"));
    root.appendChild(make(QStringLiteral("A")));
    auto* group = new PropertyCollection(QStringLiteral("Group"));
    group->appendChild(make(QStringLiteral("B")));
    root.appendChild(group);
    PropertiesExplorerForm form;
    form.clearProperties(&root);
    QCOMPARE(rowLabels(form), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

void tst_PropertiesExplorerForm::rowsFollowTheTreeInPreOrder()
{
    ModeSet set;
    PropertiesExplorerForm form;
    form.clearProperties(&set.root);
    QCOMPARE(rowLabels(form), (QStringList{QStringLiteral("Mode"), QStringLiteral("Server"), QStringLiteral("Port"),
                                           QStringLiteral("Notes")}));
    // A second call replaces every row.
    form.clearProperties(&set.root);
    // Four rows and not eight: the old ones go before the new ones are added. The labels are
    // counted as well, because a label taken out of the layout could still be a child of the form.
    QCOMPARE(layoutOf(form)->rowCount(), 4);
    QCOMPARE(form.findChildren<QLabel*>().size(), 4);
}

void tst_PropertiesExplorerForm::dependentRowsFollowTheMasterValue()
{
    ModeSet set;
    PropertiesExplorerForm form;
    form.clearProperties(&set.root);
    QVERIFY(rowShown(form, QStringLiteral("Mode")));
    QVERIFY(rowHidden(form, QStringLiteral("Server")));
    QVERIFY(rowHidden(form, QStringLiteral("Port")));

    choose(rowOf(form, QStringLiteral("Mode")), QStringLiteral("Remote"));
    QCOMPARE(set.mode->valueText(), QStringLiteral("Remote"));
    QVERIFY(rowShown(form, QStringLiteral("Server")));
    // Server is on show now but still empty, and Port waits for "db".
    QVERIFY(rowHidden(form, QStringLiteral("Port")));

    auto* server = rowOf(form, QStringLiteral("Server")).editor->findChild<QLineEdit*>();
    server->setFocus();
    QTest::keyClicks(server, QStringLiteral("db"));
    // Return finishes the edit. Only after it does the test expect the text in the property and
    // the Port row on show.
    QTest::keyClick(server, Qt::Key_Return);
    QCOMPARE(set.server->valueText(), QStringLiteral("db"));
    QVERIFY(rowShown(form, QStringLiteral("Port")));

    // Hiding a master hides its dependents all the way down.
    choose(rowOf(form, QStringLiteral("Mode")), QStringLiteral("Local"));
    QVERIFY(rowHidden(form, QStringLiteral("Server")));
    // Nothing here changes Server's "db", so Port's own condition is still met. It has to be
    // hidden because its master is.
    QVERIFY(rowHidden(form, QStringLiteral("Port")));
    QVERIFY(rowShown(form, QStringLiteral("Notes")));
}

void tst_PropertiesExplorerForm::readOnlyRowIsDisabled()
{
    PropertyCollection root(QStringLiteral("Root"));
    root.appendChild(make(QStringLiteral("Version"), QStringLiteral("string"), QStringLiteral("10"), nullptr, true));
    // The editable row is the counterpart: it shows that the disabling concerns the one row and
    // not the whole form.
    root.appendChild(make(QStringLiteral("Name")));
    PropertiesExplorerForm form;
    form.clearProperties(&root);
    const Row version = rowOf(form, QStringLiteral("Version"));
    QVERIFY(!version.editor->isEnabled());
    QVERIFY(!version.label->isEnabled());
    const Row name = rowOf(form, QStringLiteral("Name"));
    QVERIFY(name.editor->isEnabled());
    QVERIFY(name.label->isEnabled());
}

void tst_PropertiesExplorerForm::booleanKeepsNaturalWidthInTheMetadataExplorer_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("natural");
    // Natural width needs both the Boolean type and this context. The next two rows change only
    // the type and the last changes only the context, and each of them expects the full width.
    QTest::newRow("Boolean in the metadata explorer") << "Metadata Explorer" << "bool" << true;
    QTest::newRow("choice in the metadata explorer") << "Metadata Explorer" << "enum:a;b" << false;
    QTest::newRow("text in the metadata explorer") << "Metadata Explorer" << "string" << false;
    QTest::newRow("Boolean elsewhere") << "UserPreferences" << "bool" << false;
}

void tst_PropertiesExplorerForm::booleanKeepsNaturalWidthInTheMetadataExplorer()
{
    QFETCH(QString, context);
    QFETCH(QString, type);
    QFETCH(bool, natural);
    PropertyTest::TestOwner owner(context);
    PropertyCollection root(QStringLiteral("Root"));
    root.appendChild(make(QStringLiteral("Field"), type, QString(), &owner));
    // This row has no owner, hence no context, and serves as the measure of a field that fills its
    // column.
    root.appendChild(make(QStringLiteral("Wide")));
    PropertiesExplorerForm form;
    form.clearProperties(&root);
    form.resize(600, 200);
    form.show();
    // The layout gives the widgets their final geometry only when the form is shown, so widths
    // read before this would mean nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* editor = rowOf(form, QStringLiteral("Field")).editor;
    // Fixed holds the editor at its size hint, while Expanding lets it take the whole field
    // column.
    QCOMPARE(editor->sizePolicy().horizontalPolicy(), natural ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    QCOMPARE(editor->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    const int wide = rowOf(form, QStringLiteral("Wide")).editor->width();
    if (natural)
        QVERIFY(editor->width() < wide);
    else
        QCOMPARE(editor->width(), wide);
}

// The second editor's place is worked out from the first. QRect::bottom() is y + height - 1, so a
// first editor at y 0 with height 24 and a spacing of 6 puts the second at 23 + 1 + 6 = 30.
void tst_PropertiesExplorerForm::rowsSitAtTheTopAtTheirNaturalHeight()
{
    PropertyCollection root(QStringLiteral("Root"));
    root.appendChild(make(QStringLiteral("First")));
    root.appendChild(make(QStringLiteral("Second")));
    PropertiesExplorerForm form;
    form.clearProperties(&root);
    // Far taller than two rows need, so rows that shared out the spare height would be stretched
    // and fail the comparison with their size hints.
    form.resize(600, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QWidget* first = rowOf(form, QStringLiteral("First")).editor;
    const QWidget* second = rowOf(form, QStringLiteral("Second")).editor;
    QCOMPARE(first->height(), first->sizeHint().height());
    QCOMPARE(second->height(), second->sizeHint().height());
    // One under the other, however tall the form.
    QCOMPARE(second->y(), first->geometry().bottom() + 1 + layoutOf(form)->verticalSpacing());
}

void tst_PropertiesExplorerForm::labelsArePlainTextWithTheToolTip()
{
    PropertyCollection root(QStringLiteral("Root"));
    GenericProperty* field = make(QStringLiteral("Field"));
    // Changes the display name only, so the row has to be looked up by this text and no longer by
    // "Field".
    field->setLocalizedName(QStringLiteral("<b>Bold</b> &amp; <img src=x>"));
    root.appendChild(field);
    PropertiesExplorerForm form;
    form.clearProperties(&root);
    const Row row = rowOf(form, QStringLiteral("<b>Bold</b> &amp; <img src=x>"));
    QVERIFY(row.label);
    // text() returns the raw string in any format, so finding the row does not show how it is
    // drawn. Only the format tells that the markup appears as typed characters.
    QCOMPARE(row.label->textFormat(), Qt::PlainText);
    QCOMPARE(row.label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // Checked first, because the two comparisons that follow would also hold for three empty tips.
    QVERIFY(!row.label->toolTip().isEmpty());
    QCOMPARE(row.label->toolTip(), row.editor->toolTip());
    QCOMPARE(row.editor->toolTip(), field->toolTip());
    QCOMPARE(row.editor->contentsMargins(), QMargins(0, 0, 0, 5));
    // The cap on the label's height keeps a label from making its row taller than the editor
    // needs.
    QVERIFY(row.label->maximumHeight() <= row.editor->sizeHint().height());
}

void tst_PropertiesExplorerForm::toolTipFollowsTheValue()
{
    ModeSet set;
    PropertiesExplorerForm form;
    form.clearProperties(&set.root);
    // The row is fetched once and used again after the choice, so a new value has to update the
    // existing widgets and not rebuild the rows.
    const Row mode = rowOf(form, QStringLiteral("Mode"));
    QVERIFY(mode.editor->toolTip().contains(QStringLiteral("Local")));
    choose(mode, QStringLiteral("Remote"));
    QVERIFY(mode.editor->toolTip().contains(QStringLiteral("Remote")));
    QCOMPARE(mode.label->toolTip(), mode.editor->toolTip());
}

// The verdict is true for null and for a property without a validator. Otherwise a text is judged:
// for a property with a row the one its editor holds at the moment, for one without a row the
// empty text.
void tst_PropertiesExplorerForm::isValueValid()
{
    // In this context the editor takes every keystroke, so it can hold a text the pattern refuses.
    PropertyTest::TestOwner owner(QStringLiteral("Metadata Explorer"));
    // Two capitals, then two digits: "AB12" fits, while "AB1" is one digit short.
    const QString pattern = QStringLiteral("[A-Z]{2}[0-9]{2}");
    PropertyCollection root(QStringLiteral("Root"));
    GenericProperty* free = make(QStringLiteral("Free"), QStringLiteral("string"), QStringLiteral("anything"));
    GenericProperty* code = make(QStringLiteral("Code"), QStringLiteral("string"), QStringLiteral("AB1"), &owner,
                                 false, pattern);
    GenericProperty* good = make(QStringLiteral("Good"), QStringLiteral("string"), QStringLiteral("AB12"), &owner,
                                 false, pattern);
    root.appendChild(free);
    root.appendChild(code);
    root.appendChild(good);
    // Shown nowhere: judged on an empty text.
    std::unique_ptr<GenericProperty> unshownNumber(
        make(QStringLiteral("Copies"), QStringLiteral("number"), QStringLiteral("3")));
    // The star lets the pattern match an empty text, so this one is valid though it has no row.
    std::unique_ptr<GenericProperty> unshownOptional(
        make(QStringLiteral("Optional"), QStringLiteral("string"), QString(), nullptr, false, QStringLiteral("[0-9]*")));
    PropertiesExplorerForm form;
    form.clearProperties(&root);

    QVERIFY(form.isValueValid(nullptr));
    QVERIFY(!free->validator());
    QVERIFY(form.isValueValid(free));
    QVERIFY(form.isValueValid(good));
    QVERIFY(!form.isValueValid(code));
    auto* codeEdit = rowOf(form, QStringLiteral("Code")).editor->findChild<QLineEdit*>();
    codeEdit->setFocus();
    // Selects the old "AB1", so that the typing replaces it and does not add to it. No Return
    // follows, so the verdict has to follow the text as it is being typed.
    QTest::keyClick(codeEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(codeEdit, QStringLiteral("XY99"));
    QVERIFY(form.isValueValid(code));
    // Leaves "XY9", one digit short again.
    QTest::keyClick(codeEdit, Qt::Key_Backspace);
    QVERIFY(!form.isValueValid(code));
    // The property holds "3", but without a row the empty text is judged, and that is no number.
    QVERIFY(!form.isValueValid(unshownNumber.get()));
    QVERIFY(form.isValueValid(unshownOptional.get()));
}

void tst_PropertiesExplorerForm::typingEmitsValueEditedAtEveryKeystroke()
{
    ModeSet set;
    PropertiesExplorerForm form;
    form.clearProperties(&set.root);
    // Created after the form is filled, so only signals from the typing are counted.
    QSignalSpy edited(&form, &PropertiesExplorerForm::valueEdited);
    auto* notes = rowOf(form, QStringLiteral("Notes")).editor->findChild<QLineEdit*>();
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("abc"));
    QCOMPARE(edited.size(), 3);
    QTest::keyClick(notes, Qt::Key_Backspace);
    // Deleting a character counts as typing too. No Return was sent at any point, so the signal
    // does not wait for the edit to be finished.
    QCOMPARE(edited.size(), 4);
}

void tst_PropertiesExplorerForm::choosingFromAListIsNoTyping()
{
    ModeSet set;
    PropertiesExplorerForm form;
    form.clearProperties(&set.root);
    QSignalSpy edited(&form, &PropertiesExplorerForm::valueEdited);
    choose(rowOf(form, QStringLiteral("Mode")), QStringLiteral("Remote"));
    // Shows that the choice really took effect. Without this, a count of 0 could also mean that
    // nothing had been chosen.
    QCOMPARE(set.mode->valueText(), QStringLiteral("Remote"));
    QCOMPARE(edited.size(), 0);
}

void tst_PropertiesExplorerForm::clearingDeletesRowsAndLeavesThePropertiesAlone()
{
    // Held on the heap so that the test can delete the properties while the form still exists.
    auto set = std::make_unique<ModeSet>();
    PropertiesExplorerForm form;
    form.clearProperties(&set->root);
    QPointer<QWidget> editor = rowOf(form, QStringLiteral("Notes")).editor;
    QPointer<QLabel> label = rowOf(form, QStringLiteral("Notes")).label;
    form.clearProperties(nullptr);
    // A QPointer turns null when its object is deleted. No event loop runs since the call, so a
    // deferred deletion would fail here.
    QVERIFY(!editor);
    QVERIFY(!label);
    QCOMPARE(set->mode->valueText(), QStringLiteral("Local"));
    // The caller deletes the properties once the form no longer shows them.
    set.reset();
}

void tst_PropertiesExplorerForm::clearingWhileTypingKeepsTheEdit()
{
    // The focused editor hands its edit over as it loses the focus; the form takes the focus from
    // it before deleting it, while its property and row model still exist.
    ModeSet set;
    PropertiesExplorerForm form;
    form.clearProperties(&set.root);
    form.show();
    // A widget gets the keyboard focus only in an active window, and the test depends on a real
    // loss of focus, so being exposed is not enough.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* notes = rowOf(form, QStringLiteral("Notes")).editor->findChild<QLineEdit*>();
    notes->setFocus();
    QTRY_VERIFY(notes->hasFocus());
    // No Return is sent: the edit is still open when the form is cleared.
    QTest::keyClicks(notes, QStringLiteral("typed"));
    form.clearProperties(nullptr);
    // Index 1 is Notes. Mode is index 0, and Server and Port lie below it, not beside it.
    QCOMPARE(set.root.childAt(1, false)->valueText(), QStringLiteral("typed"));
}

// The tests build widgets, so this main function has to create a full QApplication.
QTEST_MAIN(tst_PropertiesExplorerForm)
#include "tst_PropertiesExplorerForm.moc"
