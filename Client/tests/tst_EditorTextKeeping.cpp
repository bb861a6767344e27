// Every editor key whose row says its dialog takes typed text keeps what the user typed or says at
// once why it cannot, with the dialogs of every library registered as the client registers them:
// for each key, "Spot*" is typed into the editor's field and a text pasted after it, OK pressed,
// and the editor opened again on the stored value. A 40,000-character paste comes back whole; a
// paste holding U+0001 is refused at the field with the reason and nothing of it is stored; a CR LF
// line comes back exactly as the field showed it (a multi-line field takes the line end as a line
// feed, a single-line field keeps CR LF). And every key's dialog and chooser, opened from the field
// of a secret: it shows none of the secret, and OK stores its answer exactly when that differs from
// what the same dialog answers untouched (a click that changes nothing keeps the secret, a change
// made with the mouse alone or by typing replaces it, Cancel keeps it); nothing of it is remembered,
// and the dialog opened again shows none of it either.
#include "EditorsTestHost.h"

#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/tests/DispatchTesting.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "NetworkViewLayer/Sources/NetworkViewDialogs.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerModel.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "TorvexSupportCommon/Properties/StorableText.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeWidget>

#include <array>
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
    void aSecretIsReplacedExactlyWhenTheAnswerChanges_data();
    void aSecretIsReplacedExactlyWhenTheAnswerChanges();
    void aStatePutBackGivesTheUntouchedAnswer_data();
    void aStatePutBackGivesTheUntouchedAnswer();
    void everyChoiceIsStored_data();
    void everyChoiceIsStored();

private:
    // Opens the key's editor on `stored` and the data map; `act` acts on the field of the shown
    // dialog. Gives the stored value after the run; the data map keeps what the dialog left in it.
    QString runEditor(const QString& key, const Typing& typing, const QString& stored, QMap<QString, QString>& dataMap,
                      const std::function<void(QWidget*, QWidget*)>& act);

    // Opens the key's editor from the field of `property`, shown in `explorer` (from the field's
    // editor menu where it has one, else its button); `act` acts on the dialog. Gives the
    // property's value after the run.
    QString editFromField(const QString& key, TorvexSupportCommon::PropertiesExplorer& explorer,
                          TorvexSupportCommon::GenericProperty* property, const std::function<void(QWidget*)>& act);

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

QString tst_EditorTextKeeping::editFromField(const QString& key, TorvexSupportCommon::PropertiesExplorer& explorer,
                                             TorvexSupportCommon::GenericProperty* property,
                                             const std::function<void(QWidget*)>& act)
{
    const auto* model = qobject_cast<TorvexSupportCommon::PropertiesExplorerModel*>(explorer.model());
    const QModelIndex cell = model->indexOf(property).siblingAtColumn(1);
    explorer.setCurrentIndex(cell);
    auto* field = qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(explorer.indexWidget(cell));
    [&] { QVERIFY2(field, "the value cell opened no editor"); }();
    if (!field)
        return QString();
    ModalDialogDriver driver;
    if (act)
        driver.onNextModal(act);
    const bool opened = MetadataFormTesting::openEditor(field, key);
    [&] { QVERIFY2(opened, qPrintable(key + QStringLiteral(" is not among the field's editors"))); }();
    [&] { GUITEST_VERIFY_DRIVER(driver); }();
    explorer.finishEditing();
    return property->value().toString();
}

