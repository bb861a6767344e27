// The demo's submit point whose fields are edited in dialogs: its field definitions come from the
// test server through the real engine, the metadata explorer of the submitting path shows them,
// and each field's button opens its dialog through the client's application proxy and the editor
// dispatch (the date picker, the multi-line text editor, the file chooser). The chosen values show
// in the fields and travel with the submitted job, as the server's journal shows. The demo's
// "Editors tour" point has a field for every editor key with a dialog and opens each from its field,
// and OK in each editor on an untouched value keeps it (its SQL statement editor's query too). Where
// an editor cannot do its work here (no library, no application, an empty condition line, a refused
// log-on on the loopback FTP server), it says why and the field keeps its value.
#include "SubmittingTestSupport.h"

#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "Client/Shell/AppProxy.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/TestSupport/ResultEventRecorder.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "Foundation/QtBridge/GflTranslators.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "NetworkLib/TestSupport/LoopbackServer.h"
#include "NetworkViewLayer/Sources/NetworkViewDialogs.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/MetadataFieldsXml.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"
#include "tests/TorvexTestServer/FixtureJson.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QCalendarWidget>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using ClientLib09::ServerProxy;
using GuiTest::ModalDialogDriver;
using TorvexSupportCommon::FieldDefinition;
using TorvexSupportUI::GTSUMetadataExplorer;

