// The submitting dialog of the root object over the fake engine: runs without paths or submit
// points, submit points arriving while it is open or not, the header texts, the job-name rule and
// "Select...", what the note beside a disabled OK says, and a job folder that cannot be made or
// filled.
#include "ClientCoreFixture.h"
#include "SubmittingTestSupport.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"

#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionView.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ApplicationDataPath.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Submitting/JobFolder.h"
#include "Client/Submitting/SelectSubmitPointDialog.h"
#include "Client/Submitting/SelectSubmitPointView.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "NetworkViewLayer/Sources/NetworkViewDialogs.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"
#include "tests/GuiTestSupport/WheelScrolling.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using ClientLib09::SubmitPointRecord;
using Client09::ClientCore;
using Client09::SubmittingDialog;
using GuiTest::ModalDialogDriver;

namespace {

template <typename Widget>
Widget* dialogPart(QWidget* parent, const char* name)
{
    return parent->findChild<Widget*>(QLatin1String(name));
}

bool writeFileBytes(const QString& path, const QByteArray& data = "content")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

class tst_SubmittingDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;

    SubmittingDialog* dialog() const { return m_fixture->core()->submittingDialog(); }
    ClientLib09::FakeServerProxy* engine() const { return m_fixture->engine(); }
    TorvexSupportUI::GTSUMetadataExplorer* explorer() const
    {
        return dialogPart<TorvexSupportUI::GTSUMetadataExplorer>(dialog(), "SubmitMetadataView");
    }
    QPushButton* ok() const { return dialogPart<QPushButton>(dialog(), "OkButton"); }
    // The engine's delivery of a server's submit points. (The client's event receiver, which routes
    // them to the dialog, closes for good with the first root object of the process.)
    void deliver(int serverId, const QList<SubmitPointRecord>& points)
    {
        ClientLib09::SubmitPointsArrivedEvent arrived(ulong(serverId), points);
        QVERIFY(QCoreApplication::sendEvent(dialog(), &arrived));
    }
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QStringList submitCalls() const { return engine()->calls().filter(QStringLiteral("submitFiles")); }
    // Runs the dialog for the paths and presses OK after `prepare`: the critical box "Can't submit
    // job" has to come with the dialog still open, which is then cancelled. Answers the box's text.
    QString refusedSubmission(const QStringList& paths, const std::function<void()>& prepare)
    {
        QString message;
        ModalDialogDriver driver;
        driver.onNextModal([&](QWidget*) {
            prepare();
            ok()->click();
            QVERIFY(dialog()->isVisible());
            dialog()->reject();
        });
        driver.onNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Can't submit job"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            message = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        dialog()->executeDialog(paths);
        [&] { GUITEST_VERIFY_DRIVER(driver); }();
        return message;
    }

private slots:
    void initTestCase()
    {
        GuiTest::useFixedFont();
        m_fixture = std::make_unique<ClientCoreTest::Fixture>();
    }
    void init();
    void cleanup();
    void cleanupTestCase() { m_fixture.reset(); }

    void emptyListReturnsZeroShowingNothing();
    void withoutSubmitPointsNothingIsChosenAndOkIsDisabled();
    void pointsArrivingAgainKeepTheChoice_data();
    void pointsArrivingAgainKeepTheChoice();
    void typedValuesSurviveTheSamePointsArrivingAgain();
    void opensAgainAtItsFirstFields_data();
    void opensAgainAtItsFirstFields();
    void aSecretFieldTakesTheFocusWithNothingSelected_data();
    void aSecretFieldTakesTheFocusWithNothingSelected();
    void otherEventsOfType1032AreNotTaken();
    void headerTexts_data();
    void headerTexts();
    void oneJobFolderNeedsANameExceptRightAfterSelect();
    void disabledOkSaysWhy();
    void jobNameRefusesControlCharacters();
    void failedCopyKeepsTheDialogOpenAndLeavesNoFolder();
    void jobFolderOutsideItsPrivateFolderIsRefused();
};

