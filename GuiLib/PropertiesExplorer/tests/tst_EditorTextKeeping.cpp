// Every editor of the dispatch that takes typed text keeps what the user typed or says at once why
// it cannot: for each key, "Spot*" is typed into the editor's field and a text pasted after it, OK
// pressed, and the editor opened again on the stored value. A 40,000-character paste comes back
// whole; a paste holding U+0001 is refused at the field with the reason and nothing of it is
// stored; a CR LF line comes back exactly as the field showed it (a multi-line field takes the line
// end as a line feed, a single-line field keeps CR LF).
#include "GuiLib/PropertiesExplorer/Mail/AccountsLineEdit.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/tests/DatabaseTesting.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/StorableText.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeWidget>

#include <functional>
#include <memory>

using GuiLib::TorvexEditorManager;
using GuiTest::ModalDialogDriver;

namespace {

using FindField = std::function<QWidget*(QWidget* dialog)>;

// An editor key and the field of its dialog into which the user types the value.
struct EditorRow
{
    const char* key;
    FindField field;
    const char* currentEditor = "";
    // Clicked on the first opening, before typing: a dialog of records starts with none.
    const char* addButton = nullptr;
    // A field that takes any text is judged at OK, the dialog naming it so.
    const char* judgedAtOkAs = nullptr;
    // What else the first opening needs filled in before OK takes the value.
    std::function<void(QWidget* dialog)> fillIn = {};
};

FindField named(const char* name)
{
    return [name](QWidget* dialog) { return dialog->findChild<QWidget*>(QLatin1String(name)); };
}

FindField lineEditIn(const char* name)
{
    return [name](QWidget* dialog) -> QWidget* {
        QWidget* holder = dialog->findChild<QWidget*>(QLatin1String(name));
        return holder ? holder->findChild<QLineEdit*>() : nullptr;
    };
}

const QList<EditorRow>& editorRows()
{
    static const QList<EditorRow> rows = {
        {"description", named("textEdit")},
        {"passwdef", named("passwordEdit"), "", "addButton"},
        {"filepatterns", named("textEdit")},
        {"regexp", named("textEdit")},
        {"stringlist", named("textEdit")},
        {"mltextwithvar", named("textEdit")},
        {"einfoedit", named("bodyEdit")},
        {"mapeinfoedit", named("bodyEdit"), "", "Add", nullptr,
         [](QWidget* dialog) {
             dialog->findChild<QTextEdit*>(QStringLiteral("addressesEdit"))->setPlainText(QStringLiteral("a@b.cd"));
         }},
        {"accountsdef",
         [](QWidget* dialog) -> QWidget* { return dialog->findChild<GuiLib::AccountsLineEdit*>(); }, "", "Add"},
        {"globaldatafieldsedit", named("valueEdit"), "", "Add"},
        {"userdatafieldsedit", named("valueEdit"), "", "Add"},
        {"sltextwithvar", named("textEdit"), "sltextwithvar"},
        {"conditionwithvar", lineEditIn("valueEditor"), "conditionwithvar"},
        {"dbquery", named("plainTextEdit"), "", nullptr, "The statement"},
        {"dbconnections", [](QWidget* dialog) -> QWidget* {
             return DatabaseTesting::formLineEdit(dialog, QStringLiteral("Data source"));
         }, "", "addButton"},
    };
    return rows;
}

QString fieldText(const QWidget* field)
{
    if (auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    if (auto* text = qobject_cast<const QTextEdit*>(field))
        return text->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(field))
        return plain->toPlainText();
    return QStringLiteral("no text field");
}

// Replaces the field's text by `typed`, then pastes `pasted` after it.
void typeAndPaste(QWidget* field, const QString& typed, const QString& pasted)
{
    field->setFocus();
    QApplication::clipboard()->setText(pasted);
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->selectAll();
        QTest::keyClicks(line, typed);
        line->paste();
    } else if (auto* text = qobject_cast<QTextEdit*>(field)) {
        text->selectAll();
        QTest::keyClicks(text->viewport(), typed);
        text->paste();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        plain->selectAll();
        QTest::keyClicks(plain->viewport(), typed);
        plain->paste();
    }
}

void clickNamed(QWidget* dialog, const char* name)
{
    QPushButton* button = dialog->findChild<QPushButton*>(QLatin1String(name));
    if (!button)
        button = EditorDialogTesting::button(dialog, QLatin1String(name));
    if (auto* tool = dialog->findChild<QAbstractButton*>(QLatin1String(name)); !button && tool)
        tool->click();
    else if (button)
        button->click();
}

// Makes the first record current where the dialog lists records.
void showFirstRecord(QWidget* dialog)
{
    for (QListWidget* list : dialog->findChildren<QListWidget*>()) {
        if (list->count() > 0 && !list->currentItem())
            list->setCurrentRow(0);
    }
    for (QTreeWidget* tree : dialog->findChildren<QTreeWidget*>()) {
        if (tree->topLevelItemCount() > 0 && !tree->currentItem())
            tree->setCurrentItem(tree->topLevelItem(0));
    }
    // The SQL statement is typed in manual mode.
    if (auto* manual = dialog->findChild<QCheckBox*>(QStringLiteral("manualCheckBox")); manual && !manual->isChecked())
        manual->click();
}