namespace {

constexpr int kWaitMs = 60000;

QWidget* editorOf(GTSUMetadataExplorer& explorer, const QString& label)
{
    auto* layout = qobject_cast<QFormLayout*>(explorer.layout());
    for (int row = 0; row < layout->rowCount(); ++row) {
        auto* rowLabel = qobject_cast<QLabel*>(layout->itemAt(row, QFormLayout::LabelRole)->widget());
        if (rowLabel && rowLabel->text() == label)
            return layout->itemAt(row, QFormLayout::FieldRole)->widget();
    }
    return nullptr;
}

// Clicks the field's editor button, which runs its dialog to the end.
void clickEditorButton(GTSUMetadataExplorer& explorer, const QString& label)
{
    QWidget* editor = editorOf(explorer, label);
    QVERIFY2(editor, qPrintable(label));
    auto* button = editor->findChild<QToolButton*>();
    QVERIFY2(button && button->isVisibleTo(&explorer), qPrintable(label));
    button->click();
}

QString shownIn(GTSUMetadataExplorer& explorer, const QString& label)
{
    QWidget* editor = editorOf(explorer, label);
    auto* line = editor ? editor->findChild<QLineEdit*>() : nullptr;
    return line ? line->text() : QStringLiteral("no field");
}

// The field values of a value description, by tag name.
QMap<QString, QString> valuesOf(const QString& metadataXml)
{
    QMap<QString, QString> values;
    for (const auto& field : TorvexSupportCommon::parseMetadataFields(metadataXml))
        values.insert(field.tagName, field.value);
    return values;
}

// Shows the fields in the explorer as the submitting dialog does; false when it does not show.
bool showFields(GTSUMetadataExplorer& explorer, const QString& metadataXml)
{
    explorer.loadFields(metadataXml);
    explorer.show();
    return QTest::qWaitForWindowExposed(&explorer);
}

// The tour with one field's value replaced, as scripts/run puts its FTP server's port in.
QString tourWith(const QString& tagName, const QString& value)
{
    QList<FieldDefinition> fields = TorvexSupportCommon::parseMetadataFields(SubmittingTest::editorsTourFields());
    for (FieldDefinition& field : fields) {
        if (field.tagName == tagName)
            field.value = value;
    }
    return TorvexSupportCommon::metadataFieldsToXml(fields);
}

// Reads a warning box as "title: text" and answers it with OK.
ModalDialogDriver::Action readWarning(QString* shown)
{
    return [shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        *shown = box->windowTitle() + QStringLiteral(": ") + box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

QPushButton* buttonOf(const QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// What a library chooser shows: its items, the selected one and its note, joined by "|"; OK is
// then pressed when it is enabled.
QString lookAndPressOk(QWidget* chooser)
{
    auto* list = chooser->findChild<QListWidget*>();
    QStringList items;
    for (int row = 0; list && row < list->count(); ++row)
        items << list->item(row)->text();
    const auto* note = chooser->findChild<QLabel*>(QStringLiteral("noteLabel"));
    const QList<QListWidgetItem*> selected = list ? list->selectedItems() : QList<QListWidgetItem*>();
    const QString seen = QStringList{items.join(QLatin1Char(',')), selected.isEmpty() ? QString() : selected.first()->text(),
                                     note && note->isVisibleTo(chooser) ? note->text() : QString()}
                             .join(QLatin1Char('|'));
    QPushButton* ok = buttonOf(chooser, QStringLiteral("OK"));
    if (ok && ok->isEnabled())
        ok->click();
    else
        qobject_cast<QDialog*>(chooser)->reject();
    return seen;
}

} // namespace

class tst_SubmitPointFieldEditors : public QObject
{
    Q_OBJECT

private:
    ClientLib09::ResultEventRecorder m_receiver;
    // The product's name in the editors' messages, as the client's start-up sets it.
    std::unique_ptr<BrandingTest::ClientIdentity> m_identity;

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TorvexTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_SubmitPointFieldEditors"));
        GuiTest::useFixedFont();
        useFastTimings();
        m_identity = std::make_unique<BrandingTest::ClientIdentity>();
        QVERIFY(m_identity->started());
        new Client09::AppProxy;
    }
    void cleanupTestCase()
    {
        ServerProxy::destroyInstance();
        m_identity.reset();
    }

    void fieldsAreEditedInTheirDialogsAndSubmitted();
    void everyTourFieldOpensItsEditor();
    void sqlStatementSurvivesOk_data();
    void sqlStatementSurvivesOk();
    void aSecretQueryChangesOnlyWithItsAnswer_data();
    void aSecretQueryChangesOnlyWithItsAnswer();
    void okOnEveryTourFieldGivesItsValueBack();
    void libraryChoosersKeepTheValueAndSayWhyTheyAreEmpty_data();
    void libraryChoosersKeepTheValueAndSayWhyTheyAreEmpty();
    void dsnChooserKeepsTheDsnAndSaysWhyItIsEmpty();
    void aRemovedLibraryValueCanBeChosenAgainUntilOk();
    void externalEditorSaysNoApplicationIsNamed();
    void conditionRefusesAnEmptyLine();
    void refusedLogOnKeepsTheRemoteFolder();
    void remoteFolderBrowsesWhatTheFormShows();
    void aDateTypedOnTheCalendarIsStored();
    void theYearFieldTakesTheYear();
    void returnInANameFieldKeepsTheEdit_data();
    void returnInANameFieldKeepsTheEdit();
    void returnInAVariableArgumentInsertsTheVariable();
};

void tst_SubmitPointFieldEditors::fieldsAreEditedInTheirDialogsAndSubmitted()
{
    TorvexTestServer::ServerSetup setup;
    QString error;
    QVERIFY2(TorvexTestServer::readServerSetupFile(QStringLiteral(DEMO_FIXTURE), &setup, &error), qPrintable(error));
    TorvexTestServer::TestServer server(setup.fixture);
    QVERIFY(server.start());
    ServerProxy* engine = ServerProxy::instance();
    const ulong id = engine->addConnection(
        QStringLiteral("Administrator"), QString(), QStringLiteral("127.0.0.1"), server.port(), false, true).id();

    // The submit point as the flows layout brings it.
    ClientLib09::SubmitPointRecord point;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const auto* arrived : m_receiver.eventsOf<ClientLib09::SubmitPointsArrivedEvent>()) {
                for (const ClientLib09::SubmitPointRecord& candidate : arrived->submitPoints()) {
                    if (candidate.pointId == QLatin1String("SP-Editors"))
                        point = candidate;
                }
            }
            return !point.pointId.isEmpty();
        }(),
        kWaitMs);

    GTSUMetadataExplorer explorer;
    explorer.setSettingsKey(QStringLiteral("Metadata/127.0.0.1:%1:1:SP-Editors:%5").arg(server.port()));
    QVERIFY(showFields(explorer, point.metadataXml));

    // The date picker, twice: the second time it opens on the date chosen the first time.
    ModalDialogDriver driver(kWaitMs);
    QDate openedOn;
    driver.onNextModal([](QWidget* dialog) {
        dialog->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2026, 5, 17));
        qobject_cast<QDialog*>(dialog)->accept();
    });
    clickEditorButton(explorer, QStringLiteral("Due date"));
    driver.onNextModal([&](QWidget* dialog) {
        openedOn = dialog->findChild<QCalendarWidget*>()->selectedDate();
        qobject_cast<QDialog*>(dialog)->accept();
    });
    clickEditorButton(explorer, QStringLiteral("Due date"));
    QCOMPARE(openedOn, QDate(2026, 5, 17));

    // The multi-line text editor.
    driver.onNextModal([](QWidget* dialog) {
        dialog->findChild<QTextEdit*>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("Rush job\nCall first"));
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("OK"))
                button->click();
        }
    });
    clickEditorButton(explorer, QStringLiteral("Note"));

    // The file chooser.
    QTemporaryDir folder;
    const QString artwork = folder.filePath(QStringLiteral("artwork.pdf"));
    QFile artworkFile(artwork);
    QVERIFY(artworkFile.open(QIODevice::WriteOnly));
    QVERIFY(artworkFile.write("%PDF-1.4 artwork") > 0);
    artworkFile.close();
    GuiTest::ScriptedFileChooser chooser;
    chooser.answer(artwork);
    clickEditorButton(explorer, QStringLiteral("Artwork file"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(chooser.questions().size(), 1);
    QCOMPARE(GuiTest::sampleFilesListed(chooser.questions().first().filter), GuiTest::sampleFileNames());

    // The values show in the fields ...
    QCOMPARE(shownIn(explorer, QStringLiteral("Due date")),
             gflInterfaceLocale().toString(QDate(2026, 5, 17), QLocale::LongFormat));
    QCOMPARE(shownIn(explorer, QStringLiteral("Note")), QStringLiteral("Rush job Call first"));
    QVERIFY2(shownIn(explorer, QStringLiteral("Artwork file")).endsWith(QLatin1String("artwork.pdf")),
             qPrintable(shownIn(explorer, QStringLiteral("Artwork file"))));
    // The point's other fields keep the values the server gave them.
    const QMap<QString, QString> entered = {{QStringLiteral("DueDate"), QStringLiteral("2026-05-17")},
                                            {QStringLiteral("Note"), QStringLiteral("Rush job\nCall first")},
                                            {QStringLiteral("Artwork"), artwork},
                                            {QStringLiteral("Customer"), QString()},
                                            {QStringLiteral("Copies"), QStringLiteral("1")},
                                            {QStringLiteral("Rush"), QStringLiteral("No")}};
    QCOMPARE(valuesOf(explorer.values()), entered);

    // ... and travel with the job submitted to the point.
    ClientLib09::SubmitPointRecord submitted = point;
    submitted.metadataXml = explorer.values();
    TransferProgressor progressor;
    TransferedFile file(artwork, &progressor);
    const JobInfo09 job = ServerProxy::makeSubmitJobInfo(submitted, &file, &progressor);
    engine->submitFiles(submitted, {job});
    QTRY_VERIFY_WITH_TIMEOUT(m_receiver.released().contains(job.id), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(server.journal().uploads().size(), 1, kWaitMs);
    const TorvexTestServer::UploadRecord upload = server.journal().uploads().first();
    QCOMPARE(upload.fields.value(QStringLiteral("submitPointId")), QStringLiteral("SP-Editors"));
    QCOMPARE(valuesOf(upload.fields.value(QStringLiteral("metadataXmlStr"))), entered);
    QVERIFY(engine->removeConnection(id));
}

// Each field of the tour opens its editor from its button, as Submit File shows it: a dialog of its
// own (cancelled here, so the value stays), the system's file or folder chooser, or for "external",
// whose application the field's definition does not name, a message that says so.
void tst_SubmitPointFieldEditors::everyTourFieldOpensItsEditor()
{
    GuiLib::registerPropertyEditorDialogs();
    NetworkViewLayer::registerEditorDialogs();
    TorvexTestServer::ServerSetup setup;
    QString error;
    QVERIFY2(TorvexTestServer::readServerSetupFile(QStringLiteral(DEMO_FIXTURE), &setup, &error), qPrintable(error));
    const QString tour = SubmittingTest::editorsTourFields();
    const QList<FieldDefinition> fields = TorvexSupportCommon::parseMetadataFields(tour);
    QVERIFY(fields.size() > 30);
    QStringList tourEditors;
    for (const FieldDefinition& field : fields)
        tourEditors << field.editorList;
    for (const TorvexSupportCommon::EditorKeyRow& row : TorvexSupportCommon::editorKeyRows()) {
        if (row.dialog != TorvexSupportCommon::EditorDialog::None)
            QVERIFY2(tourEditors.contains(*row.key), qPrintable(*row.key + QStringLiteral(" has no field in the tour")));
    }

    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, tour));
    GuiTest::ScriptedFileChooser chooser;
    QStringList opened;
    for (const FieldDefinition& field : fields) {
        const QString editor = field.editorList;
        if (editor == QLatin1String("inline"))
            continue;
        const qsizetype questions = chooser.questions().size();
        const bool chooses = editor == QLatin1String("choosefile") || editor == QLatin1String("choosefolder");
        const bool external = editor == QLatin1String("external");
        QString dialogClass;
        ModalDialogDriver driver(kWaitMs);
        if (!chooses) {
            driver.onNextModal([&dialogClass](QWidget* dialog) {
                dialogClass = QString::fromLatin1(dialog->metaObject()->className());
                qobject_cast<QDialog*>(dialog)->reject();
            });
        }
        clickEditorButton(explorer, field.localizedName);
        GUITEST_VERIFY_DRIVER(driver);
        QCOMPARE(chooser.questions().size(), questions + (chooses ? 1 : 0));
        // No message box but the external editor's: each value of the tour is one its editor reads.
        QVERIFY2((dialogClass == QLatin1String("QMessageBox")) == external, qPrintable(editor));
        if (!chooses && !external)
            opened << dialogClass;
        // Cancelled: the field keeps the tour's value.
        QCOMPARE(valuesOf(explorer.values()).value(field.tagName), field.value);
    }
    // One dialog per editor; the file and folder choosers and the external editor open none.
    QCOMPARE(opened.size(), fields.size() - 4 - 3);
    QVERIFY2(!opened.contains(QString()), qPrintable(opened.join(QLatin1Char(','))));
}