namespace {

// What a user does in a secret's dialog, opened from the field.
enum class SecretAct { Untouched, ClickChangingNothing, MouseChange, Typing, Cancel };

using DialogAct = std::function<void(QWidget* dialog)>;

// Clicks `widget` (the viewport of a scroll area) at `at`: by default its centre, or a check box's box.
void clickAt(QWidget* widget, QPoint at = QPoint())
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        widget = area->viewport();
    if (at.isNull())
        at = qobject_cast<QCheckBox*>(widget) ? QPoint(6, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

// A click on the dialog's part of that object name, or on its push button of that text.
DialogAct click(const char* name)
{
    return [name](QWidget* dialog) {
        QWidget* part = dialog->findChild<QWidget*>(QLatin1String(name));
        if (!part)
            part = EditorDialogTesting::button(dialog, QLatin1String(name));
        QVERIFY2(part, name);
        clickAt(part);
    };
}

// A click on the item of that text in the dialog's item view of that name (its first one without).
DialogAct clickItem(const QString& text, const char* view = nullptr)
{
    return [text, view](QWidget* dialog) {
        auto* list = view ? dialog->findChild<QAbstractItemView*>(QLatin1String(view))
                          : dialog->findChild<QAbstractItemView*>();
        QVERIFY(list);
        const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                           Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        list->scrollTo(found.first());
        clickAt(list->viewport(), list->visualRect(found.first()).center());
    };
}

// A click on the first item in the dialog's item view of that name.
DialogAct clickFirstItem(const char* view)
{
    return [view](QWidget* dialog) {
        auto* list = dialog->findChild<QAbstractItemView*>(QLatin1String(view));
        QVERIFY2(list && list->model()->rowCount() > 0, view);
        clickAt(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    };
}

// A click on an empty part of the dialog's item view of that name (its first `View` without), below
// its items.
template <typename View = QAbstractItemView>
DialogAct clickBelowItems(const char* view = nullptr)
{
    return [view](QWidget* dialog) {
        auto* list = view ? dialog->findChild<View*>(QLatin1String(view)) : dialog->findChild<View*>();
        QVERIFY2(list, view);
        const QRect area = list->viewport()->rect();
        clickAt(list->viewport(), QPoint(area.width() / 2, area.bottom() - 2));
    };
}

// The item of that text chosen in the dialog's combo box of that name: the box clicked, then the
// item taken in the list it opens.
using FindCombo = std::function<QComboBox*(QWidget* dialog)>;

DialogAct chooseInCombo(const FindCombo& find, const QString& text)
{
    return [find, text](QWidget* dialog) {
        QComboBox* combo = find(dialog);
        QVERIFY(combo);
        const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(index >= 0, qPrintable(text));
        clickAt(combo);
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        // The arrow keys to the item in the list opened, Return takes it.
        const int from = list->currentIndex().row();
        for (int step = from; step != index; step += index > from ? 1 : -1)
            QTest::keyClick(list, index > from ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->currentText(), text);
    };
}

DialogAct chooseInCombo(const char* name, const QString& text)
{
    return chooseInCombo([name](QWidget* dialog) { return dialog->findChild<QComboBox*>(QLatin1String(name)); },
                         text);
}

DialogAct inTurn(const QList<DialogAct>& acts)
{
    return [acts](QWidget* dialog) {
        for (const DialogAct& act : acts) {
            act(dialog);
            if (QTest::currentTestFailed())
                return;
        }
    };
}

// The day cells of the date dialog's calendar.
QTableView* dayCells(const QWidget* dialog)
{
    return dialog->findChild<QCalendarWidget*>()->findChild<QTableView*>();
}

// The mouse alone in the dialog of an editor key: a click on what it shows that changes nothing it
// answers, and a change made with the mouse alone (a button, an item picked), where it offers one.
struct MouseActs
{
    DialogAct changingNothing;
    DialogAct change = {};
};

// By editor key; a key without a change made with the mouse alone says why.
const QMap<QString, MouseActs>& mouseActs()
{
    static const DialogAct intoText = click("textEdit");
    static const QMap<QString, MouseActs> acts = {
        // The text dialogs change only by typing ("Define variables" inserts what another dialog
        // gives).
        {"description", {intoText}},
        {"patterns", {intoText}},
        {"filepatterns", {intoText}},
        {"folderpatterns", {intoText}},
        {"regexp", {intoText}},
        {"stringlist", {intoText}},
        {"mltextwithvar", {intoText}},
        {"passwdef", {click("passwordEdit"), click("removeButton")}},
        // A secret's chooser starts with nothing chosen: a click on any item is a choice.
        {"askplugin", {clickBelowItems(), clickItem(QStringLiteral("Beta"))}},
        // The client ships no file types: nothing to choose.
        {"filetype", {clickBelowItems()}},
        {"types", {clickBelowItems("availableList")}},
        {"askplugin2",
         {clickItem(QStringLiteral("Alpha"), "availableList"),
          inTurn({clickItem(QStringLiteral("Alpha"), "availableList"), click("addButton")})}},
        // Without a server there is nothing to browse.
        {"choosedir", {click("mFtpServerEdit")}},
        // A new key needs its addresses typed.
        {"mapeinfoedit", {clickBelowItems("keyList")}},
        // "Define variables" inserts what another dialog gives.
        {"einfoedit", {click("bodyEdit")}},
        // Into the first account's user name, which Remove then removes.
        {"accountsdef",
         {[](QWidget* dialog) { clickAt(typings().value("accountsdef").field(dialog)); },
          [](QWidget* dialog) {
              clickAt(typings().value("accountsdef").field(dialog));
              clickAt(EditorDialogTesting::button(dialog, QStringLiteral("Remove")));
          }}},
        {"globaldatafieldsedit", {clickBelowItems("fieldTree"), click("Add")}},
        {"userdatafieldsedit", {clickBelowItems("tagList"), click("Add")}},
        {"codewrightmetadatafieldsedit", {clickBelowItems("tagList"), click("Add")}},
        {"metadatafields", {clickBelowItems("fieldsTree"), click("addFieldButton")}},
        {"sltextwithvar", {intoText, inTurn({clickFirstItem("variablesList"), click("insertButton")})}},
        // An empty line is no condition, whatever its operator; its left side comes from a dialog of
        // its own.
        {"conditionwithvar", {click("leftSideEdit")}},
        {"updatexmprules", {clickBelowItems<QListWidget>(), click("addButton")}},
        // A path is picked in the tree of a sample job's dataset, which these dialogs show only once
        // one is chosen.
        {"xpathexp", {click("pathField")}},
        {"xmppathfromembeddeddataset", {click("pathField")}},
        // A click on the data source already chosen, then in the empty condition area.
        {"dbquery",
         {inTurn({clickItem(QStringLiteral("Orders"), "odbcSourceListWidget"), click("conditionScrollContents")}),
          // Another table.
          chooseInCombo("tablesComboBox", QStringLiteral("Items"))}},
        // A secret's picker starts with no date: a click on any day picks it, a click into the field
        // picks nothing.
        {"calendardate",
         {click("dateField"),
          [](QWidget* dialog) {
              QTableView* days = dayCells(dialog);
              const QModelIndex today = days->currentIndex();
              const QModelIndex other = days->model()->index(today.row() == 2 ? 3 : 2, today.column());
              clickAt(days->viewport(), days->visualRect(other).center());
          }}},
        {"dbconnections", {clickBelowItems<QListWidget>(), click("addButton")}},
    };
    return acts;
}

QString secretValue(const QString& key)
{
    if (key == QLatin1String("passwdef"))
        return TorvexSupportCommon::XMLValueProcessor::valueListToXml(key, {"hunter2", "second"});
    if (key == QLatin1String("accountsdef"))
        return TorvexSupportCommon::XMLValueProcessor::valueListToXml(key, {"anna;hunter2"});
    return QStringLiteral("hunter2");
}

// A field of one property, shown in a properties explorer of its own.
struct ShownField
{
    ShownField(const QString& value, const QString& type, const QString& editors, const QString& currentEditor,
               DispatchTesting::TestOwner* owner)
        : property(new TorvexSupportCommon::GenericProperty(value, QStringLiteral("Prop"), QStringLiteral("Tag"), type,
                                                            editors, QString(), QString(), QString(), currentEditor,
                                                            owner, false))
    {
        root.appendChild(property);
        explorer.resize(420, 200);
        explorer.showProperties(&root);
        explorer.show();
    }
    ~ShownField() { explorer.showProperties(nullptr); }

    TorvexSupportCommon::PropertyCollection root{QStringLiteral("Set")};
    TorvexSupportCommon::GenericProperty* property;
    TorvexSupportCommon::PropertiesExplorer explorer;
};

// The texts the dialog shows in clear.
QStringList shownTexts(const QWidget* dialog)
{
    QStringList shown;
    for (const QLineEdit* line : dialog->findChildren<QLineEdit*>()) {
        if (line->echoMode() == QLineEdit::Normal)
            shown << line->text();
    }
    for (const QTextEdit* text : dialog->findChildren<QTextEdit*>())
        shown << text->toPlainText();
    for (const QPlainTextEdit* plain : dialog->findChildren<QPlainTextEdit*>())
        shown << plain->toPlainText();
    return shown;
}

} // namespace

void tst_EditorTextKeeping::aSecretIsReplacedExactlyWhenTheAnswerChanges_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("currentEditor");
    QTest::addColumn<int>("act");
    const QList<QPair<SecretAct, const char*>> acts = {{SecretAct::Untouched, "OK untouched"},
                                                       {SecretAct::ClickChangingNothing, "a click changing nothing"},
                                                       {SecretAct::MouseChange, "a change by mouse alone"},
                                                       {SecretAct::Typing, "typing"},
                                                       {SecretAct::Cancel, "Cancel"}};
    using TorvexSupportCommon::EditorDialog;
    for (const TorvexSupportCommon::EditorKeyRow& row : TorvexSupportCommon::editorKeyRows()) {
        // The external editor has no dialog (its failures are its own test's).
        if (row.dialog == EditorDialog::None || row.dialog == EditorDialog::External)
            continue;
        const QString key = *row.key;
        const bool chooser = row.dialog == EditorDialog::File || row.dialog == EditorDialog::Folder;
        if (!chooser && !mouseActs().contains(key)) {
            QTest::newRow(qPrintable(key)) << key << QString() << QString() << QString() << -1;
            continue;
        }
        // A key the editor menus leave out is a field's one dialog editor.
        const bool inMenus = TorvexSupportCommon::GenericPropertyEditor::sortEditors({key}) == QStringList{key};
        const QString besideInline = inMenus ? QStringLiteral("inline;") : QString();
        const QList<std::array<QString, 4>> fields = {
            {QStringLiteral("masked text, inline current"), QStringLiteral("string"),
             besideInline + QStringLiteral("hidden;") + key, inMenus ? QStringLiteral("inline") : key},
            {QStringLiteral("password, its dialog current"), QStringLiteral("password"), besideInline + key, key}};
        for (const auto& [name, type, editors, current] : fields) {
            for (const auto& [act, actName] : acts) {
                // A chooser answers a path or nothing: Choose untouched, another place, or Cancel.
                if (chooser && (act == SecretAct::ClickChangingNothing || act == SecretAct::MouseChange))
                    continue;
                if (act == SecretAct::MouseChange && !chooser && !mouseActs().value(key).change)
                    continue;
                if (act == SecretAct::Typing && !chooser && row.typedText != TorvexSupportCommon::TypedText::Kept)
                    continue;
                QTest::addRow("%s, %s, %s", qPrintable(key), qPrintable(name), actName)
                    << key << type << editors << current << int(act);
            }
        }
    }
}

// Every editor key's dialog (and chooser) from the field of a secret, masked or a password, with the
// inline field or the dialog current: the dialog shows none of it (the password lists mask theirs),
// OK keeps it untouched and after a click that changes nothing, and stores the answer of a change
// made with the mouse alone or by typing, as the same dialog gives it from a plain field; Cancel
// keeps it. Nothing of it, nor a path a chooser gave, is kept in the settings. Opened again, the
// dialog shows none of it, and Cancel keeps what was stored.
void tst_EditorTextKeeping::aSecretIsReplacedExactlyWhenTheAnswerChanges()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QString, editors);
    QFETCH(QString, currentEditor);
    QFETCH(int, act);
    if (act < 0)
        QFAIL(qPrintable(key + QStringLiteral(" has a dialog: say in mouseActs() how the mouse works it")));
    const SecretAct given = SecretAct(act);
    const TorvexSupportCommon::EditorKeyRow* row = TorvexSupportCommon::findEditorKey(key);
    const bool chooser = row->dialog == TorvexSupportCommon::EditorDialog::File
        || row->dialog == TorvexSupportCommon::EditorDialog::Folder;
    const bool masking = key == QLatin1String("passwdef") || key == QLatin1String("accountsdef");
    m_host->dispatch = true;
    m_host->tables.insert(QStringLiteral("Orders"), {QStringLiteral("Customers"), QStringLiteral("Items")});
    m_host->setColumns(QStringLiteral("Orders"), QStringLiteral("Customers"), {QStringLiteral("Name")});
    m_host->setColumns(QStringLiteral("Orders"), QStringLiteral("Items"), {QStringLiteral("Item")});
    QTemporaryDir places;
    m_host->setDocumentsFolder(places.path());
    const QString chosenPlace = places.filePath(QStringLiteral("chosen"));
    QVERIFY(QDir().mkpath(chosenPlace));
    DispatchTesting::TestOwner owner;
    owner.items = {QStringLiteral("Alpha"), QStringLiteral("Beta")};

    // What the user does in the dialog, then OK (or Cancel).
    const Typing typing = typings().value(key);
    const DialogAct user = [&](QWidget* dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        switch (given) {
        case SecretAct::Untouched:
            break;
        case SecretAct::ClickChangingNothing:
            mouseActs().value(key).changingNothing(dialog);
            break;
        case SecretAct::MouseChange:
            mouseActs().value(key).change(dialog);
            break;
        case SecretAct::Typing: {
            if (typing.addButton && !masking)
                clickNamed(dialog, typing.addButton);
            showFirstRecord(dialog);
            if (typing.fillIn && !masking)
                typing.fillIn(dialog);
            QWidget* field = typing.field(dialog);
            QVERIFY(field);
            typeAndPaste(field, QStringLiteral("Spot*"), QString());
            if (qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(field->parentWidget()))
                QTest::keyClick(field, Qt::Key_Return);
            break;
        }
        case SecretAct::Cancel:
            qobject_cast<QDialog*>(dialog)->reject();
            return;
        }
        if (QTest::currentTestFailed())
            return;
        pressOk(dialog);
        // OK that takes nothing here (nothing to choose) leaves the dialog open: the user cancels.
        if (dialog->isVisible())
            qobject_cast<QDialog*>(dialog)->reject();
    };
    // A chooser: Choose untouched answers where it opened.
    GuiTest::ScriptedFileChooser scripted;
    if (chooser && given == SecretAct::Untouched)
        scripted.chooseWhereOpened();
    else if (chooser && given == SecretAct::Typing)
        scripted.answer(chosenPlace);
    else if (chooser)
        scripted.cancel();

    // The same dialog from a plain field, started as the secret's is: what it answers to the act.
    QString plainAnswer;
    if (!chooser && (given == SecretAct::MouseChange || given == SecretAct::Typing)) {
        const QString plainEditors = QString(editors).remove(QStringLiteral("hidden;"));
        {
            ShownField plain(masking ? secretValue(key) : QString(), QStringLiteral("string"), plainEditors,
                             plainEditors.startsWith(QLatin1String("inline")) ? QStringLiteral("inline") : key, &owner);
            plainAnswer = editFromField(key, plain.explorer, plain.property, user);
        }
        if (QTest::currentTestFailed())
            return;
    }

    const QString secret = secretValue(key);
    const QMap<QString, QVariant> settingsBefore = m_host->settings();
    ShownField field(secret, type, editors, currentEditor, &owner);
    TorvexSupportCommon::PropertiesExplorer& explorer = field.explorer;
    TorvexSupportCommon::GenericProperty* property = field.property;

    QStringList shown;
    const QString stored = editFromField(key, explorer, property, chooser ? DialogAct() : [&](QWidget* dialog) {
        shown = shownTexts(dialog);
        user(dialog);
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!shown.join(QLatin1Char('\n')).contains(QLatin1String("hunter2")), qPrintable(shown.join(QLatin1Char('|'))));

    if (chooser) {
        QCOMPARE(scripted.questions().size(), 1);
        QCOMPARE(scripted.questions().first().folder, places.path());
        QCOMPARE(stored, given == SecretAct::Typing ? chosenPlace : secret);
    } else if (given == SecretAct::MouseChange || given == SecretAct::Typing) {
        // The browser's remote path stays while its server's name is typed.
        const bool answerChanges = key != QLatin1String("choosedir");
        QCOMPARE(stored, answerChanges ? plainAnswer : secret);
        if (answerChanges)
            QVERIFY2(stored != secret, "the change made no answer");
    } else {
        QCOMPARE(stored, secret);
    }
    // Nothing the dialog or chooser set is kept: no last path, nothing of the secret or the answer
    // (the dialog's size and place are no part of them).
    const QMap<QString, QVariant> settings = m_host->settings();
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting) {
        if (settingsBefore.value(setting.key()) == setting.value())
            continue;
        QVERIFY2(!setting.key().endsWith(QLatin1String("_LastPath")), qPrintable(setting.key()));
        const QString text = setting.value().toString();
        QVERIFY2(!text.contains(QLatin1String("hunter2")) && !text.contains(chosenPlace) && !text.contains("Spot"),
                 qPrintable(setting.key()));
    }

    // Opened again and cancelled: it shows none of the secret and keeps what was stored.
    QStringList shownAgain;
    if (chooser)
        scripted.cancel();
    const QString again = editFromField(key, explorer, property, chooser ? DialogAct() : [&](QWidget* dialog) {
        shownAgain = shownTexts(dialog);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    QCOMPARE(again, stored);
    QVERIFY2(!shownAgain.join(QLatin1Char('\n')).contains(QLatin1String("hunter2")),
             qPrintable(shownAgain.join(QLatin1Char('|'))));
    if (chooser)
        QCOMPARE(scripted.questions().value(1).folder, places.path());
}

namespace {

// The SQL wizard's conjunction combo that adds a condition row (the last one), or the one before it.
FindCombo conjunctionCombo(bool last)
{
    return [last](QWidget* dialog) -> QComboBox* {
        QList<QComboBox*> combos;
        for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
            if (combo->property("canCreate").isValid())
                combos << combo;
        }
        QComboBox* adding = nullptr;
        for (QComboBox* combo : combos) {
            if (combo->property("canCreate").toBool())
                adding = combo;
        }
        if (last || !adding)
            return adding;
        // The combo that added the row shown last: the one without "canCreate" nearest above it.
        QComboBox* before = nullptr;
        for (QComboBox* combo : combos) {
            if (combo != adding && (!before || combo->mapTo(dialog, QPoint()).y() > before->mapTo(dialog, QPoint()).y()))
                before = combo;
        }
        return before;
    };
}

// A click with Control held on the item of that text in the dialog's first item view: it takes the
// item's selection off.
DialogAct controlClickItem(const QString& text)
{
    return [text](QWidget* dialog) {
        auto* list = dialog->findChild<QAbstractItemView*>();
        QVERIFY(list);
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(found.first()).center());
    };
}

