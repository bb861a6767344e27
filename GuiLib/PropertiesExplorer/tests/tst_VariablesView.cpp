// The variables view: what it reports while the host points it at a reference and when a user
// chooses, the focus filter, empty catalogues and groups, long sample values, the build dialogs
// of "Metadata" and "Database", its saved splitter state, and its headings in the packs' languages.
#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesView.h"
#include "GuiLib/PropertiesExplorer/tests/VariablesTesting.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>

using GuiLib::EditorDialogRegistry;
using GuiLib::VariablesView;
using namespace VariablesTesting;

// Exercises VariablesView from the outside: a test builds a view, acts on its child widgets or on
// syncWithConditionRow, and checks the emitted signals, the widget texts and the reference string
// the view would hand over. The catalogue and the dialog registry are process-wide, so init
// installs a known catalogue and a host before the view exists, and cleanup takes both back and
// empties the registry. A test that needs another catalogue or a dialog sets it in its own body.
// The metatype declaration lets a spied Variable be read back out of a QVariant.
Q_DECLARE_METATYPE(Variable)

class tst_VariablesView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void synchronizeOnlyForUserChanges();
    void syncWithConditionRow_data();
    void syncWithConditionRow();
    void syncToTheCurrentVariableRefillsArguments();
    void focusNeverChoosesAVariable();
    void emptyCatalogue();
    void groupWithoutVariables();
    void longSampleValueShownWhole();
    void buildDialogs_data();
    void buildDialogs();
    void unsetBuildDialogDoesNothing();
    void builtPathThatWouldNotReadBackIsNotInserted();
    void garbledSplitterStateKeepsTheLayout();
    void variablesHeadingInEachLanguage_data();
    void variablesHeadingInEachLanguage();

private:
    QString title(const VariablesView& view) const
    {
        // The label has to keep this object name: findChild returns null for an unknown one, and
        // the result is dereferenced directly.
        return view.findChild<QLabel*>(QStringLiteral("titleLabel"))->text();
    }

    // Held by pointer so that init and cleanup can give every test function and data row a host of
    // its own; QtTest uses one test object for all of them.
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
};

void tst_VariablesView::init()
{
    // Must come before the test body, because a view fills its lists while it is constructed;
    // emptyCatalogue relies on the same order when it swaps the catalogue first.
    installCatalogue();
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
}

void tst_VariablesView::cleanup()
{
    m_host.reset();
    // Drops the dialog functions a test registered. Those of buildDialogs capture its locals by
    // reference, and these are gone once cleanup runs, so a later test must not be able to call
    // them. QtTest runs cleanup after a failed test too.
    EditorDialogRegistry::instance() = {};
    resetCatalogue();
}

void tst_VariablesView::synchronizeOnlyForUserChanges()
{
    VariablesView view(nullptr, false);
    // The spies are attached after construction, so signals from the view's own set-up are not
    // counted.
    QSignalSpy synchronized(&view, &VariablesView::synchronize);
    QSignalSpy changed(&view, &VariablesView::variableChanged);

    // Being pointed at a reference by the host is announced through variableChanged but not
    // through synchronize, which is kept for choices made in the view itself.
    view.syncWithConditionRow(Variable(QStringLiteral("Job.Size"), {{"Case", "upper"}}));
    QCOMPARE(synchronized.count(), 0);
    QVERIFY(changed.count() > 0);
    QCOMPARE(view.currentVariableText(), QStringLiteral("[Job.Size:Case=\"upper\"]"));

    // Cleared so that last() below can only be an emission caused by the user's choice.
    changed.clear();
    choose(&view, QStringLiteral("Iptc"), QStringLiteral("City"));
    QVERIFY(synchronized.count() > 0);
    // Choosing a group and then a variable may emit more than once, so just the final emission is
    // held to the chosen variable.
    QCOMPARE(synchronized.last().first().value<Variable>().fullName, QStringLiteral("Iptc.City"));
    QCOMPARE(changed.last().first().toString(), QStringLiteral("[Iptc.City]"));
}