void tst_SubmittingDialog::init()
{
    ClientCoreTest::clearSettings();
    m_fixture->start();
    engine()->addServer(QStringLiteral("Press North"));
    engine()->addServer(QStringLiteral("Bindery"));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_SubmittingDialog::cleanup()
{
    // The fake engine never releases the uploads it is handed: the pane frees them at its end.
    m_fixture->stop();
}

void tst_SubmittingDialog::emptyListReturnsZeroShowingNothing()
{
    QCOMPARE(dialog()->executeDialog({}), 0);
    QVERIFY(!dialog()->isVisible());
}

void tst_SubmittingDialog::withoutSubmitPointsNothingIsChosenAndOkIsDisabled()
{
    writeFileBytes(path("a.pdf"));
    ModalDialogDriver driver;
    driver.onNextModal([this](QWidget* modal) {
        QCOMPARE(modal, static_cast<QWidget*>(dialog()));
        QCOMPARE(dialog()->windowTitle(), QStringLiteral("Submitting jobs"));
        QCOMPARE(dialog()->currentIndex(), -1);
        QVERIFY(dialogPart<QLabel>(dialog(), "PointName")->text().isEmpty());
        QVERIFY(dialogPart<QLabel>(dialog(), "PointPicture")->pixmap().isNull());
        QVERIFY(explorer()->values().isEmpty());
        QVERIFY(!ok()->isEnabled());
        QCOMPARE(ok()->toolTip(), QStringLiteral("Choose a submit point with \"Select...\"."));
        dialogPart<QPushButton>(dialog(), "CancelButton")->click();
    });
    QCOMPARE(dialog()->executeDialog({path("a.pdf")}), int(QDialog::Rejected));
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(submitCalls().isEmpty());
}

// The choice after a server's points arrive again: the current point when it is still there (same
// point, server and flow ids), else the point remembered last, else none.
void tst_SubmittingDialog::pointsArrivingAgainKeepTheChoice_data()
{
    QTest::addColumn<bool>("currentStays");
    QTest::addColumn<bool>("rememberedStays");
    QTest::addColumn<QString>("chosenDisplayName");
    QTest::newRow("current still there") << true << true << "Covers";
    QTest::newRow("current gone, remembered there") << false << true << "Brochures in";
    QTest::newRow("current and remembered gone") << false << false << "";
}

void tst_SubmittingDialog::pointsArrivingAgainKeepTheChoice()
{
    QFETCH(bool, currentStays);
    QFETCH(bool, rememberedStays);
    const QList<SubmitPointRecord> points = SubmittingTest::fivePoints();
    deliver(101, {points.at(0), points.at(1)});
    deliver(102, {points.at(2), points.at(3)});
    // The first point arrived with nothing remembered: none is chosen, then the first is chosen
    // and remembered, then the current one moves to the bindery's "Covers".
    QCOMPARE(dialog()->currentIndex(), -1);
    dialog()->submitPointChanged(0);
    QCOMPARE(QSettings().value(QStringLiteral("Default/last used submit point")).toString(),
             QStringLiteral("127.0.0.1:51088:1:SP1"));
    dialog()->submitPointChanged(2);
    QSettings().setValue(QStringLiteral("Default/last used submit point"), QStringLiteral("127.0.0.1:51088:1:SP1"));

    // The press's points come again, in another order, and the bindery's change.
    deliver(101, rememberedStays ? QList<SubmitPointRecord> {points.at(4), points.at(0)} : QList<SubmitPointRecord> {points.at(4)});
    SubmitPointRecord moved = points.at(2);
    moved.flowId = QStringLiteral("9");
    deliver(102, currentStays ? QList<SubmitPointRecord> {points.at(3), points.at(2)} : QList<SubmitPointRecord> {moved});

    const int index = dialog()->currentIndex();
    QFETCH(QString, chosenDisplayName);
    if (chosenDisplayName.isEmpty()) {
        QCOMPARE(index, -1);
        QVERIFY(dialogPart<QLabel>(dialog(), "PointName")->text().isEmpty());
        QVERIFY(!ok()->isEnabled());
    } else {
        QVERIFY(index >= 0);
        QCOMPARE(dialog()->submitPoints().at(index).displayName, chosenDisplayName);
        QCOMPARE(dialogPart<QLabel>(dialog(), "PointName")->text(), chosenDisplayName);
    }
    QCOMPARE(dialog()->submitPoints().size(), (rememberedStays ? 2 : 1) + (currentStays ? 2 : 1));
}

// The engine delivers the points at every refresh: values typed into the current point's fields
// stay while its fields are the same, and go when its fields change.
void tst_SubmittingDialog::typedValuesSurviveTheSamePointsArrivingAgain()
{
    SubmitPointRecord point = SubmittingTest::fivePoints().at(0);
    point.metadataXml = SubmittingTest::customerAndOrderFields();
    deliver(101, {point});
    dialog()->submitPointChanged(0);
    QVERIFY(MetadataFormTesting::type(explorer(), QStringLiteral("Customer"), QStringLiteral("ACME")));
    deliver(101, {SubmittingTest::fivePoints().at(1), point});
    QCOMPARE(dialog()->currentIndex(), 1);
    QVERIFY(explorer()->values().contains(QLatin1String("ACME")));

    point.metadataXml = TorvexTestServer::metadataFieldSetXml({{QStringLiteral("Customer"), QStringLiteral("Client"), QString(), true}});
    deliver(101, {point});
    QCOMPARE(dialog()->currentIndex(), 0);
    QVERIFY(!explorer()->values().contains(QLatin1String("ACME")));
    QVERIFY(MetadataFormTesting::rowShown(explorer(), QStringLiteral("Client")));
}

void tst_SubmittingDialog::opensAgainAtItsFirstFields_data()
{
    // The fields "Field 1" to "Field 40" of the first point and "Other 1" to "Other 40" of the second:
    // the one that is a secret (a password holding a value), the one that is required and empty (0:
    // none), and the one the focus starts in.
    QTest::addColumn<int>("secret");
    QTest::addColumn<int>("required");
    QTest::addColumn<int>("focused");
    QTest::newRow("the 15th a secret") << 15 << 0 << 1;
    QTest::newRow("the first a secret") << 1 << 0 << 1;
    QTest::newRow("the third required and empty") << 15 << 3 << 3;
    QTest::newRow("the 35th required and empty, out of sight") << 1 << 35 << 35;
}

// The dialog is kept between submissions: the fields of a new one start at the top, wherever the
// user left the last one's, with the focus in the first field (the first required empty one where
// there is one, brought into sight): nothing typed at once goes into a field out of sight, and a
// secret that takes the focus has nothing selected, so no key replaces it unseen. The same holds
// when the submit point is changed inside the dialog, from the bottom of the last point's fields.
void tst_SubmittingDialog::opensAgainAtItsFirstFields()
{
    QFETCH(int, secret);
    QFETCH(int, required);
    QFETCH(int, focused);
    const auto fieldsNamed = [&](const QString& name) {
        QList<TorvexTestServer::MetadataFieldFixture> fields;
        for (int i = 1; i <= 40; ++i) {
            TorvexTestServer::MetadataFieldFixture field {
                name + QString::number(i), QStringLiteral("%1 %2").arg(name).arg(i), QStringLiteral("value"), i == required};
            if (i == secret) {
                field.type = QStringLiteral("password");
                field.value = QStringLiteral("hunter2");
            } else if (i == required) {
                field.value.clear();
            }
            fields.append(field);
        }
        return TorvexTestServer::metadataFieldSetXml(fields);
    };
    SubmitPointRecord first = SubmittingTest::fivePoints().at(0);
    first.metadataXml = fieldsNamed(QStringLiteral("Field"));
    SubmitPointRecord second = SubmittingTest::fivePoints().at(1);
    second.metadataXml = fieldsNamed(QStringLiteral("Other"));
    deliver(101, {first, second});
    writeFileBytes(path("a.pdf"));
    auto* area = dialogPart<QScrollArea>(dialog(), "MetadataScrollArea");
    QVERIFY(area);
    QScrollBar* bar = area->verticalScrollBar();

    // Where the form starts, once what a change set off has run: the label of the field with the
    // keyboard focus, and whether the form shows from the top, or, for a field out of sight at the
    // top, shows that field.
    const QString where = required > 10 ? QStringLiteral("scrolled to it") : QStringLiteral("from the top");
    QStringList seen;
    const auto look = [&](const QString& name) {
        // The desktop makes the dialog active again once the point's chooser is gone, as the offscreen
        // screen does not always.
        if (!dialog()->isActiveWindow())
            QApplication::setActiveWindow(dialog());
        QVERIFY(dialog()->isActiveWindow());
        const auto startsAt = [&] {
            QWidget* focus = QApplication::focusWidget();
            auto* row = focus ? qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(focus->parentWidget()) : nullptr;
            const QLabel* label = row ? MetadataFormTesting::labelOf(explorer(), row) : nullptr;
            if (!label)
                return QStringLiteral("no field");
            const QRect inView(focus->mapTo(area->viewport(), QPoint()), focus->size());
            // A field whose text is selected has it replaced by the next key: a secret's unseen.
            const auto* line = qobject_cast<QLineEdit*>(focus);
            return QStringLiteral("%1, %2%3").arg(label->text(),
                bar->value() == 0                             ? QStringLiteral("from the top")
                    : area->viewport()->rect().contains(inView) ? QStringLiteral("scrolled to it")
                                                                : QStringLiteral("out of sight"),
                line && line->echoMode() != QLineEdit::Normal && line->hasSelectedText()
                    ? QStringLiteral(", its secret selected")
                    : QString());
        };
        const QString expected = QStringLiteral("%1 %2, %3").arg(name).arg(focused).arg(where);
        QTRY_COMPARE(startsAt(), expected);
        seen << startsAt();
    };
    ModalDialogDriver driver;
    // Opened, read to the last field, the other point chosen there, read to its end, cancelled.
    driver.onNextModal([&](QWidget*) {
        look(QStringLiteral("Field"));
        QVERIFY(bar->maximum() > 0);
        // Where the wheel takes a user who reads to the last field.
        QVERIFY(GuiTest::wheelToTheEnd(area));
        QTest::mouseClick(dialogPart<QPushButton>(dialog(), "SelectButton"), Qt::LeftButton);
        look(QStringLiteral("Other"));
        QVERIFY(GuiTest::wheelToTheEnd(area));
        QTest::mouseClick(dialogPart<QPushButton>(dialog(), "CancelButton"), Qt::LeftButton);
    });
    driver.onNextModal([](QWidget* modal) {
        auto* chooser = qobject_cast<Client09::SelectSubmitPointDialog*>(modal);
        QVERIFY(chooser);
        chooser->view()->selectRow(1);
        chooser->accept();
    });
    dialog()->executeDialog({path("a.pdf")});
    GUITEST_VERIFY_DRIVER(driver);
    // Opened again: the point chosen last, from its top.
    driver.onNextModal([&](QWidget*) {
        look(QStringLiteral("Other"));
        QTest::mouseClick(dialogPart<QPushButton>(dialog(), "CancelButton"), Qt::LeftButton);
    });
    dialog()->executeDialog({path("a.pdf")});
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, (QStringList {QStringLiteral("Field %1, %2").arg(focused).arg(where),
                                 QStringLiteral("Other %1, %2").arg(focused).arg(where),
                                 QStringLiteral("Other %1, %2").arg(focused).arg(where)}));
}

