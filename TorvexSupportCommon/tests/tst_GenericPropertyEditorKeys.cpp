// The editor-key vocabulary: how keys match, names, hints, menu order, and the value dispatch by key.
#include "PropertyTestSupport.h"

#include "TorvexSupportCommon/Properties/EditPropertyValue.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/EditorsSortOrder.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "tests/GuiTestSupport/FakeEditorManager.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using TorvexSupportCommon::GenericPropertyEditor;
using TorvexSupportCommon::editPropertyValue;
namespace EditorsSortOrder = TorvexSupportCommon::EditorsSortOrder;

namespace {

// Rows for "patterns" with a file filter and for "filepatterns" with a folder filter both expect
// this text. It is compared whole, so the blank line between the two paragraphs counts as well.
const QString kFilePatternsHint = QStringLiteral(
    "A file matches the filter if its filename matches at least one of the patterns.\n\n"
    "Enter one or more filename patterns (such as *.pdf or ??Job.*); enter one pattern per line");

// editPropertyValue with a key and value type, the other arguments fixed.
QString dispatch(const QString& key, const QString& valueType, bool* cancelled, const QString& defaultValue = {})
{
    // Lives only until the return, so a call the fake records through this helper holds a dangling
    // dataMap pointer afterwards. Tests going through here may count calls but must not follow
    // that pointer.
    QMap<QString, QString> dataMap;
    // The fixed current value "current" is what the cancel test expects back, and what the inline
    // rows show is not returned. Owner and parent are null, so this path covers calls without
    // either.
    return editPropertyValue(key, QStringLiteral("current"), QStringLiteral("Title"), QStringLiteral("Hint"),
                             cancelled, &dataMap, valueType, QStringLiteral("inline"), QStringLiteral("Context"),
                             QStringLiteral("Tag"), defaultValue, QStringLiteral("Name"), nullptr, nullptr);
}

} // namespace

// Each test is a slot, paired with a _data slot where it is driven by rows. Qt Test runs init()
// and cleanup() around each row, not just around each function, so no row sees the calls or the
// prepared answer of another.
class tst_GenericPropertyEditorKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editorListHolds_data();
    void editorListHolds();
    void everyKeyHasOneRow();
    void editorName_data();
    void editorName();
    void everyOrderedKeyHasAName();
    void editorHint_data();
    void editorHint();
    void sortEditors_data();
    void sortEditors();
    void orderListResource();
    void unreadableOrderListKeepsTheKeys_data();
    void unreadableOrderListKeepsTheKeys();
    void fixedKeysAnswerWithoutTheManager_data();
    void fixedKeysAnswerWithoutTheManager();
    void otherKeysReachTheManagerWithEveryArgument();
    void cancelFromTheManagerSetsTheFlag();

private:
    // Set from init() to cleanup() only. It is the same object that is installed as the manager
    // instance, which lets a test prepare an answer beforehand and read the recorded calls
    // afterwards.
    GuiTest::FakeEditorManager* m_editors = nullptr;
};

void tst_GenericPropertyEditorKeys::init()
{
    // A new fake for each row keeps the call counts exact: the tests below compare calls() with 0,
    // 1 or 2 entries, which would fail if an earlier row's calls were still recorded.
    m_editors = new GuiTest::FakeEditorManager;
    TorvexSupportUI::IEditorManager::setInstance(m_editors);
}

void tst_GenericPropertyEditorKeys::cleanup()
{
    // Uninstalls the fake before the pointer is dropped, so code running between rows cannot reach
    // a manager that belongs to a finished row.
    TorvexSupportUI::IEditorManager::setInstance(nullptr);
    m_editors = nullptr;
}

