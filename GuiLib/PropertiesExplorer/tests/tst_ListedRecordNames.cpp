// The names in the list beside the form of every dialog that lists named records: each reads
// whole, or ends with "…" at the list's edge, never cut off by it; a list that may grow follows the
// names added to it, and within the user's own split cuts them with "…".
#include "DatabaseTesting.h"
#include "EditorDialogTesting.h"
#include "MetadataTesting.h"

#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/DataFields/GlobalDataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/Databases/DataSourceDialog.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailInfoDialog.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/XmpRules/UpdateXMPRulesDialog.h"
#include "Mantlelib/Fields/UpdateXMPRules.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"

#include <QAbstractItemView>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Long enough that it has to be cut in a list the user has made narrow.
const QString kLongName = QStringLiteral("Quarterly reconciliation of the northern warehouse's regional stock figures");
const QString kShortName = QStringLiteral("Stock");
// One character, not three dots, so chopping one character off a cut name leaves just its start.
const QChar kEllipsis(0x2026);

// Makes one rule for each name, in the order given, as the XML text that the rules dialog takes.
QString xmpRules(const QStringList& names)
{
    UpdateXMPRules rules;
    for (const QString& name : names)
        rules.createUpdateXMPRule(name);
    return rules.toXmlString();
}

// The dialog of the kind, listing the two names, and the object name of its list.
std::unique_ptr<QDialog> dialogListing(const QString& kind, QString& listName, const QString& longName = kLongName)
{
    // The long name comes first in each dialog, the short one second.
    const QStringList names{longName, kShortName};
    if (kind == QLatin1String("XMP update rules")) {
        listName = QStringLiteral("rulesList");
        return std::make_unique<GuiLib::UpdateXMPRulesDialog>(xmpRules(names), nullptr, nullptr);
    }
    if (kind == QLatin1String("data sources")) {
        listName = QStringLiteral("sourceList");
        return std::make_unique<GuiLib::DataSourceDialog>(DatabaseTesting::dataSourceList(names), nullptr);
    }
    if (kind == QLatin1String("private data fields")) {
        listName = QStringLiteral("tagList");
        // The name under test is the tag; private fields are given no scope here.
        const QList<DataFieldDefinition> fields{{longName, {}, QStringLiteral("1")},
                                                {kShortName, {}, QStringLiteral("2")}};
        return std::make_unique<GuiLib::DataFieldsDialog>(nullptr, QStringLiteral("Fields"), fields,
                                                          GuiLib::DataFieldsDialog::Kind::PrivateFields);
    }
    // Both fields have the scope "Press", so this list has a cell for the scope beside the one for
    // the name.
    if (kind == QLatin1String("global data fields")) {
        listName = QStringLiteral("fieldTree");
        return std::make_unique<GuiLib::GlobalDataFieldsDialog>(
            nullptr, QStringLiteral("Fields"),
            QList<DataFieldDefinition>{{longName, QStringLiteral("Press"), QStringLiteral("1")},
                                       {kShortName, QStringLiteral("Press"), QStringLiteral("2")}});
    }
    if (kind == QLatin1String("e-mail map")) {
        listName = QStringLiteral("keyList");
        return std::make_unique<GuiLib::EmailInfoDialog>(
            nullptr, QStringLiteral("Mail"),
            QList<EmailInfo>{EditorDialogTesting::emailInfo(longName, QStringLiteral("a@x.com"), QString()),
                             EditorDialogTesting::emailInfo(kShortName, QStringLiteral("b@x.com"), QString())},
            QString(), true, QString());
    }
    // Reached by "metadata fields", and by any other kind that no branch above matches, so a
    // mistyped kind gets this dialog and no error.
    listName = QStringLiteral("fieldsTree");
    const MetadataFields fields = MetadataTesting::fieldSet(
        {MetadataTesting::field(QStringLiteral("Reconciliation"), longName),
         MetadataTesting::field(QStringLiteral("Stock"), kShortName)});
    return std::make_unique<GuiLib::MetadataFieldsDialog>(nullptr, QStringLiteral("Metadata fields"), &fields,
                                                          QString(), false);
}

void showAndSettle(QWidget* dialog)
{
    dialog->show();
    // On failure this returns from the helper only; the calling test is marked failed but goes on.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The widths that follow the names are set once the event loop runs.
    QTest::qWait(50);
}