// A click on the library chooser's item that the dialog started on, or, where it started on none,
// Control and a click on the one chosen, which takes it off again.
DialogAct chooseBack(const QString& chosen)
{
    return [chosen](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>();
        QVERIFY(list);
        const QString started = list->property("startedOn").toString();
        if (started.isEmpty())
            controlClickItem(chosen)(dialog);
        else
            clickItem(started)(dialog);
    };
}

// Remembers the item the library chooser starts on, for chooseBack.
DialogAct noteStart()
{
    return [](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>();
        QVERIFY(list);
        const QList<QListWidgetItem*> selected = list->selectedItems();
        list->setProperty("startedOn", selected.isEmpty() ? QString() : selected.first()->text());
    };
}

// A click on the calendar's button of that object name (its month arrows).
DialogAct clickCalendarPart(const char* name)
{
    return [name](QWidget* dialog) {
        auto* part = dialog->findChild<QCalendarWidget*>()->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(part, name);
        clickAt(part);
    };
}

// A click on the day `days` away from the one the calendar shows selected, then on that one again.
DialogAct anotherDayAndBack()
{
    return [](QWidget* dialog) {
        QTableView* days = dayCells(dialog);
        const QModelIndex start = days->currentIndex();
        const QModelIndex other = days->model()->index(start.row() == 2 ? 3 : 2, start.column());
        clickAt(days->viewport(), days->visualRect(other).center());
        clickAt(days->viewport(), days->visualRect(days->model()->index(start.row(), start.column())).center());
    };
}