// The list is one string with keys separated by semicolons. A plain substring search would pass
// the first rows but fail the later ones, where one key is contained in another.
void tst_GenericPropertyEditorKeys::editorListHolds_data()
{
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("holds");

    QTest::newRow("one of the keys") << "inline;description" << "description" << true;
    // Splits into "", "inline", "", "choosefolder" and "". The empty parts at the ends and in the
    // middle must not disturb the match.
    QTest::newRow("empty parts left out") << ";inline;;choosefolder;" << "choosefolder" << true;
    QTest::newRow("letter case counts") << "Inline" << "inline" << false;
    QTest::newRow("empty list") << "" << "inline" << false;
    // A key inside another key is not that key.
    QTest::newRow("userdata inside private data fields") << "userdatafieldsedit" << "userdata" << false;
    QTest::newRow("einfoedit inside the e-mail info map") << "mapeinfoedit" << "einfoedit" << false;
    QTest::newRow("askplugin inside askplugin2") << "askplugin2" << "askplugin" << false;
    QTest::newRow("patterns inside filepatterns") << "filepatterns" << "patterns" << false;
    QTest::newRow("metadata fields inside script metadata fields")
        << "codewrightmetadatafieldsedit" << "metadatafieldsedit" << false;
    // The file chooser's key alone may carry more: its filter.
    QTest::newRow("file chooser with a filter") << "inline;choosefile|Images (*.png)" << "choosefile" << true;
    // The counterpart of the row above: for this key the part after the bar is not cut off, so
    // "choosefolder|x" is compared as a whole and differs from "choosefolder".
    QTest::newRow("folder chooser carries nothing") << "choosefolder|x" << "choosefolder" << false;
}

void tst_GenericPropertyEditorKeys::editorListHolds()
{
    QFETCH(QString, editors);
    QFETCH(QString, key);
    QFETCH(bool, holds);

    // The qualification is needed: inside this class the plain name finds the test slot, which
    // takes no arguments.
    QCOMPARE(TorvexSupportCommon::editorListHolds(editors, key), holds);
}

// Each key has its row and no other row's key is it, so every rule finds one row for a key.
void tst_GenericPropertyEditorKeys::everyKeyHasOneRow()
{
    // Rows are told apart by address here, so editorKeyRows() has to hand out the same stored rows
    // on each call. With a fresh copy per call, a row would no longer be recognised as itself in
    // the inner loop and would be reported as a clash.
    for (const TorvexSupportCommon::EditorKeyRow& row : TorvexSupportCommon::editorKeyRows()) {
        // Catches a key entered twice: the lookup gives one row per key, so for the other row with
        // that key the address differs.
        QCOMPARE(TorvexSupportCommon::findEditorKey(*row.key), &row);
        for (const TorvexSupportCommon::EditorKeyRow& other : TorvexSupportCommon::editorKeyRows()) {
            // The loops try each pair in both orders, which matters because the match need not be
            // symmetric: a key with a filter counts as "choosefile", while the arguments have
            // different roles.
            if (&other != &row && TorvexSupportCommon::isEditorKey(*row.key, *other.key))
                QFAIL(qPrintable(QStringLiteral("\"%1\" is also \"%2\"").arg(*row.key, *other.key)));
        }
    }
}

// For "all", "allother", "no" and "patterns" the value type chooses between folder and file
// wording. These are display names: "All folders" here is deliberately compared apart from the
// stored value "All Folders" that the dispatch returns for the same key.
void tst_GenericPropertyEditorKeys::editorName_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("all, folder filter") << "all" << "folderfilter" << "All folders";
    QTest::newRow("all, file filter") << "all" << "filefilter" << "All files";
    QTest::newRow("allother, folder filter") << "allother" << "folderfilter" << "All other folders";
    // A type that is neither of the two filters gets the file wording.
    QTest::newRow("allother, string") << "allother" << "string" << "All other files";
    QTest::newRow("no, folder filter") << "no" << "folderfilter" << "No folders";
    QTest::newRow("no, file filter") << "no" << "filefilter" << "No files";
    QTest::newRow("patterns, folder filter") << "patterns" << "folderfilter" << "Define folder patterns";
    QTest::newRow("patterns, file filter") << "patterns" << "filefilter" << "Define file patterns";
    QTest::newRow("allfiles ignores the type") << "allfiles" << "folderfilter" << "All files";
    QTest::newRow("choosefile") << "choosefile" << "path" << "Choose file";
    QTest::newRow("choosefile with a filter") << "choosefile|PDF (*.pdf)" << "path" << "Choose file";
    QTest::newRow("choosedir") << "choosedir" << "string" << "Choose FTP directory";
    QTest::newRow("inline") << "inline" << "string" << "Inline value";
    QTest::newRow("script metadata fields") << "codewrightmetadatafieldsedit" << "string" << "Define metadata fields";
    QTest::newRow("user data") << "userdata" << "path" << "Private data";
    QTest::newRow("calendar") << "calendardate" << "date" << "Date picker";
    // A key without a name comes back unchanged. everyOrderedKeyHasAName() relies on this to
    // recognise a missing name.
    QTest::newRow("unlisted: dynamiclist") << "dynamiclist" << "enum:a;b" << "dynamiclist";
    QTest::newRow("unlisted: host's own") << "myeditor" << "string" << "myeditor";
}

