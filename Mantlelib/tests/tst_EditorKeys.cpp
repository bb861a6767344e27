// How every layer reads editor lists and editor types: the keys of a list, the file chooser's
// filter, choice-list types and secret input.
#include "Mantlelib/Fields/EditorKeys.h"

#include <QTest>

class tst_EditorKeys : public QObject
{
    Q_OBJECT

private slots:
    void keysOfAList_data();
    void keysOfAList();
    void keysTakenApart();
    void fileChooserFilter_data();
    void fileChooserFilter();
    void enumTypes_data();
    void enumTypes();
    void secretInput_data();
    void secretInput();
};

void tst_EditorKeys::keysOfAList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("first");
    QTest::newRow("keys between ;") << "inline;sltextwithvar" << QStringList{"inline", "sltextwithvar"} << "inline";
    // A list that starts with ";" has its first key after it (the field sets' subtype read the empty
    // text before it).
    QTest::newRow("empty keys left out") << ";inline;;scriptexp;" << QStringList{"inline", "scriptexp"} << "inline";
    QTest::newRow("no keys") << ";" << QStringList() << "";
    // A file filter can hold no ";": Qt's separator of several filters ends the chooser's key, and
    // what follows stands as a key of its own, which names no editor.
    QTest::newRow("a filter with ;;") << "inline;choosefile|Images (*.png);;Texts (*.txt)"
                                      << QStringList{"inline", "choosefile|Images (*.png)", "Texts (*.txt)"}
                                      << "inline";
}

void tst_EditorKeys::keysOfAList()
{
    QFETCH(QString, list);
    QFETCH(QStringList, keys);
    QFETCH(QString, first);
    QCOMPARE(QVCore::editorListKeys(list), keys);
    QCOMPARE(QVCore::firstEditorKey(list), first);
}

// Keys already taken apart match by the same rule as a list's: the file chooser's key with its filter
// is the chooser's, where a plain comparison of texts would miss it.
void tst_EditorKeys::keysTakenApart()
{
    QStringList keys = QVCore::editorListKeys(QStringLiteral("popup;choosefile|Images (*.png);inline;popup"));
    QVERIFY(QVCore::keysHold(keys, QStringLiteral("choosefile")));
    QVERIFY(!QVCore::keysHold(keys, QStringLiteral("hidden")));
    QVERIFY(QVCore::removeFirstKey(keys, QStringLiteral("popup")));
    QCOMPARE(keys, (QStringList{"choosefile|Images (*.png)", "inline", "popup"}));
    QVERIFY(QVCore::removeFirstKey(keys, QStringLiteral("choosefile")));
    QCOMPARE(keys, (QStringList{"inline", "popup"}));
    QVERIFY(!QVCore::removeFirstKey(keys, QStringLiteral("choosefile")));
    QCOMPARE(keys, (QStringList{"inline", "popup"}));
}

void tst_EditorKeys::fileChooserFilter_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("filter");
    QTest::newRow("none") << "choosefile" << "";
    QTest::newRow("after |") << "choosefile|Images (*.png)" << "Images (*.png)";
    QTest::newRow("empty parts left out") << "choosefile||Images (*.png)|Ignored" << "Images (*.png)";
    QTest::newRow("not after :") << "choosefile:*.pdf" << "";
    QTest::newRow("the key of a list with ;;")
        << QVCore::editorListKeys(QStringLiteral("choosefile|Images (*.png);;Texts (*.txt)")).first()
        << "Images (*.png)";
}

void tst_EditorKeys::fileChooserFilter()
{
    QFETCH(QString, key);
    QFETCH(QString, filter);
    QVERIFY(QVCore::isEditorKey(key, QStringLiteral("choosefile")));
    QCOMPARE(QVCore::fileChooserFilter(key), filter);
}

void tst_EditorKeys::enumTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("isEnum");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QStringList>("itemList");
    QTest::newRow("choice list") << "enum:Low;Normal;High" << true << "Low;Normal;High"
                                 << QStringList{"Low", "Normal", "High"};
    QTest::newRow("no items") << "enum:" << true << "" << QStringList();
    QTest::newRow("an item with a colon") << "enum:a:b;c" << true << "a:b;c" << QStringList{"a:b", "c"};
    QTest::newRow("empty items left out") << "enum:;a;;b;" << true << ";a;;b;" << QStringList{"a", "b"};
    // The metadata fields dialog read a type holding "enum" in any case as a choice list while the
    // metadata form took it for text; no writer writes it, and neither reads it as one now.
    QTest::newRow("the word in other case") << "ENUM:a;b" << false << "" << QStringList();
    QTest::newRow("the word inside") << "noenum:a;b" << false << "" << QStringList();
    QTest::newRow("text") << "string" << false << "" << QStringList();
}

void tst_EditorKeys::enumTypes()
{
    QFETCH(QString, type);
    QFETCH(bool, isEnum);
    QFETCH(QString, items);
    QFETCH(QStringList, itemList);
    QCOMPARE(QVCore::isEnumType(type), isEnum);
    QCOMPARE(QVCore::enumItems(type), items);
    QCOMPARE(QVCore::enumItemList(type), itemList);
    // What the writers make of the items reads back.
    if (isEnum) {
        QCOMPARE(QVCore::enumType(items), type);
        QCOMPARE(QVCore::enumItemList(QVCore::enumType(itemList)), itemList);
    }
}

void tst_EditorKeys::secretInput_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editors");
    QTest::addColumn<bool>("secret");
    QTest::newRow("password") << "password" << "inline" << true;
    QTest::newRow("hidden among the keys") << "string" << ";inline;;hidden" << true;
    QTest::newRow("hidden inside a key") << "string" << "inline;hiddenfield" << false;
    QTest::newRow("hidden, whatever the type") << "date" << "hidden;inline" << true;
    // A list of passwords is one, though no field masks it.
    QTest::newRow("password list") << "stringlist" << "passwdef" << true;
    QTest::newRow("password list beside the field") << "string" << "inline;passwdef" << true;
    QTest::newRow("text") << "string" << "inline;popup" << false;
    QTest::newRow("text with dialogs") << "string" << "inline;description;sltextwithvar" << false;
}

void tst_EditorKeys::secretInput()
{
    QFETCH(QString, type);
    QFETCH(QString, editors);
    QFETCH(bool, secret);
    QCOMPARE(QVCore::isSecretInput(type, editors), secret);
    QCOMPARE(QVCore::maskedSecret(QStringLiteral("hunter2")), QStringLiteral("*******"));
}

QTEST_GUILESS_MAIN(tst_EditorKeys)
#include "tst_EditorKeys.moc"
