// What a stored value can hold: the characters XML cannot keep, the messages that name them, and
// the fields that refuse them where they are typed or pasted, never cut a long value, and keep
// tab and line ends.
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QApplication>
#include <QClipboard>
#include <QIntValidator>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

using namespace TorvexSupportCommon;

namespace {

// %1: the position of U+0001 in the text the field would show.
const QString kRefused = QStringLiteral(
    "The text holds the control character U+0001 at position %1, which cannot be stored. The change was not taken.");

// The field's text after the user pasted `pasted` at its end.
template <typename Edit>
void pasteAtEnd(Edit* edit, const QString& pasted)
{
    QApplication::clipboard()->setText(pasted);
    edit->setFocus();
    edit->paste();
}

void moveToEnd(QLineEdit* edit)
{
    edit->end(false);
}

template <typename Edit>
void moveToEnd(Edit* edit)
{
    edit->moveCursor(QTextCursor::End);
}

QString textOf(const QLineEdit* edit)
{
    return edit->text();
}

template <typename Edit>
QString textOf(const Edit* edit)
{
    return edit->toPlainText();
}

} // namespace

class tst_StorableText : public QObject
{
    Q_OBJECT

private slots:
    void unstorableCharacters_data();
    void unstorableCharacters();
    void messages_data();
    void messages();
    void fieldsKeepOrRefuse_data();
    void fieldsKeepOrRefuse();
    void lineEditKeepsItsValidator();
    void textsSetByTheProgramAreNotJudged();
};

void tst_StorableText::unstorableCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("code");

    QTest::newRow("plain") << QStringLiteral("[Job.Name] draft") << -1 << "";
    QTest::newRow("tab and line breaks") << QStringLiteral("a\tb\nc\rd") << -1 << "";
    QTest::newRow("U+0001") << QStringLiteral("ab\u0001") << 2 << "U+0001";
    QTest::newRow("U+000B") << QStringLiteral("\u000Bx") << 0 << "U+000B";
    QTest::newRow("U+FFFE") << QStringLiteral("x\uFFFE") << 1 << "U+FFFE";
    QTest::newRow("surrogate pair") << QString::fromUtf8("a\xF0\x9F\x98\x80" "b") << -1 << "";
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + QLatin1Char('x') << 0 << "U+D83D";
    QTest::newRow("lone low surrogate") << QLatin1Char('x') + QString(QChar(0xDE00)) << 1 << "U+DE00";
}

void tst_StorableText::unstorableCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, code);
    QCOMPARE(unstorableCharacterAt(text), position);
    if (position >= 0)
        QCOMPARE(characterCode(text, position), code);
}

void tst_StorableText::messages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("storable") << QStringLiteral("a\tb\r\nc") << "";
    QTest::newRow("U+0001") << QStringLiteral("ab\u0001\nc")
                            << "The name holds the control character U+0001 at position 3, which cannot be stored. "
                               "Remove it, then press OK again.";
    QTest::newRow("U+001F after line ends") << QStringLiteral("a\nbc\nd\u001Fe")
                                            << "The name holds the control character U+001F at position 7, which "
                                               "cannot be stored. Remove it, then press OK again.";
    // Positions count characters as the user sees them: an emoji is one, not two UTF-16 units.
    QTest::newRow("U+0001 after an emoji") << QString::fromUtf8("a\xF0\x9F\x98\x80\x01")
                                           << "The name holds the control character U+0001 at position 3, which "
                                              "cannot be stored. Remove it, then press OK again.";
    QTest::newRow("lone surrogate after two emoji")
        << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x8E\xA8") + QChar(0xDC00)
        << "The name holds the control character U+DC00 at position 3, which cannot be stored. Remove it, then "
           "press OK again.";
}

void tst_StorableText::messages()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(unstorableTextMessage(QStringLiteral("The name"), text), message);
}

// Each kind of field, after "Spot" was typed: a 40,000-character paste is kept whole, a paste
// holding U+0001 is refused with the reason at the field, a CR LF line is kept as the field takes it.
void tst_StorableText::fieldsKeepOrRefuse_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("toolTip");

    const QString longText(40000, QLatin1Char('x'));
    const QStringList kinds{"line edit", "text edit"};
    for (int kind = 0; kind < kinds.size(); ++kind) {
        const QByteArray name = kinds.at(kind).toUtf8();
        QTest::newRow(name + ", 40,000 characters") << kind << longText << QStringLiteral("Spot") + longText << "";
        QTest::newRow(name + ", U+0001") << kind << QStringLiteral("\u0001Blue") << "Spot" << kRefused.arg(5);
        QTest::newRow(name + ", U+0001 after an emoji")
            << kind << QString::fromUtf8("\xF0\x9F\x98\x80\x01") << "Spot" << kRefused.arg(6);
        // A text field keeps line ends as paragraphs, read back as line feeds.
        QTest::newRow(name + ", CR LF") << kind << QStringLiteral(" Blue\r\nInk\tA")
                                        << (kind == 0 ? QStringLiteral("Spot Blue\r\nInk\tA")
                                                      : QStringLiteral("Spot Blue\nInk\tA"))
                                        << "";
    }
}

void tst_StorableText::fieldsKeepOrRefuse()
{
    QFETCH(int, kind);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, toolTip);
    QToolTip::hideText();
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto check = [&](auto* edit) {
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Spot"));
        moveToEnd(edit);
        pasteAtEnd(edit, pasted);
        QCOMPARE(textOf(edit), kept);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), toolTip);
    };
    if (kind == 0) {
        auto* edit = new QLineEdit(&window);
        guardLineEdit(edit);
        check(edit);
    } else {
        check(new StorableTextEdit(&window));
    }
}

// The field's own validator still judges every text it can store.
void tst_StorableText::lineEditKeepsItsValidator()
{
    QLineEdit edit;
    QIntValidator numbers(0, 99);
    guardLineEdit(&edit, &numbers);
    QTest::keyClicks(&edit, QStringLiteral("1a2"));
    QCOMPARE(edit.text(), QStringLiteral("12"));
    QVERIFY(edit.hasAcceptableInput());
    QTest::keyClicks(&edit, QStringLiteral("3"));
    QCOMPARE(edit.text(), QStringLiteral("12"));
}

// A value the program shows is shown whole, even one that holds such a character, and can be
// edited so that the user can remove it.
void tst_StorableText::textsSetByTheProgramAreNotJudged()
{
    const QString stored = QStringLiteral("Bad\u0001Name");
    QLineEdit line;
    guardLineEdit(&line);
    line.setText(stored);
    QCOMPARE(line.text(), stored);
    StorableTextEdit text(nullptr);
    text.setPlainText(stored);
    QCOMPARE(text.toPlainText(), stored);
    text.moveCursor(QTextCursor::End);
    QTest::keyClick(&text, Qt::Key_Backspace);
    QCOMPARE(text.toPlainText(), QStringLiteral("Bad\u0001Nam"));
}

QTEST_MAIN(tst_StorableText)
#include "tst_StorableText.moc"