void tst_SubmittingDialog::aSecretFieldTakesTheFocusWithNothingSelected_data()
{
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    // The editor whose chooser or dialog the field opens and the user cancels; none: Tab alone.
    QTest::addColumn<QString>("cancelled");
    struct Secret
    {
        const char* name;
        QString editors;
        QString type;
        QString value;
        QString chooser;
    };
    const Secret secrets[] = {
        {"a password typed in place", "inline", "password", "hunter2", QString()},
        {"masked text", "inline;hidden", "string", "hunter2", QString()},
        {"a secret folder on a server", "choosedir", "password", "/Archive/2025", "choosedir"},
        {"a secret folder on this computer", "choosefolder", "password", "/Archive/2025", "choosefolder"},
        {"a secret file", "choosefile", "password", "/Archive/2025/a.pdf", "choosefile"},
        {"a secret date", "calendardate", "password", "2025-01-15", "calendardate"},
        {"a secret library item", "askplugin", "password", "Offset", "askplugin"},
        {"a password list", "passwdef", "string",
         R"(<ValueDescription Type="passwdef"><Value>hunter2</Value></ValueDescription>)", "passwdef"},
        {"a secret chosen, that may be typed", "choosefolder;inline", "password", "/Archive/2025", "choosefolder"},
    };
    for (const Secret& secret : secrets) {
        QTest::addRow("%s, by Tab", secret.name) << secret.editors << secret.type << secret.value << QString();
        if (!secret.chooser.isEmpty()) {
            QTest::addRow("%s, by Tab, then its chooser's Cancel", secret.name)
                << secret.editors << secret.type << secret.value << secret.chooser;
        }
    }
}

