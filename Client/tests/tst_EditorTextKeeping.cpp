// Every editor key whose row says its dialog takes typed text keeps what the user typed or says at
// once why it cannot, with the dialogs of every library registered as the client registers them:
// for each key, "Spot*" is typed into the editor's field and a text pasted after it, OK pressed,
// and the editor opened again on the stored value. A 40,000-character paste comes back whole; a
// paste holding U+0001 is refused at the field with the reason and nothing of it is stored; a CR LF
// line comes back exactly as the field showed it (a multi-line field takes the line end as a line
// feed, a single-line field keeps CR LF). And every key's dialog, opened on a secret it set itself,
// shows none of it and gives it back whole on OK untouched.
#include "EditorsTestHost.h"

#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "NetworkViewLayer/Sources/NetworkViewDialogs.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/StorableText.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"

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

using EditorsTest::EditorsHost;
using GuiLib::TorvexEditorManager;
using GuiTest::ModalDialogDriver;

namespace {

using FindField = std::function<QWidget*(QWidget* dialog)>;

// How a user types into the dialog of an editor key: the field into which the value is typed.
struct Typing
{
    FindField field;
    const char* currentEditor = "";
    // Clicked on the first opening, before typing: a dialog of records starts with none.
    const char* addButton = nullptr;
    // A field that takes any text is judged at OK, the dialog naming it so.
    const char* judgedAtOkAs = nullptr;
    // What else the first opening needs filled in before OK takes the value.
    std::function<void(QWidget* dialog)> fillIn = {};
    // A dialog that takes only a text it understands (a location path must name one node of the
    // sample job) disables OK for the typed one once it has checked it, and says why in this label.
    const char* checkedTextMessage = nullptr;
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

// The line edit of a properties form's row, in the form of that name.
FindField formRow(const char* form, const char* label)
{
    return [form, label](QWidget* dialog) -> QWidget* {
        QWidget* holder = dialog->findChild<QWidget*>(QLatin1String(form));
        const MetadataFormTesting::FormRow row =
            holder ? MetadataFormTesting::rowOf(holder, QLatin1String(label)) : MetadataFormTesting::FormRow();
        return row.editor ? row.editor->findChild<QLineEdit*>() : nullptr;
    };
}

// By editor key.
const QMap<QString, Typing>& typings()
{
    static const QMap<QString, Typing> typings = {
        {"description", {named("textEdit")}},
        {"passwdef", {named("passwordEdit"), "", "addButton"}},
        {"patterns", {named("textEdit")}},
        {"filepatterns", {named("textEdit")}},
        {"folderpatterns", {named("textEdit")}},
        {"regexp", {named("textEdit")}},
        {"stringlist", {named("textEdit")}},
        {"mltextwithvar", {named("textEdit")}},
        {"einfoedit", {named("bodyEdit")}},
        {"mapeinfoedit", {named("bodyEdit"), "", "Add", nullptr,
                          [](QWidget* dialog) {
                              dialog->findChild<QTextEdit*>(QStringLiteral("addressesEdit"))
                                  ->setPlainText(QStringLiteral("a@b.cd"));
                          }}},
        {"accountsdef", {[](QWidget* dialog) -> QWidget* {
                             for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                                 if (edit->inherits("GuiLib::AccountsLineEdit"))
                                     return edit;
                             }
                             return nullptr;
                         },
                         "", "Add"}},
        {"globaldatafieldsedit", {named("valueEdit"), "", "Add"}},
        {"userdatafieldsedit", {named("valueEdit"), "", "Add"}},
        // Its value is a chosen file: the tag is what is typed.
        {"codewrightmetadatafieldsedit", {named("tagEdit"), "", "Add"}},
        {"metadatafields", {formRow("fieldProperties", "Label"), "", "addFieldButton"}},
        {"sltextwithvar", {named("textEdit"), "sltextwithvar"}},
        {"conditionwithvar", {lineEditIn("valueEditor"), "conditionwithvar"}},
        {"updatexmprules", {formRow("propertiesForm", "New value"), "", "addButton"}},
        {"xpathexp", {named("pathField"), "", nullptr, nullptr, {}, "messageLabel"}},
        {"xmppathfromembeddeddataset", {named("pathField"), "", nullptr, nullptr, {}, "messageLabel"}},
        {"dbquery", {named("plainTextEdit"), "", nullptr, "The statement"}},
        {"dbconnections", {[](QWidget* dialog) -> QWidget* {
                               return DatabaseTesting::formLineEdit(dialog, QStringLiteral("Data source"));
                           },
                           "", "addButton"}},
        // The server's name goes back into the FTP properties beside the remote folder.
        {"choosedir", {named("mFtpServerEdit")}},
    };
    return typings;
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
    else if (QPushButton* button = EditorDialogTesting::button(dialog, QStringLiteral("OK")))
        button->click();
    else
        EditorDialogTesting::button(dialog, QStringLiteral("Ok"))->click();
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
    void untouchedDialogKeepsASecret_data();
    void untouchedDialogKeepsASecret();

private:
    // Opens the key's editor on `stored` and the data map; `act` acts on the field of the shown
    // dialog. Gives the stored value after the run; the data map keeps what the dialog left in it.
    QString runEditor(const QString& key, const Typing& typing, const QString& stored, QMap<QString, QString>& dataMap,
                      const std::function<void(QWidget*, QWidget*)>& act);

