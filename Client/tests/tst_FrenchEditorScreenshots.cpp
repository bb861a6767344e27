// Property editors of the demo's "Editors tour" as Submit File opens them, in the demo language
// pack's French (from its translation sources), pictured: each opens as wide as its title needs in the title bar ("Choisir dans la
// bibliothèque : Colour profile", "Définir les champs de données globaux : …"), and the metadata
// fields dialog shows its first field's labels and values whole (the description "Who approves the
// proof", the data type "Texte sur une ligne …"). The layout check holds in each.
#include "SubmittingTestSupport.h"

#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "BasicQtGui/Widgets/ReadableTexts.h"
#include "Client/Shell/AppProxy.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using GuiTest::ModalDialogDriver;
using TorvexSupportUI::GTSUMetadataExplorer;

// Named: the folder's tests build as one program, some in one unit.
namespace FrenchEditorsTest {

// The button of the field labelled `label` in the submit form.
QToolButton* editorButton(const GTSUMetadataExplorer& explorer, const QString& label)
{
    const MetadataFormTesting::FormRow row = MetadataFormTesting::rowOf(&explorer, label);
    return row.editor ? row.editor->findChild<QToolButton*>() : nullptr;
}

// What an editor showed when it opened.
struct Opened
{
    QString title;
    int width = 0;
    int titleBarWidth = 0;
    QStringList cutFields;
    QStringList fieldTexts; // the texts of its visible line edits
    QStringList listTexts;  // the current texts of its visible non-editable lists
    QStringList labelTexts; // the texts of its visible labels
};

} // namespace FrenchEditorsTest

using FrenchEditorsTest::Opened;

class tst_FrenchEditorScreenshots : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BrandingTest::ClientIdentity> m_identity;
    std::unique_ptr<GuiTest::PackLanguage> m_french;

    // Opens the editor of the tour's field `label` from the submit form, reads and pictures it
    // (the layout check included), and cancels it; `opened` is what it showed.
    void openFromTheSubmitForm(const QString& label, const QString& screenshot, Opened& opened)
    {
        GTSUMetadataExplorer explorer;
        explorer.loadFields(SubmittingTest::editorsTourFields());
        explorer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&explorer));
        QToolButton* button = FrenchEditorsTest::editorButton(explorer, label);
        QVERIFY2(button, qPrintable(label));
        ModalDialogDriver driver;
        driver.onNextModal([&](QWidget* modal) {
            QVERIFY(QTest::qWaitForWindowExposed(modal));
            QTest::qWait(100);
            opened.title = modal->windowTitle();
            opened.width = modal->width();
            opened.titleBarWidth = ReadableTexts::titleBarWidth(modal);
            opened.cutFields = GuiTest::cutFieldTexts(modal);
            for (const QLineEdit* field : modal->findChildren<QLineEdit*>()) {
                if (field->isVisible())
                    opened.fieldTexts << field->text();
            }
            for (const QLabel* label : modal->findChildren<QLabel*>()) {
                if (label->isVisible())
                    opened.labelTexts << label->text();
            }
            for (const QComboBox* list : modal->findChildren<QComboBox*>()) {
                if (list->isVisible() && !list->isEditable())
                    opened.listTexts << list->currentText();
            }
            GUITEST_SCREENSHOT(modal, screenshot);
            qobject_cast<QDialog*>(modal)->reject();
        });
        button->click();
        GUITEST_VERIFY_DRIVER(driver);
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TorvexTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_FrenchEditorScreenshots"));
        GuiTest::useFixedFont();
        m_identity = std::make_unique<BrandingTest::ClientIdentity>();
        QVERIFY(m_identity->started());
        new Client09::AppProxy;
        GuiLib::registerPropertyEditorDialogs();
        m_french = std::make_unique<GuiTest::PackLanguage>(QStringLiteral(TORVEX_TRANSLATION_SOURCES), QStringLiteral("frFR"));
        QVERIFY(m_french->isInstalled());
    }
    void cleanupTestCase()
    {
        m_french.reset();
        m_identity.reset();
    }

    void titlesShowWhole_data();
    void titlesShowWhole();
    void metadataFieldsShowTheirValues();
};

void tst_FrenchEditorScreenshots::titlesShowWhole_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("library chooser") << "Colour profile" << "Choisir dans la bibliothèque: Colour profile"
                                     << "french-library-chooser";
    QTest::newRow("global data fields") << "Global data fields"
                                        << "Définir les champs de données globaux: Global data fields"
                                        << "french-global-data-fields";
}

// A dialog opens as wide as its title needs in the title bar.
void tst_FrenchEditorScreenshots::titlesShowWhole()
{
    QFETCH(QString, label);
    QFETCH(QString, title);
    QFETCH(QString, screenshot);
    Opened opened;
    openFromTheSubmitForm(label, screenshot, opened);
    QCOMPARE(opened.title, title);
    QVERIFY2(opened.width >= opened.titleBarWidth,
             qPrintable(QStringLiteral("%1 wide, the title needs %2").arg(opened.width).arg(opened.titleBarWidth)));
}

// "Fields of the next step": the dialog opens on its field "Approver", wide enough for the French
// labels beside its values.
void tst_FrenchEditorScreenshots::metadataFieldsShowTheirValues()
{
    Opened opened;
    openFromTheSubmitForm(QStringLiteral("Fields of the next step"), QStringLiteral("french-metadata-fields"), opened);
    QCOMPARE(opened.title, QStringLiteral("Définir les champs de métadonnées: Fields of the next step"));
    // The field's values are on show, whole: its description and its data type among them.
    QVERIFY2(opened.fieldTexts.contains(QStringLiteral("Who approves the proof")), qPrintable(opened.fieldTexts.join(", ")));
    QVERIFY2(opened.listTexts.contains(QStringLiteral("Texte sur une ligne")), qPrintable(opened.listTexts.join(", ")));
    QVERIFY2(opened.cutFields.isEmpty(), qPrintable(opened.cutFields.join(QLatin1Char('\n'))));
    // Every label of the field's form reads French, the default value's among them (the form
    // rebuilds that property whenever the data type changes).
    QVERIFY2(opened.labelTexts.contains(QStringLiteral("Par défaut")), qPrintable(opened.labelTexts.join(", ")));
    QVERIFY2(!opened.labelTexts.contains(QStringLiteral("Default")), qPrintable(opened.labelTexts.join(", ")));
}

QTEST_MAIN(tst_FrenchEditorScreenshots)
#include "tst_FrenchEditorScreenshots.moc"
