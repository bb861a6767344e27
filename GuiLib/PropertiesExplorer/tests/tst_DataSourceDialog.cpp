// The data source dialog: naming new data sources, renames that collide, edits kept across rows,
// removing, the connection check and the DSN chooser, and the dialog as the dispatch opens it.
#include "GuiLib/PropertiesExplorer/Databases/DataSourceDialog.h"
#include "GuiLib/PropertiesExplorer/Databases/DataSourceProperties.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "GuiLib/PropertiesExplorer/tests/DatabaseTesting.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "TorvexSupportCommon/Properties/IProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

using DatabaseTesting::formLineEdit;
using DatabaseTesting::rowTexts;
using DatabaseTesting::typeInto;
using GuiLib::DataSourceDialog;
using GuiTest::ModalDialogDriver;

namespace {

// Finds the list by its object name at any depth below the dialog. The dialog may be const, yet
// the list returned is not, so callers can use it to change the current row.
QListWidget* sourceList(const QWidget* dialog)
{
    return dialog->findChild<QListWidget*>(QStringLiteral("sourceList"));
}

// The name must be the object name of a QToolButton inside the dialog, since the result is used
// without a null check. QLatin1String lets callers pass a plain literal.
void clickTool(const QWidget* dialog, const char* name)
{
    dialog->findChild<QToolButton*>(QLatin1String(name))->click();
}

// The lookup goes by object name and not by visibility, so the button is also found while it is
// hidden. The tests that ask isHidden() of it depend on that.
QPushButton* checkButton(const QWidget* dialog)
{
    return dialog->findChild<QPushButton*>(QStringLiteral("checkButton"));
}

// One step of typing into the name field: the keys ("\b" Backspace, "\x02" Home, "\x03" select all,
// "\n" Return, which ends the edit of a name the rule takes and leaves a refused one in its field;
// any other character is typed), then what the form, the row and the stored list show. The row and the stored name are checked after every key.
struct NameStep
{
    // One step may hold several keys, but only if the row and the stored name are the same after
    // each of them. A step has to be split where one of the two changes.
    QString keys;
    // The raw text of the field, surrounding blanks included, compared once after the last key of
    // the step.
    QString form;
    QString row;
    // The name the second record has in dataSourcesXml(), which can differ from the row while an
    // edit is still open.
    QString stored;
};
using NameSteps = QList<NameStep>;

// Typing `keys` one by one after `form`, the row showing `rows` in turn and the stored name staying.
NameSteps typing(const QString& form, const QString& keys, const QStringList& rows, const QString& stored)
{
    // With an empty form, keys "Or", rows {"O", "Or"} and stored "Stock", this gives the steps
    // {"O", "O", "O", "Stock"} and {"r", "Or", "Or", "Stock"}. The expected form is built by
    // appending, so the keys must be plain characters typed at the end of the text.
    NameSteps steps;
    for (int key = 0; key < keys.size(); ++key)
        steps.append({keys.mid(key, 1), form + keys.left(key + 1), rows.value(key), stored});
    return steps;
}

// The control characters stand for editing keys and are tested first; what remains is sent as a
// Latin-1 character, so names typed in these tests have to stay within Latin-1.
void pressNameKey(QLineEdit* field, QChar key)
{
    if (key == QLatin1Char('\b'))
        QTest::keyClick(field, Qt::Key_Backspace);
    else if (key == QChar(2))
        QTest::keyClick(field, Qt::Key_Home);
    else if (key == QChar(3))
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    else if (key == QLatin1Char('\n'))
        QTest::keyClick(field, Qt::Key_Return);
    else
        QTest::keyClick(field, key.toLatin1());
}

// Parses the XML afresh and lists the names in record order, so a test compares what a reader of
// the written list would get and not the text of the list widget.
QStringList shownNames(const QString& xml)
{
    QStringList names;
    const DataSourceFields sources(xml);
    for (const QVCore::FlowObjectField& record : sources.getFields())
        names << record.getProperty(QStringLiteral("Name"));
    return names;
}

} // namespace

// Lets the step lists travel through addColumn and QFETCH, which keep their values in QVariant.
// The macro specializes a Qt template and therefore has to stand at global scope, after the
// unnamed namespace is closed.
Q_DECLARE_METATYPE(NameSteps)