// A field of the form that shows a secret, masked or as its mask or summary, takes the focus with
// nothing of it selected: from Tab, and back from its chooser or dialog after Cancel. A selected
// secret would go whole with the next key, unseen.
void tst_SubmittingDialog::aSecretFieldTakesTheFocusWithNothingSelected()
{
    QFETCH(QString, editors);
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, cancelled);
    GuiLib::registerPropertyEditorDialogs();
    NetworkViewLayer::registerEditorDialogs();
    TorvexTestServer::MetadataFieldFixture before{QStringLiteral("Before"), QStringLiteral("Before"), QStringLiteral("plain")};
    TorvexTestServer::MetadataFieldFixture secret{QStringLiteral("Secret"), QStringLiteral("Secret"), value};
    secret.editors = editors;
    secret.type = type;
    secret.defaultValue = value;
    SubmitPointRecord point = SubmittingTest::fivePoints().at(0);
    point.metadataXml = TorvexTestServer::metadataFieldSetXml({before, secret});
    deliver(101, {point});
    writeFileBytes(path("a.pdf"));

    GuiTest::ScriptedFileChooser chooser;
    QString seen;
    ModalDialogDriver driver;
    driver.onNextModalOf("Client09::SubmittingDialog", [&](QWidget*) {
        auto* beforeField = MetadataFormTesting::rowOf(explorer(), QStringLiteral("Before")).editor->findChild<QLineEdit*>();
        TorvexSupportCommon::GenericPropertyEditor* row = MetadataFormTesting::rowOf(explorer(), QStringLiteral("Secret")).editor;
        QVERIFY(beforeField && row);
        QTest::mouseClick(beforeField, Qt::LeftButton);
        QTest::keyClick(beforeField, Qt::Key_Tab);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field && row->isAncestorOf(field));
        const auto look = [field] { return field->hasSelectedText() ? QStringLiteral("selected") : QStringLiteral("not selected"); };
        seen = look();
        if (!cancelled.isEmpty()) {
            if (cancelled == QLatin1String("choosefolder") || cancelled == QLatin1String("choosefile"))
                chooser.cancel();
            else
                driver.onNextModal(ModalDialogDriver::reject());
            QVERIFY(MetadataFormTesting::openEditor(row, cancelled));
            // The desktop makes the dialog active again once the chooser is gone, as the offscreen
            // screen does not always.
            if (!dialog()->isActiveWindow())
                QApplication::setActiveWindow(dialog());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
            seen += QStringLiteral(", after Cancel ") + look();
        }
        dialog()->reject();
    });
    dialog()->executeDialog({path("a.pdf")});
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, cancelled.isEmpty() ? QStringLiteral("not selected") : QStringLiteral("not selected, after Cancel not selected"));
    QCOMPARE(chooser.pendingAnswers(), 0);
}

