// The style editor offscreen: its combo boxes, Apply, and what each changes in the application.
#include "GuiLib/StyleSheets/StyleSheetEditor.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextEdit>

// Drives the style editor through its widgets, found by object name, and checks what they do to
// the style and style sheet of the whole application. Both live in the application object and
// outlast an editor, so `init` sets the Fusion style and loads the sheet before each test, and
// `cleanup` clears the sheet after it. An editor reads that state when it is built, so the tests
// build theirs after `init`. Tests that send keys or clicks show the window first.
class tst_StyleSheetEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fillsBothComboBoxesAndShowsTheCurrentSheet();
    void choosingTorvexChangesNothingWithoutQss();
    void typingEnablesApplyAndApplySetsTheSheet();
    void choosingAStyleSetsIt();

private:
    // Searches all descendants of the editor. The result is null when none has both the name and
    // the type.
    template <typename T>
    static T* child(QWidget& editor, const char* name)
    {
        return editor.findChild<T*>(QLatin1String(name));
    }
};

void tst_StyleSheetEditor::init()
{
    // `choosingAStyleSetsIt` leaves another style behind, so the start value is set here rather
    // than assumed.
    QApplication::setStyle(QStringLiteral("Fusion"));
    GuiLib::loadApplicationStyleSheet(qApp);
}

void tst_StyleSheetEditor::cleanup()
{
    qApp->setStyleSheet(QString());
}

void tst_StyleSheetEditor::fillsBothComboBoxesAndShowsTheCurrentSheet()
{
    // Taken before the editor exists, so that the last check shows that building one leaves the
    // application's sheet alone.
    const QString sheet = qApp->styleSheet();
    GuiLib::StyleSheetEditor editor;
    QCOMPARE(editor.objectName(), QStringLiteral("styleSheetEditor"));
    QCOMPARE(editor.windowTitle(), QStringLiteral("Style Editor"));

    auto* styles = child<QComboBox>(editor, "styleCombo");
    QVERIFY(styles);
    QStringList styleNames;
    for (int i = 0; i < styles->count(); ++i)
        styleNames << styles->itemText(i);
    QCOMPARE(styleNames, QStyleFactory::keys());
    QCOMPARE(styles->currentText(), QStringLiteral("Fusion"));

    auto* sheets = child<QComboBox>(editor, "styleSheetCombo");
    QVERIFY(sheets);
    QCOMPARE(sheets->count(), 2);
    QCOMPARE(sheets->itemText(0), QStringLiteral("Default"));
    QCOMPARE(sheets->itemText(1), QStringLiteral("Torvex"));
    QCOMPARE(sheets->currentText(), QStringLiteral("Torvex"));

    QCOMPARE(child<QTextEdit>(editor, "styleTextEdit")->toPlainText(), sheet);
    QVERIFY(!child<QPushButton>(editor, "applyButton")->isEnabled());
    QCOMPARE(qApp->styleSheet(), sheet);
}

void tst_StyleSheetEditor::choosingTorvexChangesNothingWithoutQss()
{
    const QString sheet = qApp->styleSheet();
    GuiLib::StyleSheetEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* sheets = child<QComboBox>(editor, "styleSheetCombo");
    auto* text = child<QTextEdit>(editor, "styleTextEdit");
    // `textActivated` is emitted for a user's choice, not for one made by code. The count of 2
    // proves that both keys reached the box; without it the checks below would also pass if
    // nothing had been chosen.
    QSignalSpy activated(sheets, &QComboBox::textActivated);

    // Chosen with the keyboard: up to "Default", down to "Torvex".
    sheets->setFocus();
    QTest::keyClick(sheets, Qt::Key_Up);
    QTest::keyClick(sheets, Qt::Key_Down);
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.last().first().toString(), QStringLiteral("Torvex"));

    QCOMPARE(qApp->styleSheet(), sheet);
    QCOMPARE(text->toPlainText(), sheet);
    QVERIFY(!child<QPushButton>(editor, "applyButton")->isEnabled());
}

void tst_StyleSheetEditor::typingEnablesApplyAndApplySetsTheSheet()
{
    GuiLib::StyleSheetEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* text = child<QTextEdit>(editor, "styleTextEdit");
    auto* apply = child<QPushButton>(editor, "applyButton");

    text->setFocus();
    // The rule has to come after the loaded text, on a line of its own, for the `endsWith` check
    // below.
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("QLabel { color: navy; }"));
    QVERIFY(apply->isEnabled());
    // Typing alone must not touch the application; the sheet changes with the click on Apply.
    QVERIFY(!qApp->styleSheet().contains(QStringLiteral("navy")));

    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(qApp->styleSheet(), text->toPlainText());
    QVERIFY(qApp->styleSheet().endsWith(QStringLiteral("QLabel { color: navy; }")));
    QVERIFY(!apply->isEnabled());
}

void tst_StyleSheetEditor::choosingAStyleSetsIt()
{
    GuiLib::StyleSheetEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* styles = child<QComboBox>(editor, "styleCombo");
    auto* text = child<QTextEdit>(editor, "styleTextEdit");
    auto* apply = child<QPushButton>(editor, "applyButton");
    // Makes sure there is a style besides Fusion to move to.
    QVERIFY(styles->findText(QStringLiteral("Windows")) >= 0);

    text->setFocus();
    // An edit turns Apply on, so that the last check shows that choosing a style turns it off
    // again.
    QTest::keyClick(text, Qt::Key_Space);
    QVERIFY(apply->isEnabled());

    styles->setCurrentText(QStringLiteral("Fusion"));
    styles->setFocus();
    // Moves to a neighbour that exists. With two styles, Fusion at index 0 goes down to 1; at
    // index 1, where 1 + 1 is not below 2, it goes up to 0.
    QTest::keyClick(styles, styles->currentIndex() + 1 < styles->count() ? Qt::Key_Down : Qt::Key_Up);
    const QString chosen = styles->currentText();
    QVERIFY(chosen != QStringLiteral("Fusion"));
    // The application draws with the chosen style under its style sheet: a new editor shows it.
    QCOMPARE(GuiLib::StyleSheetEditor().findChild<QComboBox*>(QStringLiteral("styleCombo"))->currentText(), chosen);
    QVERIFY(!apply->isEnabled());
}

QTEST_MAIN(tst_StyleSheetEditor)
#include "tst_StyleSheetEditor.moc"