class tst_DataSourceDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }
    // QtTest calls this before each test function, and again before each data row, so no answers,
    // settings or recorded checks carry over from one row to the next.
    void init() { m_host = std::make_unique<DatabaseTesting::ScriptedDatabaseHost>(); }
    void cleanup()
    {
        // The registry is a single shared instance. Emptying it here keeps the editors registered
        // by one test from being found in the next, so a test that needs them has to register them
        // itself.
        GuiLib::EditorDialogRegistry::instance() = {};
        m_host.reset();
    }

    void newNamesCountUpAndReuse();
    void renameCollisionsAreUndone_data();
    void renameCollisionsAreUndone();
    void renameKeyByKey_data();
    void renameKeyByKey();
    void rowFollowsTheTypedName();
    void nameEditEndsWithTheFocus_data();
    void nameEditEndsWithTheFocus();
    void returnInTheNameFieldPressesOk();
    void passwordOfAnotherKeyIsAskedAgain_data();
    void passwordOfAnotherKeyIsAskedAgain();
    void editsAreKeptAcrossRows();
    void removingTheOnlyRowHidesTheCheck();
    void removingARowWhileItsNameIsTypedLeavesTheOthers();
    void unreadableListStartsEmpty();
    void connectionCheck_data();
    void connectionCheck();
    void dsnChooserOffersHostNames();
    void dsnChosenFromTheHostsNames();
    void dispatchAcceptsAndCancels_data();
    void dispatchAcceptsAndCancels();

private:
    // Made in init() and destroyed in cleanup(). Tests set its answers and read back what it
    // recorded; the dialogs are not handed it, their constructor takes only the XML and a parent.
    // Dialogs are locals of the test functions and so are gone before the host is.
    std::unique_ptr<DatabaseTesting::ScriptedDatabaseHost> m_host;
};

// A new source gets the first free name, counting from "Data Source" through "Data Source 1" and
// upwards. Renaming the second row to "Orders" frees "Data Source 1", so the fourth add takes that
// name and not "Data Source 3". The new row still goes to the end of the list and not into the old
// place.
void tst_DataSourceDialog::newNamesCountUpAndReuse()
{
    DataSourceDialog dialog(QString(), nullptr);
    QCOMPARE(sourceList(&dialog)->count(), 0);
    // isHidden() is asked and not isVisible(): the dialog is never shown here, so isVisible()
    // would be false for its children in either state, while isHidden() tells whether the button
    // itself was hidden.
    QVERIFY(checkButton(&dialog)->isHidden());
    for (int add = 0; add < 3; ++add)
        clickTool(&dialog, "addButton");
    QCOMPARE(rowTexts(sourceList(&dialog)), (QStringList{"Data Source", "Data Source 1", "Data Source 2"}));
    QVERIFY(!checkButton(&dialog)->isHidden());

    sourceList(&dialog)->setCurrentRow(1);
    typeInto(&dialog, QStringLiteral("Data source"), QStringLiteral("Orders"));
    clickTool(&dialog, "addButton");
    QCOMPARE(rowTexts(sourceList(&dialog)), (QStringList{"Data Source", "Orders", "Data Source 2", "Data Source 1"}));
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QCOMPARE(shownNames(dialog.dataSourcesXml()), (QStringList{"Data Source", "Orders", "Data Source 2", "Data Source 1"}));
}

void tst_DataSourceDialog::renameCollisionsAreUndone_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("another row's name") << "Data Source";
    // Names are compared without regard to case, so this counts as the name of the first row.
    QTest::newRow("another row's name in other case") << "data SOURCE";
    // A change of case alone is not taken as a rename either: the stored spelling "Data Source 1"
    // stays.
    QTest::newRow("own name in other case") << "DATA SOURCE 1";
    QTest::newRow("no name") << "";
    // Surrounding blanks are dropped before the name is judged, which leaves nothing here, the
    // same as the empty name above.
    QTest::newRow("blanks only") << "   ";
}

// Each text is typed into the second of two rows. The XML is read only after the click on OK, so
// the test also covers that OK does not bring the refused name in.
void tst_DataSourceDialog::renameCollisionsAreUndone()
{
    QFETCH(QString, typed);
    DataSourceDialog dialog(DatabaseTesting::dataSourceList({"Data Source", "Data Source 1"}), nullptr);
    sourceList(&dialog)->setCurrentRow(1);
    typeInto(&dialog, QStringLiteral("Data source"), typed);
    QCOMPARE(rowTexts(sourceList(&dialog)), (QStringList{"Data Source", "Data Source 1"}));
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QCOMPARE(shownNames(dialog.dataSourcesXml()), (QStringList{"Data Source", "Data Source 1"}));
}