void tst_SubmittingDialog::otherEventsOfType1032AreNotTaken()
{
    QEvent stranger(static_cast<QEvent::Type>(ClientLib09::SubmitPointsArrivedEventType));
    QVERIFY(!dialog()->event(&stranger));
    QVERIFY(dialog()->submitPoints().isEmpty());
}

void tst_SubmittingDialog::headerTexts_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("submitAsShown");
    QTest::newRow("one file") << QStringList {"a.pdf"} << "Submitting file: 'a.pdf'" << false;
    QTest::newRow("one folder") << QStringList {"Folder A/"} << "Submitting folder: 'Folder A'" << false;
    QTest::newRow("one path that is not there") << QStringList {"gone.pdf"} << "'gone.pdf'" << false;
    QTest::newRow("several files") << QStringList {"a.pdf", "b.txt", "c"} << "Submitting 3 files" << true;
    QTest::newRow("several folders") << QStringList {"Folder A", "Folder B"} << "Submitting 2 folders" << true;
    QTest::newRow("both") << QStringList {"Folder A", "a.pdf", "gone.pdf", "b.txt"}
                          << "Submitting 2 files and 1 folders" << true;
    QTest::newRow("nothing that exists") << QStringList {"gone.pdf", "gone too"} << "" << true;
}