// How the view shows the names in its top-level rows' cells, one line each: "<name>: whole", "<name>:
// cut to <shown>" (its start, then "…"), or what is wrong with it.
QStringList shownNames(QAbstractItemView* view)
{
    // The viewport is drawn, not the whole view, because visualRect gives cells in viewport
    // coordinates; frame and header stay out of the record.
    QWidget* viewport = view->viewport();
    GuiTest::TextPaintRecorder recorder(viewport->size());
    // The empty region stands for the whole viewport. The empty flags leave out the background and
    // child widgets, so the recorded texts are the view's own.
    viewport->render(&recorder, QPoint(), QRegion(), {});
    // One pixel of slack on each side, so that rounding of a text's box does not count as running
    // past the edge.
    const QRectF room = QRectF(viewport->rect()).adjusted(-1, -1, 1, 1);
    QStringList shown;
    // Every column of every top-level row gets a line, row by row: two rows with two columns give
    // four lines.
    QModelIndexList rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        for (int column = 0; column < view->model()->columnCount(); ++column)
            rows.append(view->model()->index(row, column));
    }
    // as_const keeps the range-based loop from detaching the Qt list.
    for (const QModelIndex& index : std::as_const(rows)) {
        const QString name = index.data().toString();
        const QRect cell = view->visualRect(index);
        const GuiTest::PaintedText* painted = nullptr;
        for (const GuiTest::PaintedText& text : recorder.texts()) {
            // A text belongs to the cell that holds its centre; blank texts are passed over, and
            // the last match wins. In a cell from 0 to 100, a text from 0 to 180 has its centre at
            // 90 and is found.
            if (cell.contains(text.box.center().toPoint()) && !text.text.trimmed().isEmpty())
                painted = &text;
        }
        if (!painted) {
            // Also the result for a text so long that its centre lies outside the cell.
            shown << name + QStringLiteral(": not painted");
        } else if (!room.contains(painted->box)) {
            // Tested before the wording, so a name painted in full but past the edge is not
            // reported as whole.
            shown << name + QStringLiteral(": runs past the list's edge");
        } else if (painted->text == name) {
            shown << name + QStringLiteral(": whole");
        } else if (painted->text.endsWith(kEllipsis) && name.startsWith(painted->text.chopped(1))) {
            // "Stoc…" counts as a cut "Stock": without its last character it is the start of the
            // name.
            shown << name + QStringLiteral(": cut to ") + painted->text;
        } else {
            // Catches other text, such as a name shortened in the middle, which does not end with
            // "…".
            shown << name + QStringLiteral(": shown as ") + painted->text;
        }
    }
    return shown;
}

// The two good outcomes of shownNames; its other three make the caller fail with the line as the
// message.
bool readsWholeOrCut(const QString& line)
{
    return line.endsWith(QLatin1String(": whole")) || line.contains(QLatin1String(": cut to "));
}

} // namespace

class tst_ListedRecordNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void namesReadWholeOrCut_data();
    void namesReadWholeOrCut();
    void namesReadWholeWhereThereIsRoom_data();
    void namesReadWholeWhereThereIsRoom();
    void listFollowsAddedNames_data();
    void listFollowsAddedNames();
    void namesCutWithinTheUsersSplit();

private:
    // Held by the class, not by the test, so cleanup() destroys it after the test's own dialog has
    // gone.
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
};

void tst_ListedRecordNames::initTestCase()
{
    GuiTest::useFixedFont();
}

void tst_ListedRecordNames::cleanup()
{
    // QTest calls this after each test and data row, also when a check has returned early, so
    // every row starts with a new proxy.
    m_host.reset();
}