void tst_GenericPropertyEditorKeys::editorName()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QString, name);
    QCOMPARE(GenericPropertyEditor::editorName(key, type), name);
}

void tst_GenericPropertyEditorKeys::everyOrderedKeyHasAName()
{
    const QStringList keys = EditorsSortOrder::read(QLatin1String(EditorsSortOrder::kResourcePath));
    // Without this check an unreadable list would let the loop below run zero times and the test
    // pass. The loop then takes a name equal to its key as missing, so a listed key may not use
    // its own spelling as display name.
    QVERIFY(!keys.isEmpty());
    for (const QString& key : keys)
        QVERIFY2(GenericPropertyEditor::editorName(key, QStringLiteral("string")) != key, qPrintable(key));
}

void tst_GenericPropertyEditorKeys::editorHint_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("hint");
    const QString folderPatterns = QStringLiteral(
        "A folder matches the filter if its foldername matches at least one of the patterns.\n\n"
        "Enter one or more foldername patterns (such as *.pdf or ??Job.*); enter one pattern per line");
    // Only "patterns" follows the value type. The two rows after the next one give "filepatterns"
    // and "folderpatterns" the opposite filter type to show that their own wording stays.
    QTest::newRow("patterns, folder filter") << "patterns" << "folderfilter" << "" << "" << folderPatterns;
    QTest::newRow("patterns, file filter") << "patterns" << "filefilter" << "" << "" << kFilePatternsHint;
    QTest::newRow("filepatterns keeps files") << "filepatterns" << "folderfilter" << "" << "" << kFilePatternsHint;
    QTest::newRow("folderpatterns") << "folderpatterns" << "filefilter" << "" << "" << folderPatterns;
    QTest::newRow("regexp, folder filter")
        << "regexp" << "folderfilter" << "" << ""
        << "Enter a regular expression (the regexp is automatically anchored at both ends).\n\n"
           "A folder matches the filter if its foldername matches the regular expression";
    // The flow text needs both the tag "Description" and an empty context. With a context, or with
    // another tag such as "Notes", the general text is expected.
    QTest::newRow("description of the flow") << "description" << "string" << "" << "Description"
                                             << "Enter a description for the flow";
    QTest::newRow("description with a context") << "description" << "string" << "UserPreferences" << "Description"
                                                << "Enter a description...";
    // The tag decides here even though a context is given, unlike the flow description above.
    QTest::newRow("dropdown items") << "description" << "string" << "X" << "Field1DropdownItems"
                                    << "Enter a list of dropdown items, one per line";
    QTest::newRow("e-mail addresses") << "description" << "string" << "" << "EmailAddresses"
                                      << "Enter a list of e-mail addresses, one per line";
    QTest::newRow("other description") << "description" << "string" << "" << "Notes" << "Enter a description...";
    // For scripts the value type selects the text. An enumeration type carries its keys after the
    // colon, as in "enum:Low;High", so it cannot be matched by comparing the whole type string.
    QTest::newRow("script, enumeration")
        << "scriptexp" << "enum:Low;High" << "" << ""
        << "Enter a JavaScript expression that evaluates to one of the enumerated values available for the property";
    QTest::newRow("script, bool") << "scriptexp" << "bool" << "" << ""
                                  << "Enter a JavaScript expression that evaluates to boolean value (true or false)";
    QTest::newRow("script, folder filter")
        << "scriptexp" << "folderfilter" << "" << ""
        << "Enter a JavaScript expression.\n\nA folder matches the filter if the expression evaluates to boolean "
           "value true";
    QTest::newRow("script, other type") << "scriptexp" << "date" << "" << "" << "Enter a JavaScript expression";
    QTest::newRow("library list") << "filetype" << "string" << "" << "" << "Select an item from the list";
    // A null string would pass as well, since QString treats null and empty as equal in
    // comparisons.
    QTest::newRow("key without hint") << "inline" << "string" << "" << "" << "";
}