void tst_SubmittingDialog::headerTexts()
{
    QFETCH(QStringList, names);
    writeFileBytes(path("a.pdf"));
    writeFileBytes(path("b.txt"));
    writeFileBytes(path("c"));
    QDir().mkpath(path("Folder A"));
    QDir().mkpath(path("Folder B"));
    QStringList paths;
    for (const QString& name : names)
        paths << path(name);
    ModalDialogDriver driver;
    driver.onNextModal([this](QWidget*) {
        QFETCH(QString, header);
        QFETCH(bool, submitAsShown);
        QCOMPARE(dialogPart<QLabel>(dialog(), "HeaderLabel")->text(), header);
        QCOMPARE(dialogPart<QComboBox>(dialog(), "SubmitAsChoice")->isVisible(), submitAsShown);
        QCOMPARE(dialogPart<QLabel>(dialog(), "SubmitAsLabel")->isVisible(), submitAsShown);
        // Several paths propose the name of the folder holding the first.
        QCOMPARE(dialogPart<QLineEdit>(dialog(), "JobNameEdit")->text(), submitAsShown ? QFileInfo(m_dir->path()).fileName() : QString());
        dialog()->reject();
    });
    dialog()->executeDialog(paths);
    GUITEST_VERIFY_DRIVER(driver);
}

// With several paths as "1 Job" OK waits for a job name, except right after a point was chosen
// with "Select...": then OK follows the fields alone, and the job folder takes the proposed name
// rather than its own temporary one.
void tst_SubmittingDialog::oneJobFolderNeedsANameExceptRightAfterSelect()
{
    writeFileBytes(path("in/a.pdf"));
    writeFileBytes(path("in/b.pdf"));
    deliver(101, SubmittingTest::fivePoints().mid(0, 2));
    ModalDialogDriver driver;
    driver.onNextModal([this](QWidget*) {
        auto* jobName = dialogPart<QLineEdit>(dialog(), "JobNameEdit");
        QCOMPARE(jobName->text(), QStringLiteral("in"));
        QVERIFY(ok()->isEnabled());
        jobName->clear();
        QVERIFY(!ok()->isEnabled());
        dialogPart<QComboBox>(dialog(), "SubmitAsChoice")->setCurrentIndex(1);
        QVERIFY(!jobName->isEnabled());
        QVERIFY(ok()->isEnabled());
        dialogPart<QComboBox>(dialog(), "SubmitAsChoice")->setCurrentIndex(0);
        QVERIFY(!ok()->isEnabled());
        dialogPart<QPushButton>(dialog(), "SelectButton")->click();
        QCOMPARE(dialog()->currentIndex(), 1);
        QVERIFY(ok()->isEnabled());
        ok()->click();
    });
    driver.onNextModal([](QWidget* modal) {
        auto* chooser = qobject_cast<Client09::SelectSubmitPointDialog*>(modal);
        QVERIFY(chooser);
        chooser->view()->selectRow(1);
        chooser->accept();
    });
    QCOMPARE(dialog()->executeDialog({path("in/a.pdf"), path("in/b.pdf")}), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);

    QCOMPARE(submitCalls().size(), 1);
    const QList<JobInfo09> placeholders = ClientCore::jobsPane()->placeholders();
    QCOMPARE(placeholders.size(), 1);
    QCOMPARE(placeholders.first().name, QStringLiteral("in"));
    QCOMPARE(placeholders.first().pointId, QStringLiteral("SP2"));
    QVERIFY(placeholders.first().transferedFile->removesAfterTransfer());
    QVERIFY(QFileInfo(placeholders.first().transferedFile->path()).fileName().startsWith(QLatin1String("tmp_")));
}