void tst_SubmitPointFieldEditors::sqlStatementSurvivesOk_data()
{
    QTest::addColumn<bool>("demoSources");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("error");

    // The client's host offers no tables, so the statement is for manual editing either way.
    QTest::newRow("data sources as the demo sets them")
        << true << "Orders" << "The SQL statement is available for manual editing only";
    QTest::newRow("its data source not available") << false << "" << "The ODBC data source 'Orders' is not available";
}

// "Customer from database" as Submit File shows it: its editor opens on the field's query, OK
// without touching anything leaves the field's value as it was, and the editor opens on it again
// the same way.
void tst_SubmitPointFieldEditors::sqlStatementSurvivesOk()
{
    QFETCH(bool, demoSources);
    QFETCH(QString, source);
    QFETCH(QString, error);
    GuiLib::registerPropertyEditorDialogs();
    const QString tour = SubmittingTest::editorsTourFields();
    const QMap<QString, QString> tourValues = valuesOf(tour);
    const QString key = QStringLiteral("ExternalData/DatabaseConnections");
    // scripts/run gives the demo the data sources of the tour's "Data sources" field.
    if (demoSources)
        QSettings().setValue(key, tourValues.value(QStringLiteral("DataSources")));
    else
        QSettings().remove(key);
    const auto removeSources = qScopeGuard([&key] { QSettings().remove(key); });

    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, tour));
    const QString value = tourValues.value(QStringLiteral("CustomerFromDatabase"));
    QVERIFY(value.contains(QLatin1String("Connection=\"Orders\"")));
    for (int round = 1; round <= 2; ++round) {
        QString opened;
        ModalDialogDriver driver(kWaitMs);
        driver.onNextModal([&opened](QWidget* dialog) {
            const auto* list = dialog->findChild<QListWidget*>(QStringLiteral("odbcSourceListWidget"));
            opened = QStringList{dialog->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"))->toPlainText(),
                                 dialog->findChild<QCheckBox*>(QStringLiteral("manualCheckBox"))->isChecked()
                                     ? QStringLiteral("manual")
                                     : QStringLiteral("wizard"),
                                 list->currentItem() ? list->currentItem()->text() : QString(),
                                 dialog->findChild<QLabel*>(QStringLiteral("errorTextLabel"))->text()}
                         .join(QLatin1Char('|'));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        clickEditorButton(explorer, QStringLiteral("Customer from database"));
        GUITEST_VERIFY_DRIVER(driver);
        QCOMPARE(opened, QStringLiteral("SELECT name FROM customers WHERE job = '[Job.Name]'|manual|%1|%2")
                             .arg(source, error));
        QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("CustomerFromDatabase")), value);
    }
}

void tst_SubmitPointFieldEditors::aSecretQueryChangesOnlyWithItsAnswer_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editors"); // the first is the current one
    QTest::addColumn<bool>("typed");       // a statement typed by hand, else only the clicks
    QTest::newRow("masked, clicks") << "string" << "inline;dbquery;hidden" << false;
    QTest::newRow("a password with its dialog current, clicks") << "password" << "dbquery;inline" << false;
    QTest::newRow("masked, typed") << "string" << "inline;dbquery;hidden" << true;
}

// A secret query on a submit point, as Submit File shows it with the demo's data sources: its SQL
// statement dialog chosen from the field shows none of it; one click on the data source already
// chosen and one in the empty condition area change nothing: with no table to choose there is no
// statement, OK is off with the reason, and Cancel keeps the secret for the submission; a statement
// typed by hand replaces it.
void tst_SubmitPointFieldEditors::aSecretQueryChangesOnlyWithItsAnswer()
{
    QFETCH(QString, type);
    QFETCH(QString, editors);
    QFETCH(bool, typed);
    GuiLib::registerPropertyEditorDialogs();
    const QString key = QStringLiteral("ExternalData/DatabaseConnections");
    QSettings().setValue(key, valuesOf(SubmittingTest::editorsTourFields()).value(QStringLiteral("DataSources")));
    const auto removeSources = qScopeGuard([&key] { QSettings().remove(key); });
    FieldDefinition field;
    field.tagName = QStringLiteral("SecretQuery");
    field.localizedName = QStringLiteral("Secret query");
    field.value = QStringLiteral("a-dbquery-88");
    field.editorList = editors;
    field.subtype = editors.section(QLatin1Char(';'), 0, 0);
    field.editorType = type;
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, TorvexSupportCommon::metadataFieldsToXml({field})));

    QStringList shown;
    ModalDialogDriver driver(kWaitMs);
    driver.onNextModal([&](QWidget* dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        shown << dialog->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"))->toPlainText();
        auto* sources = dialog->findChild<QListWidget*>(QStringLiteral("odbcSourceListWidget"));
        QVERIFY(sources->currentItem());
        QTest::mouseClick(sources->viewport(), Qt::LeftButton, {}, sources->visualItemRect(sources->currentItem()).center());
        auto* conditions = dialog->findChild<QWidget*>(QStringLiteral("conditionScrollContents"));
        QTest::mouseClick(conditions, Qt::LeftButton, {}, QPoint(conditions->width() / 2, conditions->height() - 3));
        if (typed) {
            auto* manual = dialog->findChild<QCheckBox*>(QStringLiteral("manualCheckBox"));
            if (!manual->isChecked())
                QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(6, manual->height() / 2));
            auto* statement = dialog->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"));
            statement->selectAll();
            QTest::keyClicks(statement->viewport(), QStringLiteral("SELECT name FROM customers"));
        }
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // The client lists no tables: with no table chosen there is no statement, and OK says so.
        QCOMPARE(ok->isEnabled(), typed);
        if (!typed) {
            auto* reason = dialog->findChild<QWidget*>(QStringLiteral("okReason"));
            QVERIFY(reason && reason->isVisible());
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return;
        }
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QVERIFY(MetadataFormTesting::openEditor(
        qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(editorOf(explorer, QStringLiteral("Secret query"))),
        QStringLiteral("dbquery")));
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY2(!shown.join(QLatin1Char('|')).contains(QLatin1String("a-dbquery-88")), qPrintable(shown.join(QLatin1Char('|'))));
    const QString submitted = valuesOf(explorer.values()).value(QStringLiteral("SecretQuery"));
    QCOMPARE(submitted, typed ? QStringLiteral("<DBRequest Connection=\"Orders\">SELECT name FROM customers</DBRequest>")
                              : QStringLiteral("a-dbquery-88"));
}