// The SQL statement builder reached from "Text with variables", for the Database variable: `act` in it.
DialogAct inTheStatementBuilder(const DialogAct& act)
{
    return [act](QWidget* dialog) {
        clickItem(QStringLiteral("Database"), "groupsList")(dialog);
        clickItem(QStringLiteral("Text"), "variablesList")(dialog);
        if (QTest::currentTestFailed())
            return;
        QPushButton* build = dialog->findChild<QPushButton*>(QStringLiteral("buildButton"));
        QVERIFY(build && build->isVisible());
        QCOMPARE(build->text(), QStringLiteral("Build SQL statement"));
        ModalDialogDriver driver;
        driver.onNextModal([act](QWidget* builder) {
            QVERIFY(QTest::qWaitForWindowExposed(builder));
            act(builder);
        });
        clickAt(build);
        GUITEST_VERIFY_DRIVER(driver);
    };
}

// The builder on a data source that lists no tables: nothing can be chosen, OK is off and its note
// says why; Cancel leaves it.
void noTableNoStatement(QWidget* builder)
{
    clickItem(QStringLiteral("Empty"), "odbcSourceListWidget")(builder);
    QPushButton* ok = builder->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
    auto* reason = builder->findChild<QLabel*>(QStringLiteral("okReason"));
    QVERIFY(reason && reason->isVisible());
    QCOMPARE(reason->text(), QStringLiteral("The ODBC data source \"Empty\" lists no tables: type the statement under "
                                            "\"Manual editing\"."));
    // A click on the disabled OK does nothing.
    clickAt(ok);
    QVERIFY(builder->isVisible());
    builder->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
}