void tst_ListedRecordNames::namesReadWholeOrCut_data()
{
    QTest::addColumn<QString>("kind");
    // Each string is both the row's name and the kind that dialogListing compares, so the two must
    // be spelled alike.
    for (const char* kind : {"XMP update rules", "data sources", "private data fields", "global data fields",
                             "e-mail map", "metadata fields"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Opened at its size, each dialog shows its short name whole and its long one whole or cut to its
// start and "…", within the list.
void tst_ListedRecordNames::namesReadWholeOrCut()
{
    QFETCH(QString, kind);
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
    QString listName;
    const std::unique_ptr<QDialog> dialog = dialogListing(kind, listName);
    showAndSettle(dialog.get());
    auto* view = dialog->findChild<QAbstractItemView*>(listName);
    QVERIFY(view);
    const QStringList shown = shownNames(view);
    // Without this, an empty list would pass the loop below unchecked. It is not an exact count,
    // since a list with more columns gives more lines.
    QVERIFY(shown.size() >= 2);
    for (const QString& line : shown)
        QVERIFY2(readsWholeOrCut(line), qPrintable(line));
    // The short name must not be cut just because a long one shares its list. On failure the
    // message holds all the lines.
    QVERIFY2(shown.contains(kShortName + QStringLiteral(": whole")), qPrintable(shown.join(QLatin1Char('\n'))));
}

void tst_ListedRecordNames::namesReadWholeWhereThereIsRoom_data()
{
    // Runs over the same six kinds as the test above.
    namesReadWholeOrCut_data();
}

// In a dialog 900 pixels wide, names of a field's length read whole: the list is as wide as they
// need (the metadata fields dialog showed "Metada…").
void tst_ListedRecordNames::namesReadWholeWhereThereIsRoom()
{
    QFETCH(QString, kind);
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
    const QString name = QStringLiteral("Metadata Field for the regional stock");
    QString listName;
    const std::unique_ptr<QDialog> dialog = dialogListing(kind, listName, name);
    // Resized before it is shown, so the first visible layout already has the 900 pixels; the
    // height stays as it was.
    dialog->resize(900, dialog->height());
    showAndSettle(dialog.get());
    auto* view = dialog->findChild<QAbstractItemView*>(listName);
    QVERIFY(view);
    const QStringList shown = shownNames(view);
    // Being cut is not accepted here, unlike in namesReadWholeOrCut: both names must be whole.
    QVERIFY2(shown.contains(name + QStringLiteral(": whole")), qPrintable(shown.join(QLatin1Char('\n'))));
    QVERIFY2(shown.contains(kShortName + QStringLiteral(": whole")), qPrintable(shown.join(QLatin1Char('\n'))));
}

void tst_ListedRecordNames::listFollowsAddedNames_data()
{
    QTest::addColumn<QString>("kind");
    // The name the dialog itself gives to a new record, so a changed default name has to be
    // changed here too.
    QTest::addColumn<QString>("added");
    QTest::newRow("XMP update rules") << "XMP update rules" << "Update Rule 1";
    QTest::newRow("data sources") << "data sources" << "Data Source";
    QTest::newRow("metadata fields") << "metadata fields" << "Metadata Field 1";
}

// A list of short names, as the demo's XMP rules: an added record's longer name shows whole.
void tst_ListedRecordNames::listFollowsAddedNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, added);
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
    std::unique_ptr<QDialog> dialog;
    QString listName;
    QString addButton = QStringLiteral("addButton");
    if (kind == QLatin1String("XMP update rules")) {
        // The list opens with a single short name, so its first width has no need to allow for the
        // longer one added later.
        dialog = std::make_unique<GuiLib::UpdateXMPRulesDialog>(xmpRules({QStringLiteral("Title")}), nullptr, nullptr);
        listName = QStringLiteral("rulesList");
    } else if (kind == QLatin1String("data sources")) {
        dialog = std::make_unique<GuiLib::DataSourceDialog>(DatabaseTesting::dataSourceList({QStringLiteral("Ink")}),
                                                            nullptr);
        listName = QStringLiteral("sourceList");
    } else {
        const MetadataFields fields =
            MetadataTesting::fieldSet({MetadataTesting::field(QStringLiteral("Title"), QStringLiteral("Title"))});
        dialog = std::make_unique<GuiLib::MetadataFieldsDialog>(nullptr, QStringLiteral("Metadata fields"), &fields,
                                                                QString(), false);
        listName = QStringLiteral("fieldsTree");
        // This dialog's add button has an object name of its own; the other two use "addButton".
        addButton = QStringLiteral("addFieldButton");
    }
    showAndSettle(dialog.get());
    dialog->findChild<QToolButton*>(addButton)->click();
    // The list's width is adjusted in the event loop, so the loop has to run again after the click
    // before the names are read.
    QTest::qWait(50);
    auto* view = dialog->findChild<QAbstractItemView*>(listName);
    // Entry 1 follows the one record the list opened with. value() gives an empty string when it
    // is absent, so a record that was not added fails the comparison without a crash.
    QCOMPARE(shownNames(view).value(1), added + QStringLiteral(": whole"));
}

// The user made the list narrow last time: the split is kept, and a long name ends with "…".
void tst_ListedRecordNames::namesCutWithinTheUsersSplit()
{
    // One proxy serves both dialogs below; a new one is not made between them.
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
    int usersWidth = 0;
    {
        // This dialog is destroyed at the end of the block, before the second is built, so the
        // split has to outlast the dialog in which it was made.
        GuiLib::UpdateXMPRulesDialog dialog(xmpRules({kShortName}), nullptr, nullptr);
        showAndSettle(&dialog);
        auto* splitter = dialog.findChild<QSplitter*>();
        EditorDialogTesting::dragSplitterHandle(splitter, 40);
        // The width is read back after the drag, because the splitter may settle at another one
        // than was asked for.
        usersWidth = splitter->sizes().value(0);
    }
    GuiLib::UpdateXMPRulesDialog dialog(xmpRules({kLongName, kShortName}), nullptr, nullptr);
    showAndSettle(&dialog);
    // The second dialog lists a much longer name, yet opens with exactly the width the user left:
    // the split outranks the width that the names need.
    QCOMPARE(dialog.findChild<QSplitter*>()->sizes().value(0), usersWidth);
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("rulesList"));
    const QStringList shown = shownNames(view);
    // Whole is not accepted here: the narrow list has to end the long name with "…".
    QVERIFY2(shown.value(0).startsWith(kLongName + QStringLiteral(": cut to ")), qPrintable(shown.value(0)));
    // The kept width is still enough for the short name, so only the long one is cut.
    QCOMPARE(shown.value(1), kShortName + QStringLiteral(": whole"));
}

QTEST_MAIN(tst_ListedRecordNames)
#include "tst_ListedRecordNames.moc"