void tst_DataSourceDialog::renameKeyByKey_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<NameSteps>("steps");

    const QStringList two{"Data Source", "Data Source 1"};
    const QString kept = QStringLiteral("Data Source 1");
    // The first Backspace leaves "Data Source ", which without its blank already is the first
    // row's name. The row therefore falls back to the stored name one key earlier than the raw
    // text would suggest, and the second Backspace changes only the form.
    QTest::newRow("two Backspaces reach another row's name")
        << two << NameSteps{{"\b", "Data Source ", kept, kept}, {"\b", "Data Source", kept, kept},
                            {"\n", "Data Source", kept, kept}};
    QTest::newRow("a trailing blank is no part of the name")
        << two << NameSteps{{"\b", "Data Source ", kept, kept}, {"\n", "Data Source ", kept, kept}};
    // With two blanks in front the name is still its own, so Return just puts the trimmed text
    // back in the field. After Home, a blank and "x" the field holds " xData Source 1": the row
    // drops the blank at once, the field and the stored name only follow at Return.
    QTest::newRow("blanks around a new name are dropped")
        << two << NameSteps{{"\x02  ", "  Data Source 1", kept, kept}, {"\n", kept, kept, kept},
                            {"\x02 ", " Data Source 1", kept, kept}, {"x", " xData Source 1", "xData Source 1", kept},
                            {"\n", "xData Source 1", "xData Source 1", "xData Source 1"}};
    // "Data Source2 " shows in the row as "Data Source2" and is stored at Return. The next
    // Backspace runs into the first row's name again, and the row now falls back to "Data
    // Source2", the name last stored, not to the one the dialog was opened with.
    QTest::newRow("a new name is stored when the edit ends")
        << two << NameSteps{{"\b\b", "Data Source", kept, kept}, {"2 ", "Data Source2 ", "Data Source2", kept},
                            {"\n", "Data Source2", "Data Source2", "Data Source2"},
                            {"\b", "Data Source", "Data Source2", "Data Source2"},
                            {"\n", "Data Source", "Data Source2", "Data Source2"}};
    // After select all the first key replaces the whole text, hence the empty start for typing().
    // The fifth key is a blank, so the row stays at "DATA". From the eleventh key the text is
    // "DATA SOURCE", the first row's name, then the same with a blank, and at last its own name in
    // capitals: all three show the stored name.
    QTest::newRow("own name in other case")
        << two
        << NameSteps{{"\x03", kept, kept, kept}}
               + typing(QString(), QStringLiteral("DATA SOURCE 1"),
                        {"D", "DA", "DAT", "DATA", "DATA", "DATA S", "DATA SO", "DATA SOU", "DATA SOUR", "DATA SOURC",
                         kept, kept, kept},
                        kept)
               + NameSteps{{"\n", "DATA SOURCE 1", kept, kept}};
    const QString stock = QStringLiteral("Stock");
    // Blanks are ignored on both sides of the comparison: the stored "Orders " blocks a typed
    // "Orders" at the sixth key. In " orders  " the leading blank alone is an empty name, so the
    // row shows "Stock", then follows from "o" to "order", and falls back again from "orders" on.
    QTest::newRow("another row's name stored with a blank")
        << QStringList{"Orders ", "Stock"}
        << NameSteps{{"\x03", stock, stock, stock}}
               + typing(QString(), QStringLiteral("Orders"), {"O", "Or", "Ord", "Orde", "Order", stock}, stock)
               + NameSteps{{"\n", "Orders", stock, stock}, {"\x03", "Orders", stock, stock}}
               + typing(QString(), QStringLiteral(" orders  "),
                        {stock, "o", "or", "ord", "orde", "order", stock, stock, stock}, stock)
               + NameSteps{{"\n", " orders  ", stock, stock}};
}