void tst_VariablesView::syncWithConditionRow_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("button");

    // The view starts on the first group's first variable, Database.Text.
    const QString first = QStringLiteral("[Database.Text:Connection=\"\",SQL=\"\"]");
    // The name is matched without regard to case, and the reference is written in the catalogue's
    // own spelling: "IPTC.City" comes back as [Iptc.City].
    QTest::newRow("IPTC spelling") << "IPTC.City" << "[Iptc.City]" << "Update variable";
    QTest::newRow("any letter case") << "job.size" << "[Job.Size]" << "Update variable";
    // Without a dot there is no group to look for: the starting variable stays and the button
    // keeps offering an insert.
    QTest::newRow("no dot") << "JobName" << first << "Insert variable";
    QTest::newRow("no reference") << "" << first << "Insert variable";
    // The button text does not depend on the name being found. This name has a dot, so the button
    // offers an update although the view stays on its first variable.
    QTest::newRow("unknown group") << "Nowhere.Name" << first << "Update variable";
    // The group is found and selected even if the variable is not; the view then lands on Job.Name
    // instead of staying in Database.
    QTest::newRow("unknown variable in a known group") << "Job.Nothing" << "[Job.Name]" << "Update variable";
}

void tst_VariablesView::syncWithConditionRow()
{
    QFETCH(QString, fullName);
    QFETCH(QString, reference);
    QFETCH(QString, button);
    VariablesView view(nullptr, false);
    view.syncWithConditionRow(Variable(fullName));
    QCOMPARE(view.currentVariableText(), reference);
    QCOMPARE(insertButton(&view)->text(), button);
}

void tst_VariablesView::syncToTheCurrentVariableRefillsArguments()
{
    VariablesView view(nullptr, false);
    view.syncWithConditionRow(Variable(QStringLiteral("Job.Size"), {{"Case", "upper"}}));
    // Attached only after the first sync, so the counts below belong to the second one alone.
    QSignalSpy changed(&view, &VariablesView::variableChanged);
    QSignalSpy synchronized(&view, &VariablesView::synchronize);
    // The row for Job.Size is already current, so the list has no row change to report. The
    // arguments still have to be refilled: "upper" gives way to "lower", and After, left out of
    // the reference while unset, now appears in it.
    view.syncWithConditionRow(Variable(QStringLiteral("Job.Size"), {{"Case", "lower"}, {"After", "-"}}));
    QCOMPARE(changed.count(), 0); // no row handler ran
    QCOMPARE(synchronized.count(), 0);
    QCOMPARE(view.currentVariableText(), QStringLiteral("[Job.Size:Case=\"lower\",After=\"-\"]"));
}

void tst_VariablesView::focusNeverChoosesAVariable()
{
    VariablesView view(nullptr, false);
    QListWidget* list = variables(&view);
    // Without a current item, a Qt item view may make its first row current when it receives
    // keyboard focus; the loop needs that starting point to show that the list stays unselected.
    list->setCurrentItem(nullptr);
    QCOMPARE(list->currentRow(), -1);
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
        QFocusEvent focusIn(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(list, &focusIn);
        // A new event starts out accepted, so this proves that the view explicitly ignored it on
        // the way to the list.
        QVERIFY(!focusIn.isAccepted());
        QCOMPARE(list->currentRow(), -1);
    }
}