void tst_GenericPropertyEditorKeys::editorHint()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QString, context);
    QFETCH(QString, tag);
    QFETCH(QString, hint);
    QCOMPARE(GenericPropertyEditor::editorHint(key, type, context, tag), hint);
}

void tst_GenericPropertyEditorKeys::sortEditors_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("sorted");
    // No order is passed in; the expected result depends on the order list in the resource, so
    // moving "none", "inline" or "choosefolder" there affects these rows.
    QTest::newRow("menu order") << QStringList{"choosefolder", "inline", "none"}
                                << QStringList{"none", "inline", "choosefolder"};
    // A key missing from the order list disappears from the menu. That holds only while the list
    // has entries; see unreadableOrderListKeepsTheKeys() for the empty list.
    QTest::newRow("key not in the list dropped") << QStringList{"updatexmprules", "inline"} << QStringList{"inline"};
    // The key is placed by its "choosefile" part but returned with its filter intact, because the
    // filter is part of what the menu entry carries.
    QTest::newRow("choose-file key with a filter")
        << QStringList{"choosefolder", "choosefile|PDF (*.pdf)", "inline"}
        << QStringList{"inline", "choosefile|PDF (*.pdf)", "choosefolder"};
    // Both keys match the single "choosefile" entry. The one that comes first in the input wins,
    // here TIFF, and the PDF one is dropped.
    QTest::newRow("only the first choose-file key")
        << QStringList{"choosefile|TIFF (*.tif)", "choosefile|PDF (*.pdf)"} << QStringList{"choosefile|TIFF (*.tif)"};
    QTest::newRow("no keys") << QStringList() << QStringList();
}

void tst_GenericPropertyEditorKeys::sortEditors()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, sorted);
    QCOMPARE(GenericPropertyEditor::sortEditors(keys), sorted);
}

void tst_GenericPropertyEditorKeys::orderListResource()
{
    const QStringList order = EditorsSortOrder::read(QLatin1String(EditorsSortOrder::kResourcePath));
    // Adding or removing an entry means updating this count. An entry inserted before "choosefile"
    // also moves that key from index 27 to 28, counted from zero.
    QCOMPARE(order.size(), 48);
    QCOMPARE(order.first(), QStringLiteral("no"));
    QCOMPARE(order.at(27), QStringLiteral("choosefile"));
    QCOMPARE(order.last(), QStringLiteral("dbquery"));
}

void tst_GenericPropertyEditorKeys::unreadableOrderListKeepsTheKeys_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    // The entry "none" is complete before the missing end tag is noticed. The result must still be
    // empty, not a partial list holding just "none", which would drop the other keys from a menu.
    QTest::newRow("not well-formed") << QByteArray("<EditorsSortOrderList><Entry>none</Entry>");
    QTest::newRow("no entries") << QByteArray("<EditorsSortOrderList/>");
}