// Typing into the name shows in the form and in the row the name the edit gives so far (the stored
// one while the typed one cannot be taken); when the edit ends the name is stored without its
// surrounding blanks and the form shows it; a refused name stays in the form, and OK takes none.
void tst_DataSourceDialog::renameKeyByKey()
{
    QFETCH(QStringList, names);
    QFETCH(NameSteps, steps);
    DataSourceDialog dialog(DatabaseTesting::dataSourceList(names), nullptr);
    sourceList(&dialog)->setCurrentRow(1);
    QLineEdit* field = formLineEdit(&dialog, QStringLiteral("Data source"));
    QVERIFY(field);
    // Puts the cursor behind the last character with nothing selected, so that a first Backspace
    // removes one character and not a selection.
    field->end(false);
    // Reads the whole list anew on each call. As it is called after each key, asking for the XML
    // must not itself end the edit or store the half typed name. value(1) gives an empty string if
    // the second record is absent, which then fails the comparison.
    const auto storedName = [&dialog] { return shownNames(dialog.dataSourcesXml()).value(1); };
    for (const NameStep& step : steps) {
        for (const QChar key : step.keys) {
            pressNameKey(field, key);
            QCOMPARE(sourceList(&dialog)->item(1)->text(), step.row);
            QCOMPARE(storedName(), step.stored);
        }
        QCOMPARE(field->text(), step.form);
        // The form must not be rebuilt while a name is typed or when Return ends the edit; a new
        // field would lose the cursor, and the later keys would go to an old pointer.
        QCOMPARE(formLineEdit(&dialog, QStringLiteral("Data source")), field);
    }
    // The first row keeps its text exactly, including the trailing blank of "Orders " in the case
    // that has one.
    QCOMPARE(sourceList(&dialog)->item(0)->text(), names.first());
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QCOMPARE(shownNames(dialog.dataSourcesXml()), (QStringList{names.first(), steps.last().stored}));
}