void tst_VariablesView::emptyCatalogue()
{
    // Replaces the catalogue from init before the view reads it; cleanup resets it for the next
    // test.
    QVCore::BaseVariableManager::instance()->setCatalogue({}, {});
    VariablesView view(nullptr, false);
    QSignalSpy inserted(&view, &VariablesView::insertUpdateVariable);
    QCOMPARE(groups(&view)->count(), 0);
    QCOMPARE(variables(&view)->count(), 0);
    // With nothing to select, the title and the description keep the texts the widgets start with,
    // so these are not signs of a selected variable.
    QCOMPARE(title(view), QStringLiteral("Job.Size (Text)"));
    QCOMPARE(view.findChild<QTextEdit*>(QStringLiteral("descriptionEdit"))->toPlainText(),
             QStringLiteral("Description of the Group/Variable"));
    // The button stays enabled here, unlike in groupWithoutVariables. What prevents an insert is
    // the empty reference, as the click below shows.
    QVERIFY(insertButton(&view)->isEnabled());
    QVERIFY(view.currentVariableText().isEmpty());
    QVERIFY(view.currentVariable().fullName.isEmpty());
    insertButton(&view)->click();
    QCOMPARE(inserted.count(), 0);
}

void tst_VariablesView::groupWithoutVariables()
{
    // Listed as "IPTC", looked up as "Iptc": the catalogue has no variables under that name.
    QVCore::BaseVariableManager::instance()->setCatalogue({variable("IPTC.Caption", 0)}, {});
    VariablesView view(nullptr, false);
    QCOMPARE(groups(&view)->currentItem()->text(), QStringLiteral("IPTC"));
    QCOMPARE(variables(&view)->count(), 0);
    // A group is selected but has no variable to insert, so the button is disabled.
    QVERIFY(!insertButton(&view)->isEnabled());
    auto* arguments = view.findChild<GuiLib::ArgumentsWidget*>();
    // The view is never shown, so isVisible() would be false for each field and prove nothing.
    // isVisibleTo() asks whether the field would appear if its parent did.
    for (const QWidget* field : arguments->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(!field->isVisibleTo(arguments), qPrintable(field->objectName()));
    // The name is still put together from the looked-up group, the dot and an empty variable part,
    // while the reference text stays empty. Code that tests only fullName for emptiness would take
    // this for a variable.
    QCOMPARE(view.currentVariable().fullName, QStringLiteral("Iptc."));
    QVERIFY(view.currentVariableText().isEmpty());
}

void tst_VariablesView::longSampleValueShownWhole()
{
    VariablesView view(nullptr, false);
    auto* sample = view.findChild<QTextEdit*>(QStringLiteral("sampleValueEdit"));
    QVERIFY(!sample->isVisibleTo(&view));
    // 3 + 4997 = 5000 characters. The leading tag would vanish from toPlainText() if the value
    // were taken as rich text.
    const QString value = QStringLiteral("<b>") + QString(4997, QLatin1Char('v'));
    view.setSampleValue(value);
    QVERIFY(sample->isVisibleTo(&view));
    QCOMPARE(sample->toPlainText(), value);
    // The field holds the whole value, but the tool tip is built from the first 2048 characters:
    // the tag and 2045 of the letters, escaped so that the tag shows as text.
    QCOMPARE(sample->toolTip(), Qt::convertFromPlainText(value.left(2048), Qt::WhiteSpaceNormal));
    // An empty value brings the placeholder text back instead of leaving the field blank.
    view.setSampleValue(QString());
    QCOMPARE(sample->toPlainText(), QStringLiteral("Sample value"));
}

void tst_VariablesView::buildDialogs_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("hideInsert");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("reference");

    const QString location = QStringLiteral("[Metadata.Text:Dataset=\"Xmp\",Path=\"/x:a\"]");
    const QString query = QStringLiteral("[Database.Text:Connection=\"dsn\",SQL=\"SELECT 1\"]");
    // The received column is what the dialog factory was given, joined by bars: the title, the
    // full name of the variable it starts from, and its last flag as yes or no.
    QTest::newRow("location path") << "Metadata" << false << "Build location path|Metadata.Text|yes" << location;
    QTest::newRow("location path, no insert") << "Metadata" << true << "Build location path|Metadata.Text|yes"
                                              << location;
    // The SQL factory gets no title, so its row records the variable and whether the view itself
    // was passed as the dialog's parent.
    QTest::newRow("SQL statement") << "Database" << false << "Database.Text|view" << query;
}