void pressOk(QWidget* dialog)
{
    if (!dialog->isVisible())
        return;
    if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("okButton")))
        ok->click();
    else if (auto* box = dialog->findChild<QDialogButtonBox*>(); box && box->button(QDialogButtonBox::Ok))
        box->button(QDialogButtonBox::Ok)->click();
    else
        EditorDialogTesting::button(dialog, QStringLiteral("OK"))->click();
}

} // namespace

class tst_EditorTextKeeping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }
    void init();
    void cleanup();
    void typedTextIsKeptOrRefused_data();
    void typedTextIsKeptOrRefused();

private:
    // Opens the editor on `stored`; `act` acts on the field of the shown dialog. Gives the stored
    // value after the run.
    QString runEditor(const EditorRow& row, const QString& stored, const std::function<void(QWidget*, QWidget*)>& act);

    std::unique_ptr<DatabaseTesting::ScriptedDatabaseHost> m_host;
};

void tst_EditorTextKeeping::init()
{
    m_host = std::make_unique<DatabaseTesting::ScriptedDatabaseHost>();
    m_host->setValue(QStringLiteral("ExternalData/DatabaseConnections"), DatabaseTesting::dataSourceList({"Orders"}));
    GuiLib::registerPropertyEditorDialogs();
    QToolTip::hideText();
}

void tst_EditorTextKeeping::cleanup()
{
    GuiLib::EditorDialogRegistry::instance() = {};
    m_host.reset();
}

QString tst_EditorTextKeeping::runEditor(const EditorRow& row, const QString& stored,
                                         const std::function<void(QWidget*, QWidget*)>& act)
{
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* dialog) {
        if (row.addButton && stored.isEmpty())
            clickNamed(dialog, row.addButton);
        showFirstRecord(dialog);
        if (row.fillIn && stored.isEmpty())
            row.fillIn(dialog);
        QWidget* field = row.field(dialog);
        QVERIFY2(field, row.key);
        act(dialog, field);
    });
    bool cancelled = false;
    QMap<QString, QString> dataMap;
    const QString result = TorvexEditorManager::editProperty(
        {QLatin1String(row.key), stored, QStringLiteral("Title"), QStringLiteral("Description"), &dataMap,
         QStringLiteral("string"), QLatin1String(row.currentEditor), QStringLiteral("Ctx"), QStringLiteral("Tag"),
         QString(), QStringLiteral("Prop"), nullptr, nullptr},
        &cancelled);
    [&] { GUITEST_VERIFY_DRIVER(driver); }();
    return result;
}

void tst_EditorTextKeeping::typedTextIsKeptOrRefused_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("pasted");

    const QString longText(40000, QLatin1Char('x'));
    for (int index = 0; index < editorRows().size(); ++index) {
        const char* key = editorRows().at(index).key;
        QTest::addRow("%s, 40,000 characters", key) << index << longText;
        QTest::addRow("%s, U+0001", key) << index << QStringLiteral("\u0001Blue");
        QTest::addRow("%s, CR LF", key) << index << QStringLiteral(" Blue*\r\nInk\t*");
    }
}

void tst_EditorTextKeeping::typedTextIsKeptOrRefused()
{
    QFETCH(int, index);
    QFETCH(QString, pasted);
    const EditorRow& row = editorRows().at(index);
    const QString typed = QStringLiteral("Spot*");
    const bool unstorable = TorvexSupportCommon::unstorableCharacterAt(pasted) >= 0;

    QString shown;
    QString refusal;
    bool singleLine = false;
    const QString stored = runEditor(row, QString(), [&](QWidget* dialog, QWidget* field) {
        typeAndPaste(field, typed, pasted);
        shown = fieldText(field);
        singleLine = qobject_cast<QLineEdit*>(field);
        refusal = QToolTip::isVisible() ? QToolTip::text() : QString();
        // An in-place field hands its text over when its edit ends.
        if (qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(field->parentWidget()))
            QTest::keyClick(field, Qt::Key_Return);
        pressOk(dialog);
        if (dialog->isVisible()) {
            refusal = dialog->findChild<QLabel*>(QStringLiteral("errorTextLabel"))->text();
            qobject_cast<QDialog*>(dialog)->reject();
        }
    });
    if (QTest::currentTestFailed())
        return;

    QString expectedRefusal;
    QString expectedShown = typed + pasted;
    if (unstorable && row.judgedAtOkAs) {
        expectedRefusal = TorvexSupportCommon::unstorableTextMessage(QLatin1String(row.judgedAtOkAs), expectedShown);
    } else if (unstorable) {
        expectedRefusal = QStringLiteral("The text holds the control character U+0001 at position 6, which cannot be "
                                         "stored. The change was not taken.");
        expectedShown = typed;
    }
    if (!singleLine)
        expectedShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(refusal, expectedRefusal);
    QCOMPARE(shown, expectedShown);

    QString reread;
    runEditor(row, stored, [&reread](QWidget* dialog, QWidget* field) {
        reread = fieldText(field);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    if (QTest::currentTestFailed())
        return;
    // A value refused at OK was never stored.
    const QString expectedReread = unstorable && row.judgedAtOkAs ? QString() : shown;
    QCOMPARE(reread.size(), expectedReread.size());
    QCOMPARE(reread, expectedReread);
}

QTEST_MAIN(tst_EditorTextKeeping)
#include "tst_EditorTextKeeping.moc"