// The row shows each name the typing gives; a typed name that cannot be taken turns the field red
// while the row shows the stored one. A paste is typing too.
void tst_DataSourceDialog::rowFollowsTheTypedName()
{
    DataSourceDialog dialog(DatabaseTesting::dataSourceList({"Orders", "Stock"}), nullptr);
    sourceList(&dialog)->setCurrentRow(1);
    QLineEdit* field = formLineEdit(&dialog, QStringLiteral("Data source"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Order"));
    QCOMPARE(rowTexts(sourceList(&dialog)), (QStringList{"Orders", "Order"}));
    QVERIFY(!EditorDialogTesting::isWarned(field));
    // "Order" was still free, but "OrderS" equals "Orders" when case is ignored, so this single
    // key takes the row back to "Stock" and turns the field red.
    QTest::keyClicks(field, QStringLiteral("S"));
    QCOMPARE(rowTexts(sourceList(&dialog)), (QStringList{"Orders", "Stock"}));
    QVERIFY(EditorDialogTesting::isWarned(field));
    QApplication::clipboard()->setText(QStringLiteral(" EU "));
    // Pasting " EU " behind "OrderS" gives "OrderS EU ", a free name again; the row shows it
    // without the trailing blank and the warning goes.
    field->paste();
    QCOMPARE(rowTexts(sourceList(&dialog)), (QStringList{"Orders", "OrderS EU"}));
    QVERIFY(!EditorDialogTesting::isWarned(field));
    QCOMPARE(shownNames(dialog.dataSourcesXml()), (QStringList{"Orders", "Stock"}));

    // Until here the XML still had "Stock". Changing the current row ends the edit and stores the
    // name, without Return and without OK.
    sourceList(&dialog)->setCurrentRow(0);
    QCOMPARE(shownNames(dialog.dataSourcesXml()), (QStringList{"Orders", "OrderS EU"}));
}

void tst_DataSourceDialog::nameEditEndsWithTheFocus_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("shown");

    // The two Backspaces leave "Data Source", which is refused. The name kept and the text shown
    // differ in this row, and the test takes that difference as the sign that OK must be held.
    QTest::newRow("another row's name") << "\b\b" << "Data Source 1" << "Data Source";
    QTest::newRow("a new name with a blank") << "\bX " << "Data Source X" << "Data Source X";
}

// In the shown dialog the row follows the typed name, which is stored when the focus leaves its field
// for the list. A refused name stays in its field, red, with OK off and the reason beside it, and
// the stored name is kept.
void tst_DataSourceDialog::nameEditEndsWithTheFocus()
{
    QFETCH(QString, keys);
    QFETCH(QString, kept);
    QFETCH(QString, shown);
    DataSourceDialog dialog(DatabaseTesting::dataSourceList({"Data Source", "Data Source 1"}), nullptr);
    sourceList(&dialog)->setCurrentRow(1);
    dialog.show();
    // Focus events reach a field only in the active window, so the focus must not be moved before
    // this wait has succeeded.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* field = formLineEdit(&dialog, QStringLiteral("Data source"));
    field->setFocus(Qt::MouseFocusReason);
    field->end(false);
    for (const QChar key : keys)
        pressNameKey(field, key);
    QCOMPARE(sourceList(&dialog)->item(1)->text(), kept);
    // The row already shows the typed name if it can be taken, while the stored list is still the
    // old one in both cases; only the change of focus below may store it.
    QCOMPARE(shownNames(dialog.dataSourcesXml()), (QStringList{"Data Source", "Data Source 1"}));
    sourceList(&dialog)->setFocus(Qt::MouseFocusReason);
    // Compared repeatedly until it matches or times out, so the field may also get its final text
    // from the event loop after the focus has moved.
    QTRY_COMPARE(field->text(), shown);
    QCOMPARE(sourceList(&dialog)->item(1)->text(), kept);
    QCOMPARE(shownNames(dialog.dataSourcesXml()), (QStringList{"Data Source", kept}));
    QPushButton* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
    QCOMPARE(EditorDialogTesting::okIsHeld(&dialog, ok), shown != kept);
}

// In the shown dialog Return in the name field takes the name and presses OK, the default button;
// the connection check is never started by it.
void tst_DataSourceDialog::returnInTheNameFieldPressesOk()
{
    DataSourceDialog dialog(DatabaseTesting::dataSourceList({"Data Source"}), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* field = formLineEdit(&dialog, QStringLiteral("Data source"));
    field->setFocus(Qt::MouseFocusReason);
    field->end(false);
    QTest::keyClicks(field, QStringLiteral(" 2"));
    // The check's answer would come in a message box; the driver closes one should it open.
    bool boxShown = false;
    // The driver is set up before the key press, because a modal box would run its own event loop
    // inside keyClick and the lines after it would not be reached until the box closed.
    ModalDialogDriver driver;
    driver.onNextModal([&boxShown](QWidget* modal) {
        boxShown = true;
        qobject_cast<QDialog*>(modal)->reject();
    });
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!boxShown);
    QVERIFY(m_host->checks.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Accepting only hides the dialog. The object is a local and still alive, so its XML can be
    // read afterwards, and it holds the name " 2" was added to although no focus change came
    // first.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(shownNames(dialog.dataSourcesXml()), QStringList{"Data Source 2"});
}

void tst_DataSourceDialog::passwordOfAnotherKeyIsAskedAgain_data()
{
    QTest::addColumn<QString>("typed");
    // The empty text means that nothing is typed at all; the test skips the typing in that case
    // and expects the stored password back unchanged.
    QTest::newRow("not entered again: kept as stored") << QString();
    QTest::newRow("entered again: stored with the current key") << QStringLiteral("n3w");
}

// A password scrambled with another key than the setting's is not shown as what this key makes of
// it: the user is told once, the field is empty, and the stored password stays until a new one is
// typed.
void tst_DataSourceDialog::passwordOfAnotherKeyIsAskedAgain()
{
    QFETCH(QString, typed);
    const QString keySetting = QStringLiteral("ExternalData/DatabasePasswordKey");
    // The passwords are written under this key; the setting is changed only after the list has
    // been built, so the dialog meets passwords of a key that is no longer set.
    m_host->setValue(keySetting, QStringLiteral("17"));
    DataSourceFields sources;
    for (const QString& name : {QStringLiteral("Orders"), QStringLiteral("Stock")}) {
        QVCore::FlowObjectField record = sources.createDataSourceField(name);
        GuiLib::DataSourceProperties properties;
        // The caller owns the collection. The password is set in it and copied back into the
        // record, so the record gets what copyPropertiesToDataSource() writes and not the plain
        // text.
        const std::unique_ptr<TorvexSupportCommon::PropertyCollection> collection(
            properties.createPropertyCollection(nullptr));
        GuiLib::copyDataSourceToProperties(record, collection.get());
        TorvexSupportCommon::IProperty::findProperty(collection.get(), QStringLiteral("Password"))
            ->setValue(QStringLiteral("s3cret"), true, false);
        GuiLib::copyPropertiesToDataSource(collection.get(), record);
    }
    const QString written = sources.toXmlString();
    const QString storedPassword = sources.getFields().first().getProperty(QStringLiteral("Password"));
    m_host->setValue(keySetting, QStringLiteral("90"));

    QStringList told;
    // Has to be armed before the dialog is built: the constructor already shows the first row, and
    // the message about "Orders" appears during that call.
    ModalDialogDriver driver;
    driver.onNextModal([&told](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Data source password"));
        told << box->text();
        box->button(QMessageBox::Ok)->click();
    });
    DataSourceDialog dialog(written, nullptr);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(QLatin1String("The password of the data source \"Orders\" was stored with "
                                                   "another scrambling key")),
             qPrintable(told.first()));
    QCOMPARE(formLineEdit(&dialog, QStringLiteral("Password"))->text(), QString());
    if (!typed.isEmpty())
        typeInto(&dialog, QStringLiteral("Password"), typed);

    // Leaving the row and coming back tells no more; the other row is told about once.
    driver.onNextModal([&told](QWidget* modal) {
        told << qobject_cast<QMessageBox*>(modal)->text();
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
    });
    // Showing "Stock" for the first time brings its own message. The return to "Orders" brings
    // none, so the count stays at two.
    sourceList(&dialog)->setCurrentRow(1);
    GUITEST_VERIFY_DRIVER(driver);
    sourceList(&dialog)->setCurrentRow(0);
    QCOMPARE(told.size(), 2);
    QVERIFY(told.last().contains(QLatin1String("\"Stock\"")));
    QCOMPARE(formLineEdit(&dialog, QStringLiteral("Password"))->text(), typed);

    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    const DataSourceFields result(dialog.dataSourcesXml());
    const QVCore::FlowObjectField orders = result.getFields().first();
    // An untouched empty field is not an empty password: the record keeps the very text written
    // under the first key. A typed password is scrambled with the key now set, and its
    // PasswordCheck has to fit that key too.
    if (typed.isEmpty()) {
        QCOMPARE(orders.getProperty(QStringLiteral("Password")), storedPassword);
    } else {
        QCOMPARE(orders.getProperty(QStringLiteral("Password")), GuiLib::scrambleDataSourcePassword(typed));
        QVERIFY(GuiLib::dataSourcePasswordReadable(orders.getProperty(QStringLiteral("Password")),
                                                   orders.getProperty(QStringLiteral("PasswordCheck"))));
    }
    // "Stock" was on show with an empty password field as well, but nothing was typed there, so
    // merely visiting a row must not alter its password.
    QCOMPARE(result.getFields().at(1).getProperty(QStringLiteral("Password")),
             sources.getFields().at(1).getProperty(QStringLiteral("Password")));
}

void tst_DataSourceDialog::editsAreKeptAcrossRows()
{
    DataSourceDialog dialog(DatabaseTesting::dataSourceList({"Orders", "Stock"}), nullptr);
    // No row is selected first: the dialog opens with the first row current, so these edits belong
    // to "Orders".
    typeInto(&dialog, QStringLiteral("Description"), QStringLiteral("Order desk"));
    typeInto(&dialog, QStringLiteral("Password"), QStringLiteral("pw'1"));
    sourceList(&dialog)->setCurrentRow(1);
    typeInto(&dialog, QStringLiteral("Username"), QStringLiteral("clerk"));
    sourceList(&dialog)->setCurrentRow(0);
    QCOMPARE(formLineEdit(&dialog, QStringLiteral("Description"))->text(), QStringLiteral("Order desk"));
    QCOMPARE(formLineEdit(&dialog, QStringLiteral("Password"))->echoMode(), QLineEdit::Password);

    // OK has not been pressed. The XML holds the edits of the row on show as well as those of the
    // row left before.
    const DataSourceFields written(dialog.dataSourcesXml());
    const QVCore::FlowObjectField orders = written.getFields().at(0);
    QCOMPARE(orders.getProperty(QStringLiteral("Description")), QStringLiteral("Order desk"));
    QCOMPARE(orders.getProperty(QStringLiteral("Password")), GuiLib::scrambleDataSourcePassword(QStringLiteral("pw'1")));
    QVERIFY(!dialog.dataSourcesXml().contains(QLatin1String("pw'1")));
    QCOMPARE(written.getFields().at(1).getProperty(QStringLiteral("Username")), QStringLiteral("clerk"));
}

void tst_DataSourceDialog::removingTheOnlyRowHidesTheCheck()
{
    DataSourceDialog dialog(DatabaseTesting::dataSourceList({"Orders"}), nullptr);
    QVERIFY(formLineEdit(&dialog, QStringLiteral("Data source")));
    sourceList(&dialog)->item(0)->setSelected(true);
    clickTool(&dialog, "removeButton");
    QCOMPARE(sourceList(&dialog)->count(), 0);
    QVERIFY(checkButton(&dialog)->isHidden());
    // With no row left there is no form either, so the lookup that found the field above now gives
    // null.
    QVERIFY(!formLineEdit(&dialog, QStringLiteral("Data source")));
    QVERIFY(shownNames(dialog.dataSourcesXml()).isEmpty());
}

// Remove while the name of the row on show is being typed: the row goes with what was typed, and
// the row shown in its place keeps its own name (Remove is a tool button, which takes no focus).
void tst_DataSourceDialog::removingARowWhileItsNameIsTypedLeavesTheOthers()
{
    DataSourceDialog dialog(DatabaseTesting::dataSourceList({"Orders", "Stock"}), nullptr);
    sourceList(&dialog)->setCurrentRow(0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* field = formLineEdit(&dialog, QStringLiteral("Data source"));
    field->setFocus(Qt::MouseFocusReason);
    field->end(false);
    QTest::keyClicks(field, QStringLiteral(" desk"));
    // click() does not move the focus, so the edit to "Orders desk" is still open when its row
    // goes. "Stock" then moves up to index 0, the place the open edit belonged to, and must not be
    // given that name.
    clickTool(&dialog, "removeButton");
    QCOMPARE(sourceList(&dialog)->count(), 1);
    QCOMPARE(sourceList(&dialog)->item(0)->text(), QStringLiteral("Stock"));
    QCOMPARE(shownNames(dialog.dataSourcesXml()), QStringList{"Stock"});
}

void tst_DataSourceDialog::unreadableListStartsEmpty()
{
    // The elements are never closed, so the text is not well-formed XML. The dialog opens with no
    // rows and stays usable: the first add gets the plain default name.
    DataSourceDialog dialog(QStringLiteral("<ValueDescription Type=\"dbconnections\"><DataSource1>"), nullptr);
    QCOMPARE(sourceList(&dialog)->count(), 0);
    clickTool(&dialog, "addButton");
    QCOMPARE(shownNames(dialog.dataSourcesXml()), QStringList{"Data Source"});
}

void tst_DataSourceDialog::connectionCheck_data()
{
    QTest::addColumn<bool>("works");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("shown");

    QTest::newRow("works") << true << "" << int(QMessageBox::Information) << "Connection successful";
    // The tags in the host's message must reach the user as characters and not as bold text, which
    // is why the text shown equals the message and the box must be in plain text mode.
    QTest::newRow("fails, host text as plain text")
        << false << "<b>Login failed</b> for clerk" << int(QMessageBox::Warning) << "<b>Login failed</b> for clerk";
}

void tst_DataSourceDialog::connectionCheck()
{
    QFETCH(bool, works);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(QString, shown);
    m_host->checkAnswer = works;
    m_host->checkMessage = message;
    DataSourceFields sources;
    sources.createDataSourceField(QStringLiteral("Orders")).setProperty(QStringLiteral("DSN"), QStringLiteral("orders-dsn"));
    DataSourceDialog dialog(sources.toXmlString(), nullptr);
    // Only the DSN comes from the stored list; user name and password are typed and never
    // confirmed with OK. The check has to use what the form holds at that moment.
    typeInto(&dialog, QStringLiteral("Username"), QStringLiteral("clerk"));
    typeInto(&dialog, QStringLiteral("Password"), QStringLiteral("s3cret"));

    ModalDialogDriver driver;
    // The lambda runs while click() below is blocked in the box, so capturing locals by reference
    // holds. A failed check in it returns only from the lambda and not from the test function.
    driver.onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Check result"));
        QCOMPARE(box->text(), shown);
        QCOMPARE(int(box->icon()), icon);
        // For a check that works the format is compared with itself and so left open; only the
        // failure case demands plain text.
        QCOMPARE(box->textFormat(), works ? box->textFormat() : Qt::PlainText);
        box->button(QMessageBox::Ok)->click();
    });
    checkButton(&dialog)->click();
    GUITEST_VERIFY_DRIVER(driver);
    // Exactly one check was made, and the host got the password as it was typed, not in its
    // scrambled form.
    QCOMPARE(m_host->checks, (QList<QStringList>{{"orders-dsn", "clerk", "s3cret"}}));
}