// While OK is off, the note beside it and its tool tip name what is missing: a required field by its
// label, the job folder's name; once nothing is, the note goes.
void tst_SubmittingDialog::disabledOkSaysWhy()
{
    writeFileBytes(path("in/a.pdf"));
    writeFileBytes(path("in/b.pdf"));
    SubmitPointRecord point = SubmittingTest::fivePoints().at(0);
    point.metadataXml = SubmittingTest::customerAndOrderFields();
    deliver(101, {point});
    const auto reason = [this] {
        auto* note = dialogPart<QLabel>(dialog(), "OkReason");
        const QString shown = note && note->isVisible() ? note->text() : QString();
        return ok()->toolTip() == shown ? shown : QStringLiteral("tool tip \"%1\"").arg(ok()->toolTip());
    };
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) {
        QVERIFY(!ok()->isEnabled());
        QCOMPARE(reason(), QStringLiteral("Fill in \"Customer\": it is required."));
        QVERIFY(MetadataFormTesting::type(explorer(), QStringLiteral("Customer"), QStringLiteral("ACME")));
        QVERIFY(ok()->isEnabled());
        QCOMPARE(reason(), QString());
        dialogPart<QLineEdit>(dialog(), "JobNameEdit")->clear();
        QVERIFY(!ok()->isEnabled());
        QCOMPARE(reason(), QStringLiteral("Enter a job name: the files go as one job folder."));
        dialogPart<QPushButton>(dialog(), "CancelButton")->click();
    });
    dialog()->executeDialog({path("in/a.pdf"), path("in/b.pdf")});
    GUITEST_VERIFY_DRIVER(driver);
}

// The job name goes to the server with the job: a name proposed from a folder holding a control
// character, which no stored or sent text can hold, is refused at the field, OK off with the reason
// beside it; a name typed in its place goes with the job, and a paste that would put one into it is
// refused where it is pasted (the field stays as it was).
void tst_SubmittingDialog::jobNameRefusesControlCharacters()
{
    const QString folder = QStringLiteral("in\u0001x");
    writeFileBytes(path(folder + QStringLiteral("/a.pdf")));
    writeFileBytes(path(folder + QStringLiteral("/b.pdf")));
    deliver(101, SubmittingTest::fivePoints().mid(0, 1));
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) {
        auto* jobName = dialogPart<QLineEdit>(dialog(), "JobNameEdit");
        QCOMPARE(jobName->text(), folder);
        const QString refusal = FieldRefusal::refusal(jobName);
        QVERIFY2(refusal.contains(QStringLiteral("U+0001")), qPrintable(refusal));
        QVERIFY(!ok()->isEnabled());
        QCOMPARE(dialogPart<QLabel>(dialog(), "OkReason")->text(), refusal);

        jobName->setFocus(Qt::MouseFocusReason);
        jobName->selectAll();
        QTest::keyClicks(jobName, QStringLiteral("Batch"));
        QCOMPARE(jobName->text(), QStringLiteral("Batch"));
        QVERIFY(FieldRefusal::refusal(jobName).isEmpty());
        QVERIFY(ok()->isEnabled());

        QApplication::clipboard()->setText(QStringLiteral(" \u0007 2"));
        jobName->paste();
        QCOMPARE(jobName->text(), QStringLiteral("Batch"));
        QVERIFY(ok()->isEnabled());
        ok()->click();
    });
    QCOMPARE(dialog()->executeDialog({path(folder + QStringLiteral("/a.pdf")), path(folder + QStringLiteral("/b.pdf"))}),
             int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    const QList<JobInfo09> placeholders = ClientCore::jobsPane()->placeholders();
    QCOMPARE(placeholders.size(), 1);
    QCOMPARE(placeholders.first().name, QStringLiteral("Batch"));
}