// The OK button of an editor dialog, as the user finds it: the button box's, else the button
// that reads "OK".
QAbstractButton* okButtonOf(QWidget* dialog)
{
    if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            return ok;
    }
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isVisibleTo(dialog)
            && button->text().remove(QLatin1Char('&')).compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
            return button;
    }
    return nullptr;
}

// Whether `now` keeps all of `was`: every element in its place with its text, and every attribute
// with its value. A dialog may write the defaults it adds and its own attribute order; a password
// is kept scrambled, never as it was written.
bool keepsAllOf(const QDomElement& was, const QDomElement& now)
{
    if (was.tagName() != now.tagName())
        return false;
    const QDomNamedNodeMap attributes = was.attributes();
    for (int index = 0; index < attributes.count(); ++index) {
        const QDomAttr attribute = attributes.item(index).toAttr();
        if (!now.hasAttribute(attribute.name()))
            return false;
        if (attribute.name() != QLatin1String("Password") && now.attribute(attribute.name()) != attribute.value())
            return false;
    }
    QDomElement wasChild = was.firstChildElement();
    QDomElement nowChild = now.firstChildElement();
    for (; !wasChild.isNull(); wasChild = wasChild.nextSiblingElement(), nowChild = nowChild.nextSiblingElement()) {
        if (nowChild.isNull() || !keepsAllOf(wasChild, nowChild))
            return false;
    }
    return nowChild.isNull() && (!was.firstChildElement().isNull() || was.text() == now.text());
}

bool keepsAllOf(const QString& was, const QString& now)
{
    QDomDocument wasDocument;
    QDomDocument nowDocument;
    if (!was.startsWith(QLatin1Char('<')) || !wasDocument.setContent(was) || !nowDocument.setContent(now))
        return was == now;
    return keepsAllOf(wasDocument.documentElement(), nowDocument.documentElement());
}

// Every field of the tour as Submit File shows it: its editor opens on the field's value, and OK
// without touching anything keeps that value (in the form the dialog writes it); OK on what it
// wrote gives exactly that back. Left out: the file and folder choosers and the external editor
// (no dialog of their own), the FTP folder browser (it needs its server), and dialogs whose OK
// stays off here for want of a sample job that reads the path.
void tst_SubmitPointFieldEditors::okOnEveryTourFieldGivesItsValueBack()
{
    GuiLib::registerPropertyEditorDialogs();
    NetworkViewLayer::registerEditorDialogs();
    const QString tour = SubmittingTest::editorsTourFields();
    const QString key = QStringLiteral("ExternalData/DatabaseConnections");
    QSettings().setValue(key, valuesOf(tour).value(QStringLiteral("DataSources")));
    const auto removeSources = qScopeGuard([&key] { QSettings().remove(key); });
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, tour));
    const QStringList noDialog{"inline", "choosefile", "choosefolder", "external", "choosedir"};
    int checked = 0;
    for (const FieldDefinition& field : TorvexSupportCommon::parseMetadataFields(tour)) {
        if (noDialog.contains(field.editorList))
            continue;
        QStringList written;
        for (int round = 1; round <= 2; ++round) {
            bool okPressed = false;
            ModalDialogDriver driver(kWaitMs);
            driver.onNextModal([&okPressed](QWidget* dialog) {
                QAbstractButton* ok = okButtonOf(dialog);
                if (ok && ok->isEnabled()) {
                    ok->click();
                    okPressed = true;
                }
                if (dialog->isVisible())
                    qobject_cast<QDialog*>(dialog)->reject();
            });
            clickEditorButton(explorer, field.localizedName);
            GUITEST_VERIFY_DRIVER(driver);
            if (!okPressed)
                break;
            written << valuesOf(explorer.values()).value(field.tagName);
        }
        if (written.isEmpty())
            continue;
        ++checked;
        QVERIFY2(written.size() == 2, qPrintable(field.tagName + QStringLiteral(": OK refused the second time")));
        QVERIFY2(keepsAllOf(field.value, written.at(0)),
                 qPrintable(QStringLiteral("%1: %2 became %3").arg(field.tagName, field.value, written.at(0))));
        QCOMPARE(written.at(1), written.at(0));
    }
    // The dialogs this test can reach with OK: most of the tour.
    QVERIFY(checked > 20);
}

void tst_SubmitPointFieldEditors::libraryChoosersKeepTheValueAndSayWhyTheyAreEmpty_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("seen");
    QTest::newRow("Colour profile")
        << "Colour profile" << "ColourProfile"
        << "Coated FOGRA39|Coated FOGRA39|No library items are available to TorvexClient for \"Colour profile\". The "
           "current value stays choosable.";
    QTest::newRow("Main file type")
        << "Main file type" << "MainFileType"
        << "PDF|PDF|TorvexClient comes with no list of file types. The current value stays choosable.";
}

// The library choosers of the tour as Submit File shows them: the client has no library, so each
// says why its list is empty and offers the field's value, which OK keeps, and again on reopening.
void tst_SubmitPointFieldEditors::libraryChoosersKeepTheValueAndSayWhyTheyAreEmpty()
{
    QFETCH(QString, label);
    QFETCH(QString, tag);
    QFETCH(QString, seen);
    GuiLib::registerPropertyEditorDialogs();
    const QString tour = SubmittingTest::editorsTourFields();
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, tour));
    for (int round = 1; round <= 2; ++round) {
        QString shown;
        ModalDialogDriver driver(kWaitMs);
        driver.onNextModal([&shown](QWidget* chooser) { shown = lookAndPressOk(chooser); });
        clickEditorButton(explorer, label);
        GUITEST_VERIFY_DRIVER(driver);
        QCOMPARE(shown, seen);
        QCOMPARE(valuesOf(explorer.values()).value(tag), valuesOf(tour).value(tag));
    }
}