void tst_DataSourceDialog::dsnChooserOffersHostNames()
{
    m_host->dsnNames = QStringList{"orders-dsn", "stock-dsn"};
    DataSourceDialog dialog(QString(), nullptr);
    QCOMPARE(dialog.libraryItems(QString(), QStringLiteral("DSN"), QString()), m_host->dsnNames);
    // The second argument picks the property. Host names are offered for DSN only; Username stands
    // here for a property that has no list.
    QVERIFY(dialog.libraryItems(QString(), QStringLiteral("Username"), QString()).isEmpty());
    QCOMPARE(dialog.parentName(), QStringLiteral("DatabaseConnections"));
    // The dialog was built without a parent, yet it names itself here, so this is not the usual
    // QWidget parent.
    QCOMPARE(dialog.parentWidget(), static_cast<QWidget*>(&dialog));
}

void tst_DataSourceDialog::dsnChosenFromTheHostsNames()
{
    m_host->dsnNames = QStringList{"orders-dsn", "stock-dsn"};
    m_host->dispatch = true;
    // Needed in this test because cleanup() empties the registry after each one.
    GuiLib::registerPropertyEditorDialogs();
    DataSourceDialog dialog(DatabaseTesting::dataSourceList({"Orders"}), nullptr);
    QStringList offered;
    ModalDialogDriver driver;
    driver.onNextModal([&offered](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>();
        offered = rowTexts(list);
        list->setCurrentRow(1);
        EditorDialogTesting::button(modal, QStringLiteral("OK"))->click();
    });
    // The click opens the chooser modally and returns after it has closed, so the driver above had
    // to be ready first. It picks the second name, "stock-dsn", so the result cannot come from the
    // first entry being current.
    DatabaseTesting::formEditor(&dialog, QStringLiteral("DSN"))->findChild<QAbstractButton*>()->click();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(offered, m_host->dsnNames);
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QCOMPARE(DataSourceFields(dialog.dataSourcesXml()).getFields().at(0).getProperty(QStringLiteral("DSN")),
             QStringLiteral("stock-dsn"));
}