// A sequence of actions in an editor key's dialog that ends where the dialog started.
struct Undoing
{
    const char* key;
    const char* name;
    DialogAct act;
    // A plain value the dialog starts from.
    QString plainValue;
    // Undone on a plain value only (where a secret's dialog starts with nothing chosen, any choice
    // stays one).
    bool plainOnly = false;
    // The data sources the SQL dialogs list ("Empty" lists no tables).
    QStringList dataSources = {QStringLiteral("Orders"), QStringLiteral("Empty")};
};

QList<Undoing> undoings()
{
    const QString query = QStringLiteral("<DBRequest Connection=\"Orders\">SELECT Name FROM Customers</DBRequest>");
    // At the end of the text.
    const DialogAct typeAndErase = [](QWidget* dialog) {
        auto* text = dialog->findChild<QWidget*>(QStringLiteral("textEdit"));
        QVERIFY(text);
        QWidget* keys = qobject_cast<QAbstractScrollArea*>(text) ? qobject_cast<QAbstractScrollArea*>(text)->viewport() : text;
        clickAt(text);
        QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(keys, QStringLiteral("x"));
        QTest::keyClick(keys, Qt::Key_Backspace);
    };
    return {
        {"dbquery", "Condition unticked and ticked",
         inTurn({click("conditionCheckBox"), click("conditionCheckBox")}), query},
        {"dbquery", "Condition unticked and ticked, no tables listed",
         inTurn({click("conditionCheckBox"), click("conditionCheckBox")}), QString(), false, {QStringLiteral("Empty")}},
        {"dbquery", "another table and back",
         inTurn({chooseInCombo("tablesComboBox", QStringLiteral("Items")),
                 chooseInCombo("tablesComboBox", QStringLiteral("Customers"))}),
         query, true},
        {"dbquery", "a condition row added and removed",
         inTurn({chooseInCombo(conjunctionCombo(true), QStringLiteral("AND")),
                 chooseInCombo(conjunctionCombo(false), QStringLiteral("---"))}),
         QStringLiteral("<DBRequest Connection=\"Orders\">SELECT Name FROM Customers WHERE City = 'Cork'</DBRequest>")},
        {"sltextwithvar", "the statement builder opened and cancelled",
         inTheStatementBuilder([](QWidget* builder) {
             builder->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
         }),
         QStringLiteral("Hello")},
        {"sltextwithvar", "the statement builder left with no table chosen", inTheStatementBuilder(noTableNoStatement),
         QStringLiteral("Hello")},
        {"sltextwithvar", "a character typed and erased", typeAndErase, QStringLiteral("Hello")},
        {"mltextwithvar", "a character typed and erased", typeAndErase, QStringLiteral("Hello")},
        {"askplugin", "another item and back",
         inTurn({noteStart(), clickItem(QStringLiteral("Beta")), chooseBack(QStringLiteral("Beta"))}),
         QStringLiteral("Alpha")},
        {"askplugin2", "an item added and removed",
         inTurn({clickItem(QStringLiteral("Beta"), "availableList"), click("addButton"),
                 clickItem(QStringLiteral("Beta"), "chosenList"), click("removeButton")}),
         TorvexSupportCommon::XMLValueProcessor::valueListToXml("askplugin2", {"Alpha"})},
        {"passwdef", "a password added and removed",
         [](QWidget* dialog) {
             click("addButton")(dialog);
             QTRY_COMPARE(dialog->findChildren<QPushButton*>(QStringLiteral("removeButton")).size(), 3);
             clickAt(dialog->findChildren<QPushButton*>(QStringLiteral("removeButton")).last());
         },
         TorvexSupportCommon::XMLValueProcessor::valueListToXml("passwdef", {"one", "two"})},
        {"calendardate", "the next month and back",
         inTurn({clickCalendarPart("qt_calendar_nextmonth"), clickCalendarPart("qt_calendar_prevmonth")}),
         QStringLiteral("2026-03-10")},
        {"calendardate", "another day and back", anotherDayAndBack(), QStringLiteral("2026-03-10"), true},
    };
}

} // namespace