// "Data sources" -> its source's DSN "...": the client lists no ODBC data sources, so the chooser
// says so and offers the source's DSN, which OK keeps through both dialogs.
void tst_SubmitPointFieldEditors::dsnChooserKeepsTheDsnAndSaysWhyItIsEmpty()
{
    GuiLib::registerPropertyEditorDialogs();
    const QString tour = SubmittingTest::editorsTourFields();
    const QString sources = valuesOf(tour).value(QStringLiteral("DataSources"));
    QVERIFY(sources.contains(QLatin1String("DSN=\"orders\"")));
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, tour));
    for (int round = 1; round <= 2; ++round) {
        QString shown;
        ModalDialogDriver driver(kWaitMs);
        driver.onNextModal([](QWidget* dialog) {
            const MetadataFormTesting::FormRow dsn =
                MetadataFormTesting::rowOf(dialog->findChild<QWidget*>(QStringLiteral("propertiesForm")), QStringLiteral("DSN"));
            QVERIFY(dsn.editor);
            dsn.editor->findChild<QToolButton*>()->click();
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        driver.onNextModal([&shown](QWidget* chooser) { shown = lookAndPressOk(chooser); });
        clickEditorButton(explorer, QStringLiteral("Data sources"));
        GUITEST_VERIFY_DRIVER(driver);
        QCOMPARE(shown, QStringLiteral("orders|orders|No ODBC data sources are available to TorvexClient. The current "
                                       "value stays choosable."));
        QVERIFY(valuesOf(explorer.values()).value(QStringLiteral("DataSources")).contains(QLatin1String("DSN=\"orders\"")));
    }
}

// What a list chooser shows: the shown items on the left, the entries on the right (values the
// library does not list in italics, as "/value/"), and its note, joined by "|".
QString listChooserLook(QWidget* chooser)
{
    const auto texts = [](const QListWidget* list) {
        QStringList shown;
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            if (!item->isHidden())
                shown << (item->font().italic() ? QStringLiteral("/%1/").arg(item->text()) : item->text());
        }
        return shown.join(QLatin1Char(','));
    };
    const auto* note = chooser->findChild<QLabel*>(QStringLiteral("noteLabel"));
    return QStringList{texts(chooser->findChild<QListWidget*>(QStringLiteral("availableList"))),
                       texts(chooser->findChild<QListWidget*>(QStringLiteral("chosenList"))),
                       note && note->isVisibleTo(chooser) ? note->text() : QString()}
        .join(QLatin1Char('|'));
}

// Selects the item of that text in the chooser's list and presses the button.
void pressOn(QWidget* chooser, const char* list, const QString& text, const QString& button)
{
    auto* items = chooser->findChild<QListWidget*>(QLatin1String(list));
    QListWidgetItem* item = items->findItems(text, Qt::MatchExactly).value(0);
    QVERIFY2(item, qPrintable(text));
    items->setCurrentItem(item);
    buttonOf(chooser, button)->click();
}

// "Preflight profiles" as Submit File shows it: the client has no library, so its chosen values are
// in italics and the note says why the list on the left is empty. "Offset" removed goes back to that
// list, and can be added again; removed and OK, the field keeps the rest, and the chooser opens on it
// with the same note.
void tst_SubmitPointFieldEditors::aRemovedLibraryValueCanBeChosenAgainUntilOk()
{
    GuiLib::registerPropertyEditorDialogs();
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, SubmittingTest::editorsTourFields()));
    const QString empty = QStringLiteral("No library items are available to TorvexClient for \"Preflight profiles\".");
    const QString italics = QStringLiteral(" Values in italics are not in the library; removed, they go back to the top "
                                           "of the list on the left.");
    QStringList seen;
    ModalDialogDriver driver(kWaitMs);
    driver.onNextModal([&seen](QWidget* chooser) {
        seen << listChooserLook(chooser);
        pressOn(chooser, "chosenList", QStringLiteral("Offset"), QStringLiteral("< Remove"));
        seen << listChooserLook(chooser);
        pressOn(chooser, "availableList", QStringLiteral("Offset"), QStringLiteral("Add >"));
        seen << listChooserLook(chooser);
        pressOn(chooser, "chosenList", QStringLiteral("Offset"), QStringLiteral("< Remove"));
        buttonOf(chooser, QStringLiteral("OK"))->click();
    });
    clickEditorButton(explorer, QStringLiteral("Preflight profiles"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, (QStringList{"|/Digital press/,/Offset/|" + empty + italics,
                                "/Offset/|/Digital press/|" + empty + italics,
                                "|/Digital press/,/Offset/|" + empty + italics}));
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("PreflightProfiles")),
             TorvexSupportCommon::XMLValueProcessor::valueListToXml(QStringLiteral("askplugin2"),
                                                                    {QStringLiteral("Digital press")}));

    QString reopened;
    driver.onNextModal([&reopened](QWidget* chooser) {
        reopened = listChooserLook(chooser);
        qobject_cast<QDialog*>(chooser)->reject();
    });
    clickEditorButton(explorer, QStringLiteral("Preflight profiles"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(reopened, "|/Digital press/|" + empty + italics);
}

// "Imposition settings": the tour's definition names no application, and its button says so.
void tst_SubmitPointFieldEditors::externalEditorSaysNoApplicationIsNamed()
{
    GuiLib::registerPropertyEditorDialogs();
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, SubmittingTest::editorsTourFields()));
    QString shown;
    ModalDialogDriver driver(kWaitMs);
    driver.onNextModal(readWarning(&shown));
    clickEditorButton(explorer, QStringLiteral("Imposition settings"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(shown, QStringLiteral("External editor: No application is named to edit \"Imposition settings\", so none "
                                   "was started."));
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("ImpositionSettings")), QString());
}