    std::unique_ptr<EditorsHost> m_host;
};

void tst_EditorTextKeeping::init()
{
    m_host = std::make_unique<EditorsHost>();
    GuiLib::registerPropertyEditorDialogs();
    NetworkViewLayer::registerEditorDialogs();
    QToolTip::hideText();
}

void tst_EditorTextKeeping::cleanup()
{
    GuiLib::EditorDialogRegistry::instance() = {};
    m_host.reset();
}

QString tst_EditorTextKeeping::runEditor(const QString& key, const Typing& typing, const QString& stored,
                                         QMap<QString, QString>& dataMap,
                                         const std::function<void(QWidget*, QWidget*)>& act)
{
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* dialog) {
        if (typing.addButton && stored.isEmpty())
            clickNamed(dialog, typing.addButton);
        showFirstRecord(dialog);
        if (typing.fillIn && stored.isEmpty())
            typing.fillIn(dialog);
        QWidget* field = typing.field(dialog);
        QVERIFY2(field, qPrintable(key));
        act(dialog, field);
    });
    bool cancelled = false;
    const QString result = TorvexEditorManager::editProperty(
        {key, stored, QStringLiteral("Title"), QStringLiteral("Description"), &dataMap, QStringLiteral("string"),
         QLatin1String(typing.currentEditor), QStringLiteral("Ctx"), QStringLiteral("Tag"), QString(),
         QStringLiteral("Prop"), nullptr, nullptr},
        &cancelled);
    [&] { GUITEST_VERIFY_DRIVER(driver); }();
    return result;
}

void tst_EditorTextKeeping::typedTextIsKeptOrRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pasted");

    const QString longText(40000, QLatin1Char('x'));
    for (const TorvexSupportCommon::EditorKeyRow& row : TorvexSupportCommon::editorKeyRows()) {
        if (row.typedText != TorvexSupportCommon::TypedText::Kept)
            continue;
        const QByteArray key = row.key->toLatin1();
        QTest::addRow("%s, 40,000 characters", key.constData()) << *row.key << longText;
        QTest::addRow("%s, U+0001", key.constData()) << *row.key << QStringLiteral("\u0001Blue");
        QTest::addRow("%s, CR LF", key.constData()) << *row.key << QStringLiteral(" Blue*\r\nInk\t*");
    }
}