void tst_GenericPropertyEditorKeys::unreadableOrderListKeepsTheKeys()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.xml"));
    if (!content.isEmpty()) {
        // The inner block closes the file, and so flushes it, before read() opens the same path.
        // For the "missing" row the block is skipped and the path does not exist.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QStringList order = EditorsSortOrder::read(path);
    QVERIFY(order.isEmpty());
    // "updatexmprules" is the key that sorting with the real list drops, and the keys are not in
    // menu order. Getting them back unchanged shows that an empty order neither filters nor sorts.
    const QStringList keys = {"choosefolder", "updatexmprules", "inline"};
    QCOMPARE(EditorsSortOrder::sort(keys, order), keys);
}

void tst_GenericPropertyEditorKeys::fixedKeysAnswerWithoutTheManager_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("result");
    // These keys have a result that needs no dialog. Keys with files or folders in their name keep
    // it whatever the filter type, while "all", "allother" and "no" follow the type.
    QTest::newRow("none") << "none" << "string" << "" << "";
    QTest::newRow("nobool") << "nobool" << "bool" << "" << "No";
    QTest::newRow("automanaged") << "automanaged" << "path" << "" << "#automanaged#";
    QTest::newRow("automatic") << "automatic" << "string" << "" << "Automatic";
    QTest::newRow("datamodel") << "datamodel" << "string" << "" << "#datamodel#";
    QTest::newRow("jobname") << "jobname" << "string" << "" << "#jobname#";
    QTest::newRow("all, folder filter") << "all" << "folderfilter" << "" << "All Folders";
    QTest::newRow("all, file filter") << "all" << "filefilter" << "" << "All Files";
    QTest::newRow("allfiles") << "allfiles" << "folderfilter" << "" << "All Files";
    QTest::newRow("allfolders") << "allfolders" << "filefilter" << "" << "All Folders";
    QTest::newRow("allother, folder filter") << "allother" << "folderfilter" << "" << "All Other Folders";
    QTest::newRow("allother, file filter") << "allother" << "filefilter" << "" << "All Other Files";
    QTest::newRow("allotherfiles") << "allotherfiles" << "filefilter" << "" << "All Other Files";
    QTest::newRow("allotherfolders") << "allotherfolders" << "folderfilter" << "" << "All Other Folders";
    QTest::newRow("no, folder filter") << "no" << "folderfilter" << "" << "No Folders";
    QTest::newRow("no, file filter") << "no" << "filefilter" << "" << "No Files";
    QTest::newRow("nofiles") << "nofiles" << "filefilter" << "" << "No Files";
    QTest::newRow("nofolders") << "nofolders" << "folderfilter" << "" << "No Folders";
    QTest::newRow("userdata") << "userdata" << "path" << "" << "userdata";
    QTest::newRow("systemdata") << "systemdata" << "path" << "" << "systemdata";
    QTest::newRow("default") << "default" << "path" << "" << "Default";
    // The default "No" is ignored: a bool switched to inline starts as "Yes".
    QTest::newRow("inline bool") << "inline" << "bool" << "No" << "Yes";
    // Numbers are the inline type that uses the default: "12" gives "12", and an empty default
    // gives "0".
    QTest::newRow("inline number without default") << "inline" << "number" << "" << "0";
    QTest::newRow("inline number with default") << "inline" << "number" << "12" << "12";
    // The first key is taken, not the default "High". Empty keys are skipped, so "enum:;;Mid"
    // gives "Mid", and with no key left the result is empty.
    QTest::newRow("inline enumeration") << "inline" << "enum:Low;High" << "High" << "Low";
    QTest::newRow("inline enumeration, empty keys") << "inline" << "enum:;;Mid" << "" << "Mid";
    QTest::newRow("inline enumeration without keys") << "inline" << "enum:" << "" << "";
    // Neither the default "dflt" nor the current value passed by dispatch() is carried over.
    QTest::newRow("inline string") << "inline" << "string" << "dflt" << "";
    QTest::newRow("inline date") << "inline" << "date" << "" << "";
}