void tst_EditorTextKeeping::aStatePutBackGivesTheUntouchedAnswer_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("secret");
    const QList<Undoing> all = undoings();
    for (int index = 0; index < all.size(); ++index) {
        for (const bool secret : {true, false}) {
            if (secret && all.at(index).plainOnly)
                continue;
            QTest::addRow("%s, %s, %s", all.at(index).key, all.at(index).name, secret ? "secret" : "plain value")
                << index << secret;
        }
    }
}

// A key's dialog from the field, a password or a plain value: a sequence of actions ending where the
// dialog started, then OK, gives what OK untouched gives (a secret stays whole); opened again, OK
// untouched keeps it.
void tst_EditorTextKeeping::aStatePutBackGivesTheUntouchedAnswer()
{
    QFETCH(int, index);
    QFETCH(bool, secret);
    const Undoing undoing = undoings().at(index);
    const QString key = QLatin1String(undoing.key);
    m_host->dispatch = true;
    m_host->setValue(QStringLiteral("ExternalData/DatabaseConnections"),
                     DatabaseTesting::dataSourceList(undoing.dataSources));
    m_host->tables.insert(QStringLiteral("Orders"), {QStringLiteral("Customers"), QStringLiteral("Items")});
    m_host->setColumns(QStringLiteral("Orders"), QStringLiteral("Customers"), {QStringLiteral("Name"), QStringLiteral("City")});
    m_host->setColumns(QStringLiteral("Orders"), QStringLiteral("Items"), {QStringLiteral("Item")});
    DispatchTesting::TestOwner owner;
    owner.items = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
    const bool inMenus = TorvexSupportCommon::GenericPropertyEditor::sortEditors({key}) == QStringList{key};
    const QString editors = (inMenus ? QStringLiteral("inline;") : QString()) + key;
    const QString value = secret ? secretValue(key) : undoing.plainValue;

    // From a field of its own each time: untouched, then the actions and their undoing.
    const auto edit = [&](const DialogAct& act, QString* reopened) {
        ShownField field(value, secret ? QStringLiteral("password") : QStringLiteral("string"), editors, key, &owner);
        const auto okAfter = [](const DialogAct& before) {
            return [before](QWidget* dialog) {
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                if (before)
                    before(dialog);
                if (QTest::currentTestFailed())
                    return;
                pressOk(dialog);
                // OK that is off (nothing chosen): the user cancels.
                if (dialog->isVisible())
                    qobject_cast<QDialog*>(dialog)->reject();
            };
        };
        const QString stored = editFromField(key, field.explorer, field.property, okAfter(act));
        if (reopened && !QTest::currentTestFailed())
            *reopened = editFromField(key, field.explorer, field.property, okAfter(DialogAct()));
        return stored;
    };
    const QString untouched = edit(DialogAct(), nullptr);
    if (QTest::currentTestFailed())
        return;
    QString reopened;
    const QString undone = edit(undoing.act, &reopened);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(undone, untouched);
    if (secret)
        QCOMPARE(undone, value);
    QCOMPARE(reopened, undone);
}