// "Rush condition": a line added and left empty is refused at OK with the line named; once it is
// removed, OK keeps the condition, which reopens with its one line.
void tst_SubmitPointFieldEditors::conditionRefusesAnEmptyLine()
{
    GuiLib::registerPropertyEditorDialogs();
    const QString tour = SubmittingTest::editorsTourFields();
    const QString rush = valuesOf(tour).value(QStringLiteral("RushCondition"));
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, tour));
    QString refusal;
    bool openAfterRefusal = false;
    ModalDialogDriver driver(kWaitMs);
    driver.onNextModal([&openAfterRefusal](QWidget* dialog) {
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        auto* adder = dialog->findChild<QComboBox*>(QStringLiteral("adderChoice"));
        adder->setCurrentIndex(adder->findText(QStringLiteral("AND")));
        // Refused: the warning (the next action) answers.
        ok->click();
        openAfterRefusal = dialog->isVisible();
        auto* connector = dialog->findChildren<QComboBox*>(QStringLiteral("connectorChoice")).last();
        connector->setCurrentIndex(connector->findText(QStringLiteral("----")));
        ok->click();
    });
    driver.onNextModal(readWarning(&refusal));
    clickEditorButton(explorer, QStringLiteral("Rush condition"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(refusal, QStringLiteral("Condition error: Line 2 has neither a left side nor a value. Choose a variable "
                                     "for it, or remove it by choosing \"----\" as its connector, then press OK again."));
    QVERIFY(openAfterRefusal);
    const QString kept = valuesOf(explorer.values()).value(QStringLiteral("RushCondition"));
    QVERIFY2(keepsAllOf(rush, kept), qPrintable(kept));

    int lines = 0;
    driver.onNextModal([&lines](QWidget* dialog) {
        lines = int(dialog->findChildren<QComboBox*>(QStringLiteral("connectorChoice")).size());
        qobject_cast<QDialog*>(dialog)->reject();
    });
    clickEditorButton(explorer, QStringLiteral("Rush condition"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(lines, 1);
}

// "Remote folder" as the demo has it: the browser lists the FTP server's root with "Proofs"
// selected; a wrong password then refuses the log-on, and OK keeps "/Proofs"; reopened (the form's
// password field now holds the password typed into the browser, so it is refused again), OK keeps it
// again.
void tst_SubmitPointFieldEditors::refusedLogOnKeepsTheRemoteFolder()
{
    NetworkViewLayer::registerEditorDialogs();
    QTemporaryDir served;
    QVERIFY(QDir(served.path()).mkpath(QStringLiteral("Proofs")) && QDir(served.path()).mkpath(QStringLiteral("Archive")));
    NetworkTest::LoopbackServer ftp;
    QVERIFY(ftp.start(QStringLiteral(FTP_SERVER_SCRIPT), {QStringLiteral("--user"), QStringLiteral("demo:demo:") + served.path()}));
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, tourWith(QStringLiteral("FTPPort"), QString::number(ftp.port()))));
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("FTPDirectory")), QStringLiteral("/Proofs"));
    const auto settled = [](QWidget* browser) {
        return QTest::qWaitFor([browser] { return buttonOf(browser, QStringLiteral("Connect"))->isEnabled(); }, kWaitMs);
    };

    QString selected;
    QString log;
    ModalDialogDriver driver(kWaitMs);
    driver.onNextModal([&](QWidget* browser) {
        QVERIFY(settled(browser));
        const QList<QListWidgetItem*> chosen = browser->findChild<QListWidget*>()->selectedItems();
        selected = chosen.isEmpty() ? QString() : chosen.first()->text();
        browser->findChild<QLineEdit*>(QStringLiteral("mFtpPasswordEdit"))->setText(QStringLiteral("wrong"));
        buttonOf(browser, QStringLiteral("Connect"))->click();
        QVERIFY(settled(browser));
        log = browser->findChild<QTextEdit*>()->toPlainText();
        QCOMPARE(browser->findChild<QListWidget*>()->count(), 0);
        buttonOf(browser, QStringLiteral("OK"))->click();
    });
    clickEditorButton(explorer, QStringLiteral("Remote folder"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(selected, QStringLiteral("Proofs"));
    QVERIFY2(log.endsWith(QLatin1String("Unable to login to the server")), qPrintable(log));
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("FTPDirectory")), QStringLiteral("/Proofs"));
    QCOMPARE(shownIn(explorer, QStringLiteral("Remote folder")), QStringLiteral("/Proofs"));
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("FTPPassword")), QStringLiteral("wrong"));

    driver.onNextModal([&](QWidget* browser) {
        QVERIFY(settled(browser));
        log = browser->findChild<QTextEdit*>()->toPlainText();
        buttonOf(browser, QStringLiteral("OK"))->click();
    });
    clickEditorButton(explorer, QStringLiteral("Remote folder"));
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY2(log.endsWith(QLatin1String("Unable to login to the server")), qPrintable(log));
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("FTPDirectory")), QStringLiteral("/Proofs"));
}

// Types `text` over the whole of a form field's line edit and leaves it with Tab, as a user does.
void typeIntoField(GTSUMetadataExplorer& explorer, const QString& label, const QString& text)
{
    QWidget* editor = editorOf(explorer, label);
    auto* line = editor ? editor->findChild<QLineEdit*>() : nullptr;
    QVERIFY2(line, qPrintable(label));
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Tab);
}