void tst_VariablesView::buildDialogs()
{
    QFETCH(QString, group);
    QFETCH(bool, hideInsert);
    QFETCH(QString, received);
    QFETCH(QString, reference);

    QString receivedText;
    EditorDialogRegistry& registry = EditorDialogRegistry::instance();
    // A registered entry is a pair of functions: the first creates the dialog, the second reads
    // the result out of it once it has been accepted. A plain QDialog is enough, since the second
    // returns fixed values.
    registry.locationPathDialog = EditorDialogRegistry::LocationPath(
        [&receivedText](QWidget* parent, const QString& title, QVCore::LocationInfo* start, bool all) -> QDialog* {
            receivedText = title + QLatin1Char('|') + start->ToVariable().fullName + (all ? "|yes" : "|no");
            return new QDialog(parent);
        },
        [](QDialog&) {
            QVCore::LocationInfo built;
            built.dataset = QStringLiteral("Xmp");
            built.locationPath = QStringLiteral("/x:a");
            built.valueType = QStringLiteral("Text");
            return built;
        });
    // Has to exist before the SQL entry is registered, because that lambda captures it. The entry
    // is still found, so the view looks into the registry on the click and not during
    // construction.
    VariablesView view(nullptr, hideInsert);
    registry.sqlStatementDialog = EditorDialogRegistry::SqlStatement(
        [&receivedText, &view](const Variable& statement, QWidget* parent, bool) -> QDialog* {
            receivedText = statement.fullName + (parent == &view ? "|view" : "|other");
            return new QDialog(parent);
        },
        [](QDialog&) { return Variable(QStringLiteral("Database.Text"), {{"Connection", "dsn"}, {"SQL", "SELECT 1"}}); });

    // Done before the spies are attached, so the counts below come from the build button alone.
    choose(&view, group, QStringLiteral("Text"));
    QSignalSpy inserted(&view, &VariablesView::insertUpdateVariable);
    QSignalSpy changed(&view, &VariablesView::variableChanged);
    QSignalSpy synchronized(&view, &VariablesView::synchronize);
    QSignalSpy restored(&view, &VariablesView::restoreSelection);
    GuiTest::ModalDialogDriver driver;
    // Armed before the click, because the click does not return until the modal dialog has been
    // closed.
    driver.onNextModal(GuiTest::ModalDialogDriver::accept());
    view.findChild<QPushButton*>(QStringLiteral("buildButton"))->click();
    GUITEST_VERIFY_DRIVER(driver);

    QCOMPARE(receivedText, received);
    // Sent once on either path, whether or not the view may insert.
    QCOMPARE(restored.count(), 1);
    // Without an insert button the built reference is published as a change made by the user;
    // otherwise it is inserted at once and the button goes back to offering an insert.
    if (hideInsert) {
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(changed.last().first().toString(), reference);
        QCOMPARE(synchronized.count(), 1);
    } else {
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().first().toString(), reference);
        QCOMPARE(insertButton(&view)->text(), QStringLiteral("Insert variable"));
    }
}

// An XPath predicate with a double-quoted literal would end the Path value at its `"]`: the built
// path stays in its field, refused, and nothing is inserted.
void tst_VariablesView::builtPathThatWouldNotReadBackIsNotInserted()
{
    // Counted from 1, the closing quote is character 11 and the bracket after it character 12,
    // which is the position the refusal names below.
    const QString path = QStringLiteral("/a[@id=\"r1\"]");
    EditorDialogRegistry::instance().locationPathDialog = EditorDialogRegistry::LocationPath(
        [](QWidget* parent, const QString&, QVCore::LocationInfo*, bool) -> QDialog* { return new QDialog(parent); },
        [&path](QDialog&) {
            QVCore::LocationInfo built;
            built.locationPath = path;
            built.valueType = QStringLiteral("Text");
            return built;
        });
    VariablesView view(nullptr, false);
    choose(&view, QStringLiteral("Metadata"), QStringLiteral("Text"));
    QSignalSpy inserted(&view, &VariablesView::insertUpdateVariable);
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal(GuiTest::ModalDialogDriver::accept());
    view.findChild<QPushButton*>(QStringLiteral("buildButton"))->click();
    GUITEST_VERIFY_DRIVER(driver);

    // Accepting the dialog is not enough: the reference must be readable again before it is
    // inserted.
    QCOMPARE(inserted.count(), 0);
    auto* pathEdit = view.findChild<QLineEdit*>(QStringLiteral("argument3Edit"));
    // The refused path is kept in the field, so the user can correct it instead of building it
    // again.
    QCOMPARE(pathEdit->text(), path);
    QVERIFY(FieldRefusal::refusal(pathEdit).contains(QStringLiteral("position 11 is followed by ]")));
    QVERIFY(!insertButton(&view)->isEnabled());
}