void tst_EditorTextKeeping::everyChoiceIsStored_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("currentEditor");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("byReturn");
    for (const char* key : {"askplugin", "calendardate", "dbquery"}) {
        const QString name = QLatin1String(key);
        const QList<std::array<QString, 5>> fields = {
            {QStringLiteral("password, its dialog current"), QStringLiteral("password"), name, name, secretValue(name)},
            {QStringLiteral("masked text, inline current"), QStringLiteral("string"),
             QStringLiteral("inline;hidden;") + name, QStringLiteral("inline"), secretValue(name)},
            {QStringLiteral("plain and empty"), QStringLiteral("string"), name, name, QString()}};
        for (const auto& [field, type, editors, current, value] : fields) {
            for (const bool byReturn : {false, true}) {
                QTest::addRow("%s, %s, %s", key, qPrintable(field), byReturn ? "Return" : "OK")
                    << name << type << editors << current << value << byReturn;
            }
        }
    }
}

// The library chooser's first item, the date picker's today and the SQL wizard's first table, which a
// plain empty value starts on, chosen from the field, with OK or Return where the choice was made:
// stored, from a secret too (whose dialog starts with nothing chosen); opened again and cancelled, it
// stays.
void tst_EditorTextKeeping::everyChoiceIsStored()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QString, editors);
    QFETCH(QString, currentEditor);
    QFETCH(QString, value);
    QFETCH(bool, byReturn);
    m_host->dispatch = true;
    DispatchTesting::TestOwner owner;
    owner.items = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
    const bool calendar = key == QLatin1String("calendardate");
    const bool statement = key == QLatin1String("dbquery");
    m_host->setValue(QStringLiteral("ExternalData/DatabaseConnections"),
                     DatabaseTesting::dataSourceList({QStringLiteral("Orders")}));
    m_host->tables.insert(QStringLiteral("Orders"), {QStringLiteral("Customers"), QStringLiteral("Items")});
    m_host->setColumns(QStringLiteral("Orders"), QStringLiteral("Customers"), {QStringLiteral("Name"), QStringLiteral("City")});
    const QString expected = calendar ? QDate::currentDate().toString(Qt::ISODate)
        : statement                   ? QStringLiteral("<DBRequest Connection=\"Orders\">SELECT Name FROM Customers</DBRequest>")
                                      : QStringLiteral("Alpha");

    ShownField field(value, type, editors, currentEditor, &owner);
    const QString stored = editFromField(key, field.explorer, field.property, [&](QWidget* dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QWidget* chosenIn = nullptr;
        if (calendar) {
            QTableView* days = dayCells(dialog);
            const QModelIndex today = days->currentIndex();
            QCOMPARE(dialog->findChild<QCalendarWidget*>()->selectedDate(), QDate::currentDate());
            clickAt(days->viewport(), days->visualRect(today).center());
            chosenIn = days;
        } else if (statement) {
            chooseInCombo("tablesComboBox", QStringLiteral("Customers"))(dialog);
            chosenIn = dialog->findChild<QComboBox*>(QStringLiteral("tablesComboBox"));
        } else {
            clickItem(QStringLiteral("Alpha"))(dialog);
            chosenIn = dialog->findChild<QListWidget*>();
        }
        if (QTest::currentTestFailed())
            return;
        if (byReturn)
            QTest::keyClick(chosenIn, Qt::Key_Return);
        else
            pressOk(dialog);
        if (dialog->isVisible()) {
            qobject_cast<QDialog*>(dialog)->reject();
            QFAIL("the dialog took no choice");
        }
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(stored, expected);
    const QString again = editFromField(key, field.explorer, field.property, [](QWidget* dialog) {
        qobject_cast<QDialog*>(dialog)->reject();
    });
    QCOMPARE(again, expected);
}

QTEST_MAIN(tst_EditorTextKeeping)
#include "tst_EditorTextKeeping.moc"