// The FTP settings of the tour changed in the form after it was shown: the browser connects with
// what the form shows (here the port the form was made with answers nothing). A password typed into
// the browser and accepted with OK is what the form's password field then holds, masked, and the
// form's field is what the next browse uses; Cancel leaves the form as it was.
void tst_SubmitPointFieldEditors::remoteFolderBrowsesWhatTheFormShows()
{
    NetworkViewLayer::registerEditorDialogs();
    QTemporaryDir served;
    QVERIFY(QDir(served.path()).mkpath(QStringLiteral("Proofs")));
    NetworkTest::LoopbackServer ftp;
    QVERIFY(ftp.start(QStringLiteral(FTP_SERVER_SCRIPT), {QStringLiteral("--user"), QStringLiteral("demo:demo:") + served.path()}));
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, tourWith(QStringLiteral("FTPPort"), QStringLiteral("1"))));
    typeIntoField(explorer, QStringLiteral("FTP port"), QString::number(ftp.port()));
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("FTPPort")), QString::number(ftp.port()));
    const auto settled = [](QWidget* browser) {
        return QTest::qWaitFor([browser] { return buttonOf(browser, QStringLiteral("Connect"))->isEnabled(); }, kWaitMs);
    };
    const auto field = [](QWidget* browser, const char* name) { return browser->findChild<QLineEdit*>(QLatin1String(name)); };
    const auto selectedFolder = [](QWidget* browser) {
        const QList<QListWidgetItem*> chosen = browser->findChild<QListWidget*>()->selectedItems();
        return chosen.isEmpty() ? QString() : chosen.first()->text();
    };

    QString port;
    QString selected;
    ModalDialogDriver driver(kWaitMs);
    driver.onNextModal([&](QWidget* browser) {
        QVERIFY(settled(browser));
        port = field(browser, "mFtpPortEdit")->text();
        selected = selectedFolder(browser);
        field(browser, "mFtpPasswordEdit")->setText(QStringLiteral("typed in the browser"));
        buttonOf(browser, QStringLiteral("OK"))->click();
    });
    clickEditorButton(explorer, QStringLiteral("Remote folder"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(port, QString::number(ftp.port()));
    QCOMPARE(selected, QStringLiteral("Proofs"));
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("FTPDirectory")), QStringLiteral("/Proofs"));
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("FTPPassword")), QStringLiteral("typed in the browser"));
    QLineEdit* passwordField = editorOf(explorer, QStringLiteral("FTP password"))->findChild<QLineEdit*>();
    QCOMPARE(passwordField->text(), QStringLiteral("typed in the browser"));
    QCOMPARE(passwordField->echoMode(), QLineEdit::Password);

    // The right password typed into the form again: the browser opens with it and logs on.
    typeIntoField(explorer, QStringLiteral("FTP password"), QStringLiteral("demo"));
    QString password;
    QString log;
    driver.onNextModal([&](QWidget* browser) {
        QVERIFY(settled(browser));
        password = field(browser, "mFtpPasswordEdit")->text();
        QCOMPARE(field(browser, "mFtpPasswordEdit")->echoMode(), QLineEdit::Password);
        selected = selectedFolder(browser);
        log = browser->findChild<QTextEdit*>()->toPlainText();
        field(browser, "mFtpPasswordEdit")->setText(QStringLiteral("cancelled"));
        buttonOf(browser, QStringLiteral("Cancel"))->click();
    });
    clickEditorButton(explorer, QStringLiteral("Remote folder"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(password, QStringLiteral("demo"));
    QCOMPARE(selected, QStringLiteral("Proofs"));
    QVERIFY2(!log.contains(QLatin1String("Unable to login")), qPrintable(log));
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("FTPPassword")), QStringLiteral("demo"));
    QCOMPARE(passwordField->text(), QStringLiteral("demo"));
}

// The calendar's days and the date field under it, as the "Due date" field's picker shows them.
struct DatePicker
{
    QCalendarWidget* calendar = nullptr;
    QAbstractItemView* days = nullptr;
    QDateEdit* field = nullptr;
};

DatePicker datePickerOf(QWidget* dialog)
{
    DatePicker picker;
    picker.calendar = dialog->findChild<QCalendarWidget*>();
    picker.days = picker.calendar ? picker.calendar->findChild<QAbstractItemView*>() : nullptr;
    picker.field = dialog->findChild<QDateEdit*>(QStringLiteral("dateField"));
    return picker;
}

// Keys typed as a user types them: each to the widget that has the focus when it is pressed.
void typeKeys(const QString& keys)
{
    for (const QChar key : keys)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
}

// A day of the month shown, clicked as a user clicks it (the middle of the calendar's grid).
void clickADay(const DatePicker& picker)
{
    const QModelIndex day = picker.days->model()->index(3, 3);
    QTest::mouseClick(picker.days->viewport(), Qt::LeftButton, Qt::NoModifier, picker.days->visualRect(day).center());
}

// Opens the "Due date" field's picker from its button and calls `whileShown` with its parts; the
// picker is rejected after it when it is still open.
void runDatePicker(GTSUMetadataExplorer& explorer, const std::function<void(QDialog*, const DatePicker&)>& whileShown)
{
    ModalDialogDriver driver(kWaitMs);
    driver.onNextModal([&](QWidget* shown) {
        auto* dialog = qobject_cast<QDialog*>(shown);
        QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
        const DatePicker picker = datePickerOf(dialog);
        QVERIFY(picker.calendar && picker.days);
        whileShown(dialog, picker);
        if (dialog->isVisible())
            dialog->reject();
    });
    clickEditorButton(explorer, QStringLiteral("Due date"));
    GUITEST_VERIFY_DRIVER(driver);
}

// A date typed on the calendar (after a click on a day) goes into the date field and is the date
// stored: Return with the date half typed does nothing, with the whole date it presses OK. The
// calendar reaches no date that the stored ISO 8601 text cannot hold.
void tst_SubmitPointFieldEditors::aDateTypedOnTheCalendarIsStored()
{
    GuiLib::registerPropertyEditorDialogs();
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, SubmittingTest::editorsTourFields()));
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("DueDate")), QStringLiteral("2027-01-15"));

    bool openAfterHalfADate = false;
    bool closedByReturn = false;
    QString format;
    QDate first;
    QDate last;
    runDatePicker(explorer, [&](QDialog* dialog, const DatePicker& picker) {
        first = picker.calendar->minimumDate();
        last = picker.calendar->maximumDate();
        format = picker.field ? picker.field->displayFormat() : QString();
        clickADay(picker);
        typeKeys(QStringLiteral("070420"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        openAfterHalfADate = dialog->isVisible();
        typeKeys(QStringLiteral("27"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        closedByReturn = !dialog->isVisible();
    });
    QCOMPARE(first, QDate(1, 1, 1));
    QCOMPARE(last, QDate(9999, 12, 31));
    // The interface's language here is English: month, day, year.
    QCOMPARE(format, QStringLiteral("M/d/yyyy"));
    QVERIFY(openAfterHalfADate);
    QVERIFY(closedByReturn);
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("DueDate")), QStringLiteral("2027-07-04"));
}

// The calendar's year field: Return takes the year typed there (the same day is then selected in
// that year) and leaves the dialog open; a click on a day that ends the year's editing takes it too.
// OK stores the date shown.
void tst_SubmitPointFieldEditors::theYearFieldTakesTheYear()
{
    GuiLib::registerPropertyEditorDialogs();
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, SubmittingTest::editorsTourFields()));

    bool openAfterReturn = false;
    QDate afterReturn;
    QDate afterClick;
    QDate shownInField;
    runDatePicker(explorer, [&](QDialog* dialog, const DatePicker& picker) {
        auto* yearButton = picker.calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
        auto* yearField = picker.calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        QVERIFY(yearButton && yearField);
        const auto typeYear = [&](const QString& year) {
            QTest::mouseClick(yearButton, Qt::LeftButton);
            QTRY_VERIFY(yearField->hasFocus());
            yearField->selectAll();
            QTest::keyClicks(yearField, year);
        };
        typeYear(QStringLiteral("2030"));
        QTest::keyClick(yearField, Qt::Key_Return);
        openAfterReturn = dialog->isVisible();
        afterReturn = picker.calendar->selectedDate();
        typeYear(QStringLiteral("2031"));
        clickADay(picker);
        afterClick = picker.calendar->selectedDate();
        shownInField = picker.field ? picker.field->date() : QDate();
        if (dialog->isVisible())
            okButtonOf(dialog)->click();
    });
    QVERIFY(openAfterReturn);
    QCOMPARE(afterReturn, QDate(2030, 1, 15));
    QCOMPARE(afterClick.year(), 2031);
    QCOMPARE(afterClick.month(), 1);
    QCOMPARE(shownInField, afterClick);
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("DueDate")), afterClick.toString(Qt::ISODate));
}