void tst_VariablesView::unsetBuildDialogDoesNothing()
{
    VariablesView view(nullptr, false);
    choose(&view, QStringLiteral("Metadata"), QStringLiteral("Text"));
    QSignalSpy inserted(&view, &VariablesView::insertUpdateVariable);
    QSignalSpy restored(&view, &VariablesView::restoreSelection);
    // No dialog is registered for this group, so the click has to return by itself; no driver is
    // armed that could close one. restoreSelection, sent once after a dialog in buildDialogs, is
    // not sent either.
    view.findChild<QPushButton*>(QStringLiteral("buildButton"))->click();
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(restored.count(), 0);
}

void tst_VariablesView::garbledSplitterStateKeepsTheLayout()
{
    const QString key = QStringLiteral("Editors/VariablesView_SplitterState");
    QList<int> defaultSizes;
    {
        VariablesView view(nullptr, false);
        // The sample field is hidden until it has a value, so it is shown in each view here to
        // make the compared sizes cover the same panes.
        view.setSampleValue(QStringLiteral("shown"));
        view.resize(900, 500);
        view.show();
        // Taken from a view that found no saved state. The block then destroys the view, so the
        // state it writes is in the settings for the check that follows.
        defaultSizes = view.findChild<QSplitter*>()->sizes();
    }
    QVERIFY(m_host->settings().value(key).typeId() == QMetaType::QByteArray);
    for (const QByteArray& state : {QByteArray("garbage"), QByteArray(3, '\xff')}) {
        // Stored before the view is built, and again for each state, so anything the previous view
        // saved is overwritten.
        m_host->setValue(key, state);
        VariablesView view(nullptr, false);
        view.setSampleValue(QStringLiteral("shown"));
        view.resize(900, 500);
        view.show();
        QCOMPARE(view.findChild<QSplitter*>()->sizes(), defaultSizes);
    }
}

void tst_VariablesView::variablesHeadingInEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    QTest::newRow("English") << QString() << QStringLiteral("Job variables");
    // German puts the group's name first and French puts it last, so a heading glued together in a
    // fixed order would fail one of the two rows.
    QTest::newRow("German") << QStringLiteral("deDE") << QStringLiteral("Job-Variablen");
    QTest::newRow("French") << QStringLiteral("frFR") << QStringLiteral("Variables Job");
}

// The heading above a group's variables is one sentence of the language with the group's name in
// it, where the language puts it.
void tst_VariablesView::variablesHeadingInEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, heading);
    // Installed before the view creates its texts, and kept in a local so that it lasts until the
    // view is gone. A null result is accepted as having no pack to install.
    const auto pack = GuiTest::packLanguage(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(!pack || pack->isInstalled());
    VariablesView view(nullptr, false);
    // The view starts on the Database group, so Job has to be selected. constFirst() requires a
    // match, which the installed catalogue has to supply.
    groups(&view)->setCurrentItem(groups(&view)->findItems(QStringLiteral("Job"), Qt::MatchExactly).constFirst());
    QCOMPARE(view.findChild<QLabel*>(QStringLiteral("variablesLabel"))->text(), heading);
}

QTEST_MAIN(tst_VariablesView)
#include "tst_VariablesView.moc"