void tst_DataSourceDialog::dispatchAcceptsAndCancels_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled keeps the value") << false;
}

void tst_DataSourceDialog::dispatchAcceptsAndCancels()
{
    QFETCH(bool, accept);
    GuiLib::registerPropertyEditorDialogs();
    const QString stored = DatabaseTesting::dataSourceList({"Orders"});
    ModalDialogDriver driver;
    driver.onNextModal([accept](QWidget* modal) {
        QVERIFY(qobject_cast<DataSourceDialog*>(modal));
        // The added row becomes the current one, so the description typed next belongs to it; the
        // test then goes back to row 0 to rename "Orders".
        clickTool(modal, "addButton");
        typeInto(modal, QStringLiteral("Description"), QStringLiteral("Second desk"));
        sourceList(modal)->setCurrentRow(0);
        typeInto(modal, QStringLiteral("Data source"), QStringLiteral("Orders EU"));
        modal->findChild<QPushButton*>(accept ? QStringLiteral("okButton") : QStringLiteral("cancelButton"))->click();
    });
    bool cancelled = false;
    // Returns only after the driver has closed the dialog, so the answer and the cancelled flag
    // can be checked straight away.
    const QString answer = GuiLib::TorvexEditorManager::editProperty(
        {QStringLiteral("dbconnections"), stored, QStringLiteral("Define data sources"), QString(), nullptr,
         QStringLiteral("dbconnections"), QStringLiteral("dbconnections"), QString(), QString(), QString(), QString(),
         nullptr, nullptr}, &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(cancelled, !accept);
    if (!accept) {
        // After Cancel the answer is the very text passed in: the added row and the rename, both
        // made before the click, are dropped.
        QCOMPARE(answer, stored);
        return;
    }
    QCOMPARE(shownNames(answer), (QStringList{"Orders EU", "Data Source"}));
    QCOMPARE(DataSourceFields(answer).getFields().at(1).getProperty(QStringLiteral("Description")),
             QStringLiteral("Second desk"));
}

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_DataSourceDialog)
#include "tst_DataSourceDialog.moc"