// The name field of a dialog that lists records: its line edit, by object name or, in a field's
// property form, by the row's label.
QLineEdit* nameFieldOf(QWidget* dialog, const QString& name)
{
    if (auto* field = dialog->findChild<QLineEdit*>(name))
        return field;
    auto* form = dialog->findChild<QWidget*>(QStringLiteral("fieldProperties"));
    const MetadataFormTesting::FormRow row = form ? MetadataFormTesting::rowOf(form, name) : MetadataFormTesting::FormRow();
    return row.editor ? row.editor->findChild<QLineEdit*>() : nullptr;
}

void tst_SubmitPointFieldEditors::returnInANameFieldKeepsTheEdit_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("nameField");
    QTest::addColumn<QString>("edited"); // what the value holds after the edit
    QTest::addColumn<bool>("returnPressesOk");

    QTest::newRow("global data fields, scope") << "Global data fields" << "scopeEdit" << "scope=\"FlowX\"" << true;
    QTest::newRow("global data fields, tag") << "Global data fields" << "tagEdit" << "tag=\"JobCounterX\"" << true;
    QTest::newRow("private data fields") << "Private data fields" << "tagEdit" << "tag=\"OperatorX\"" << true;
    QTest::newRow("script metadata fields") << "Script metadata fields" << "tagEdit" << "tag=\"TitleX\"" << true;
    QTest::newRow("mail per folder") << "Mail per folder" << "keyEdit" << "SubfolderName=\"ProofsX\"" << true;
    // The metadata fields dialog has no default button: Return ends the edit, OK takes it.
    QTest::newRow("fields of the next step") << "Fields of the next step" << "Label"
                                             << "LocalizedTagName=\"ApproverX\"" << false;
}

// A list dialog of the tour as Submit File shows it: the first record shown, "X" typed at the end of
// its name and Return pressed. The edit is the field's value; the dialog opens on it again, and
// Return there gives that value back unchanged.
void tst_SubmitPointFieldEditors::returnInANameFieldKeepsTheEdit()
{
    QFETCH(QString, label);
    QFETCH(QString, nameField);
    QFETCH(QString, edited);
    QFETCH(bool, returnPressesOk);
    GuiLib::registerPropertyEditorDialogs();
    GTSUMetadataExplorer explorer;
    explorer.loadFields(SubmittingTest::editorsTourFields());
    explorer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&explorer));
    const QString tag = [&] {
        for (const FieldDefinition& field : TorvexSupportCommon::parseMetadataFields(SubmittingTest::editorsTourFields())) {
            if (field.localizedName == label)
                return field.tagName;
        }
        return QString();
    }();

    QStringList written;
    for (const QString& typed : {QStringLiteral("X"), QString()}) {
        QString shown;
        ModalDialogDriver driver(kWaitMs);
        driver.onNextModal([&](QWidget* dialog) {
            QLineEdit* field = nameFieldOf(dialog, nameField);
            QVERIFY2(field, qPrintable(nameField));
            QApplication::setActiveWindow(dialog);
            field->setFocus(Qt::MouseFocusReason);
            field->end(false);
            QTest::keyClicks(field, typed);
            shown = field->text();
            QTest::keyClick(field, Qt::Key_Return);
            if (!returnPressesOk) {
                QVERIFY(dialog->isVisible());
                QCOMPARE(field->text(), shown);
                okButtonOf(dialog)->click();
            }
            QVERIFY2(!dialog->isVisible(), "Return did not take the edit");
        });
        clickEditorButton(explorer, label);
        GUITEST_VERIFY_DRIVER(driver);
        written << valuesOf(explorer.values()).value(tag);
        QVERIFY2(written.last().contains(edited), qPrintable(written.last()));
        QVERIFY(shown.endsWith(QLatin1Char('X')));
    }
    QCOMPARE(written.at(1), written.at(0));
}

// "Headline" as Submit File shows it: a text variable chosen, "abc" typed into its "After" field and
// Return pressed there inserts the variable with that argument, as "Insert variable" does, and the
// dialog stays open; OK then keeps it, and the dialog opens on it again.
void tst_SubmitPointFieldEditors::returnInAVariableArgumentInsertsTheVariable()
{
    GuiLib::registerPropertyEditorDialogs();
    GTSUMetadataExplorer explorer;
    QVERIFY(showFields(explorer, SubmittingTest::editorsTourFields()));
    const QString headline = valuesOf(SubmittingTest::editorsTourFields()).value(QStringLiteral("Headline"));
    const QString inserted = headline + QStringLiteral("[Job.Name:After=\"abc\"]");

    bool openAfterReturn = false;
    QString textAfterReturn;
    ModalDialogDriver driver(kWaitMs);
    driver.onNextModal([&](QWidget* dialog) {
        QApplication::setActiveWindow(dialog);
        for (const auto& [list, name] : {std::pair<const char*, QString>{"groupsList", "Job"}, {"variablesList", "Name"}}) {
            auto* names = dialog->findChild<QListWidget*>(QLatin1String(list));
            names->setCurrentItem(names->findItems(name, Qt::MatchExactly).value(0));
        }
        auto* after = dialog->findChild<QLineEdit*>(QStringLiteral("afterEdit"));
        QVERIFY(after && after->isVisible());
        after->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(after, QStringLiteral("abc"));
        QTest::keyClick(after, Qt::Key_Return);
        openAfterReturn = dialog->isVisible();
        textAfterReturn = dialog->findChild<QLineEdit*>(QStringLiteral("textEdit"))->text();
        if (dialog->isVisible())
            okButtonOf(dialog)->click();
    });
    clickEditorButton(explorer, QStringLiteral("Headline"));
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(openAfterReturn);
    QCOMPARE(textAfterReturn, inserted);
    QCOMPARE(valuesOf(explorer.values()).value(QStringLiteral("Headline")), inserted);

    QString reopened;
    driver.onNextModal([&reopened](QWidget* dialog) {
        reopened = dialog->findChild<QLineEdit*>(QStringLiteral("textEdit"))->text();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    clickEditorButton(explorer, QStringLiteral("Headline"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(reopened, inserted);
}

QTEST_MAIN(tst_SubmitPointFieldEditors)
#include "tst_SubmitPointFieldEditors.moc"