void tst_GenericPropertyEditorKeys::fixedKeysAnswerWithoutTheManager()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QString, defaultValue);
    QFETCH(QString, result);
    // Both starting values are needed: with false alone, code that resets the flag to false would
    // go unnoticed. A fixed key must leave the flag as the caller set it.
    for (const bool flag : {false, true}) {
        bool cancelled = flag;
        QCOMPARE(dispatch(key, type, &cancelled, defaultValue), result);
        QCOMPARE(cancelled, flag);
    }
    QVERIFY(m_editors->calls().isEmpty());
}

void tst_GenericPropertyEditorKeys::otherKeysReachTheManagerWithEveryArgument()
{
    m_editors->answer(QStringLiteral("D:/out"));
    // Owner and parent are compared by address below, so they must be real, distinct objects
    // rather than null.
    PropertyTest::TestOwner owner;
    QWidget parent;
    bool cancelled = false;
    QMap<QString, QString> dataMap = {{"FTPServer", "ftp.example.com"}};
    // The text arguments all differ from one another, so two of them swapped on the way to the
    // manager would fail a comparison below.
    const QString value = editPropertyValue(QStringLiteral("choosefolder"), QStringLiteral("C:/in"),
                                            QStringLiteral("Choose folder"), QStringLiteral("hint"), &cancelled,
                                            &dataMap, QStringLiteral("path"), QStringLiteral("inline"),
                                            QStringLiteral("UserPreferences"), QStringLiteral("Folder"),
                                            QStringLiteral("C:/default"), QStringLiteral("Input folder"), &owner,
                                            &parent);
    QCOMPARE(value, QStringLiteral("D:/out"));
    QVERIFY(!cancelled);
    // Has to come before first(), which requires a non-empty list; a failed QCOMPARE leaves the
    // function.
    QCOMPARE(m_editors->calls().size(), 1);
    const GuiTest::EditPropertyCall call = m_editors->calls().first();
    QCOMPARE(call.editorKey, QStringLiteral("choosefolder"));
    QCOMPARE(call.currentValue, QStringLiteral("C:/in"));
    QCOMPARE(call.title, QStringLiteral("Choose folder"));
    QCOMPARE(call.description, QStringLiteral("hint"));
    // The addresses must match, not just the contents: the manager has to receive the caller's own
    // flag and map to be able to write back through them.
    QCOMPARE(call.cancelled, &cancelled);
    QCOMPARE(call.dataMap, &dataMap);
    QCOMPARE(call.dataMapAtCall, dataMap);
    QCOMPARE(call.editorType, QStringLiteral("path"));
    QCOMPARE(call.currentEditor, QStringLiteral("inline"));
    QCOMPARE(call.contextName, QStringLiteral("UserPreferences"));
    QCOMPARE(call.propertyTag, QStringLiteral("Folder"));
    QCOMPARE(call.defaultValue, QStringLiteral("C:/default"));
    QCOMPARE(call.propertyName, QStringLiteral("Input folder"));
    QCOMPARE(call.owner, &owner);
    QCOMPARE(call.parent, &parent);
}

void tst_GenericPropertyEditorKeys::cancelFromTheManagerSetsTheFlag()
{
    // Affects one call only: the second dispatch below goes through the same fake and leaves the
    // flag false.
    m_editors->cancel();
    bool cancelled = false;
    // On cancel the current value comes back, so a caller that ignores the flag still keeps what
    // it had.
    QCOMPARE(dispatch(QStringLiteral("description"), QStringLiteral("string"), &cancelled), QStringLiteral("current"));
    QVERIFY(cancelled);
    // Keys without a name of their own go to the manager too.
    cancelled = false;
    QCOMPARE(dispatch(QStringLiteral("myeditor"), QStringLiteral("string"), &cancelled), QStringLiteral("current"));
    QVERIFY(!cancelled);
    // The returned "current" alone would not prove that the manager was asked, since a dispatch
    // that simply echoed its input would give the same. The count shows that both keys got there.
    QCOMPARE(m_editors->calls().size(), 2);
}

// The widget created in one of the tests needs an application object, which this macro sets up.
// The moc include after it is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_GenericPropertyEditorKeys)
#include "tst_GenericPropertyEditorKeys.moc"