// A copy that fails (a link to nothing cannot be read) says so; the dialog stays open with nothing
// queued, and neither the job folder nor an original is touched beyond that.
void tst_SubmittingDialog::failedCopyKeepsTheDialogOpenAndLeavesNoFolder()
{
    writeFileBytes(path("in/a.pdf"));
    QVERIFY(QFile::link(path("nowhere"), path("in/unreadable.pdf")));
    deliver(101, SubmittingTest::fivePoints().mid(0, 1));
    // A second after the start the connection list, once restored, removes the job folders that no
    // upload holds (an earlier test's): only this submission may change them from then on.
    const Client09::ConnectionView* list = ClientCore::instance()->connectionDialog()->connectionView();
    QVERIFY(QTest::qWaitFor([list] { return list->isRestored(); }, 10000));
    const QString jobFolders = Client09::applicationDataPath() + QStringLiteral("/JobFolders");
    const auto jobFolderNames = [&jobFolders] {
        return QDir(jobFolders).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList foldersBefore = jobFolderNames();
    const QString message = refusedSubmission({path("in/a.pdf"), path("in/unreadable.pdf")}, [this] {
        dialogPart<QLineEdit>(dialog(), "JobNameEdit")->setText(QStringLiteral("X"));
        dialogPart<QComboBox>(dialog(), "OriginalFilesChoice")->setCurrentIndex(1);
    });

    QVERIFY(message.startsWith(QStringLiteral("Failed to copy %1 to %2/tmp_").arg(path("in/unreadable.pdf"), jobFolders)));
    QCOMPARE(jobFolderNames(), foldersBefore);
    QVERIFY(submitCalls().isEmpty());
    QVERIFY(ClientCore::jobsPane()->placeholders().isEmpty());
    QVERIFY(QFileInfo::exists(path("in/a.pdf")));
}

// The job folders' private folder is the client's own: kept to its owner, and never a link that
// would put job folders elsewhere; when it cannot be used nothing is queued.
void tst_SubmittingDialog::jobFolderOutsideItsPrivateFolderIsRefused()
{
    const QString dataFolder = Client09::applicationDataPath();
    const QString jobFolders = Client09::JobFolder::privateFolder(dataFolder);
    QCOMPARE(jobFolders, dataFolder + QStringLiteral("/JobFolders"));
    const QFileDevice::Permissions permissions = QFile::permissions(jobFolders);
    QVERIFY(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(!(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)));
    const QString jobFolder = Client09::JobFolder::create(jobFolders);
    QVERIFY(QFileInfo(jobFolder).isDir());
    QCOMPARE(QFileInfo(jobFolder).absolutePath(), jobFolders);
    QVERIFY(QDir(jobFolder).isEmpty());

    QVERIFY(QDir(jobFolders).removeRecursively());
    QDir().mkpath(path("elsewhere"));
    QVERIFY(QFile::link(path("elsewhere"), jobFolders));
    QVERIFY(Client09::JobFolder::privateFolder(dataFolder).isEmpty());

    writeFileBytes(path("in/a.pdf"));
    writeFileBytes(path("in/b.pdf"));
    deliver(101, SubmittingTest::fivePoints().mid(0, 1));
    const QString message = refusedSubmission({path("in/a.pdf"), path("in/b.pdf")}, [] {});
    QCOMPARE(message, QStringLiteral("Failed to create a job folder in %1").arg(dataFolder));
    QVERIFY(QDir(path("elsewhere")).isEmpty());
    QVERIFY(submitCalls().isEmpty());
}

QTEST_MAIN(tst_SubmittingDialog)
#include "tst_SubmittingDialog.moc"