void tst_EditorTextKeeping::typedTextIsKeptOrRefused()
{
    QFETCH(QString, key);
    QFETCH(QString, pasted);
    const auto found = typings().constFind(key);
    if (found == typings().cend())
        QFAIL(qPrintable(key + QStringLiteral(" takes typed text: say in typings() where its dialog takes it")));
    const Typing& typing = *found;
    const QString typed = QStringLiteral("Spot*");
    const bool unstorable = TorvexSupportCommon::unstorableCharacterAt(pasted) >= 0;

    QString shown;
    QString refusal;
    QString checkedTextMessage;
    bool singleLine = false;
    QMap<QString, QString> dataMap;
    const QString stored = runEditor(key, typing, QString(), dataMap, [&](QWidget* dialog, QWidget* field) {
        typeAndPaste(field, typed, pasted);
        shown = fieldText(field);
        singleLine = qobject_cast<QLineEdit*>(field);
        refusal = QToolTip::isVisible() ? QToolTip::text() : QString();
        // An in-place field hands its text over when its edit ends.
        if (qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(field->parentWidget()))
            QTest::keyClick(field, Qt::Key_Return);
        if (typing.checkedTextMessage) {
            auto* reason = dialog->findChild<QLabel*>(QLatin1String(typing.checkedTextMessage));
            QTRY_VERIFY(reason && reason->isVisible());
        }
        pressOk(dialog);
        if (dialog->isVisible()) {
            const char* reason = typing.checkedTextMessage ? typing.checkedTextMessage : "errorTextLabel";
            const auto* label = dialog->findChild<QLabel*>(QLatin1String(reason));
            QVERIFY2(label, "OK did not take the text and nothing says why");
            (typing.checkedTextMessage ? checkedTextMessage : refusal) = label->text();
            qobject_cast<QDialog*>(dialog)->reject();
        }
    });
    if (QTest::currentTestFailed())
        return;

    QString expectedRefusal;
    QString expectedShown = typed + pasted;
    if (unstorable && typing.judgedAtOkAs) {
        expectedRefusal = TorvexSupportCommon::unstorableTextMessage(QLatin1String(typing.judgedAtOkAs), expectedShown);
    } else if (unstorable) {
        expectedRefusal = QStringLiteral("The text holds the control character U+0001 at position 6, which cannot be "
                                         "stored. The change was not taken.");
        expectedShown = typed;
    }
    if (!singleLine)
        expectedShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(refusal, expectedRefusal);
    QCOMPARE(shown, expectedShown);
    if (typing.checkedTextMessage) {
        QCOMPARE(checkedTextMessage, QStringLiteral("None or invalid location path."));
    }

    QString reread;
    runEditor(key, typing, stored, dataMap, [&reread](QWidget* dialog, QWidget* field) {
        reread = fieldText(field);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    if (QTest::currentTestFailed())
        return;
    // A value refused at OK was never stored.
    const bool refusedAtOk = (unstorable && typing.judgedAtOkAs) || typing.checkedTextMessage;
    const QString expectedReread = refusedAtOk ? QString() : shown;
    QCOMPARE(reread.size(), expectedReread.size());
    QCOMPARE(reread, expectedReread);
}

void tst_EditorTextKeeping::untouchedDialogKeepsASecret_data()
{
    QTest::addColumn<QString>("key");
    using TorvexSupportCommon::EditorDialog;
    for (const TorvexSupportCommon::EditorKeyRow& row : TorvexSupportCommon::editorKeyRows()) {
        // The choosers and the external editor have no OK on an untouched start: they answer what
        // was chosen.
        if (row.dialog != EditorDialog::None && row.dialog != EditorDialog::File && row.dialog != EditorDialog::Folder
            && row.dialog != EditorDialog::External)
            QTest::newRow(qPrintable(*row.key)) << *row.key;
    }
}

// A password the key's own dialog set (its key current): the dialog shows it nowhere, and OK on
// what it shows (or Cancel, where OK takes nothing there) gives the password back whole. OK reads
// the dialog as it stands, so this holds the dialogs of every library to their untouched answer.
void tst_EditorTextKeeping::untouchedDialogKeepsASecret()
{
    QFETCH(QString, key);
    const QString secret = QStringLiteral("hunter2");
    QStringList shown;
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* dialog) {
        for (const QLineEdit* line : dialog->findChildren<QLineEdit*>())
            shown << line->text();
        for (const QTextEdit* text : dialog->findChildren<QTextEdit*>())
            shown << text->toPlainText();
        for (const QPlainTextEdit* plain : dialog->findChildren<QPlainTextEdit*>())
            shown << plain->toPlainText();
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if ((button->text() == QLatin1String("OK") || button->objectName() == QLatin1String("okButton"))
                && button->isEnabled()) {
                button->click();
                break;
            }
        }
        if (dialog->isVisible())
            qobject_cast<QDialog*>(dialog)->reject();
    });
    QMap<QString, QString> dataMap;
    bool cancelled = false;
    TorvexSupportUI::PropertyEdit edit{key, secret, QStringLiteral("Title"), QStringLiteral("Description"), &dataMap,
                                       QStringLiteral("password"), key, QStringLiteral("Ctx"), QStringLiteral("Tag"),
                                       QString(), QStringLiteral("Prop"), nullptr, nullptr};
    edit.editorList = QStringLiteral("inline;") + key;
    const QString result = TorvexEditorManager::editProperty(edit, &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY2(!shown.join(QLatin1Char('\n')).contains(secret), qPrintable(shown.join(QLatin1Char('|'))));
    QCOMPARE(result, secret);
}

QTEST_MAIN(tst_EditorTextKeeping)
#include "tst_EditorTextKeeping.moc"
