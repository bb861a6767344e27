// The search field offscreen: when it searches, its settings menu, the clear button and the pack
// installer's variant.
#include "BasicQtGui/Search/ClearButton.h"
#include "BasicQtGui/Search/SearchButton.h"
#include "BasicQtGui/Search/SearchWidgetBase.h"
#include "BasicQtGui/Search/SearchWidgetMenu.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QAction>
#include <QCompleter>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kWidth = 190;

QTimer* searchTimer(SearchWidgetBase& field)
{
    return field.findChild<QTimer*>();
}

QAction* addSetting(SearchWidgetBase& field, const QString& text, int id, bool checked)
{
    QAction* action = field.menu()->addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    action->setData(id);
    return action;
}

} // namespace

class tst_SearchWidgetBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }

    void buildsAFixedSizeFieldWithItsParts();
    void typingSearchesOnceAfterThePause();
    void textSetByTheProgramSearchesAtOnce();
    void unchangedProgramTextLeavesTypingDelayed();
    void termsComeFromTheText();
    void clearButtonShowsWhileThereIsText();
    void clearButtonClearsAndSearchesAfterThePause();
    void settingsAnswerByActionData();
    void triggeredSettingSearches();
    void controlReleaseTogglesAndKeepsTheMenuOpen();
    void plainReleaseClosesTheMenu();
    void searchButtonPressOpensTheMenuBelowTheField();
    void clientVariantKeepsInactiveTextStored();
    void packInstallerVariantShowsItsPlaceholder();
    void completerStillFillsTheTextAfterFocusLeaves();
};

void tst_SearchWidgetBase::buildsAFixedSizeFieldWithItsParts()
{
    SearchWidgetBase field(nullptr, kWidth);
    QCOMPARE(field.size(), QSize(kWidth, 21));
    QCOMPARE(field.minimumSize(), field.maximumSize());
    auto* button = qobject_cast<SearchButton*>(field.leftWidget());
    QVERIFY(button);
    QCOMPARE(button->size(), QSize(23, 23));
    QCOMPARE(button->menu(), field.menu());
    QCOMPARE(button->objectName(), QStringLiteral("SearchButton"));
    QVERIFY(field.menu()->isEmpty());

    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    // The line edit sits between the magnifier and the clear button, under neither.
    const QRect edit = field.lineEdit()->geometry();
    QCOMPARE(edit.left(), button->geometry().right() + 1);
    QCOMPARE(edit.right(), field.clearButton()->geometry().left() - 1);
    QCOMPARE(field.clearButton()->geometry(), QRect(kWidth - 21, 0, 21, 21));
}

void tst_SearchWidgetBase::typingSearchesOnceAfterThePause()
{
    SearchWidgetBase field(nullptr, kWidth);
    QSignalSpy searches(&field, &SearchWidgetBase::search);
    QTimer* timer = searchTimer(field);
    QVERIFY(timer && timer->isSingleShot());
    QCOMPARE(timer->interval(), 200);

    // Every key restarts the pause; no search while keys keep coming.
    for (const char key : { 'a', 'b', 'c' }) {
        QTest::keyClick(&field, key);
        QVERIFY(timer->isActive());
        QCOMPARE(searches.count(), 0);
    }
    QVERIFY(searches.wait(5000));
    QCOMPARE(searches.count(), 1);
    QVERIFY(!timer->isActive());
    QCOMPARE(field.lineEdit()->text(), QStringLiteral("abc"));
}

void tst_SearchWidgetBase::textSetByTheProgramSearchesAtOnce()
{
    SearchWidgetBase field(nullptr, kWidth);
    QSignalSpy searches(&field, &SearchWidgetBase::search);
    field.setText(QStringLiteral("invoice"));
    QCOMPARE(searches.count(), 1);
    QCOMPARE(field.lineEdit()->text(), QStringLiteral("invoice"));
}

void tst_SearchWidgetBase::unchangedProgramTextLeavesTypingDelayed()
{
    SearchWidgetBase field(nullptr, kWidth);
    field.setText(QStringLiteral("a"));
    QSignalSpy searches(&field, &SearchWidgetBase::search);
    field.setText(QStringLiteral("a"));
    QCOMPARE(searches.count(), 0);
    QTest::keyClick(&field, 'b');
    QCOMPARE(searches.count(), 0);
    QVERIFY(searchTimer(field)->isActive());
}

void tst_SearchWidgetBase::termsComeFromTheText()
{
    SearchWidgetBase field(nullptr, kWidth);
    field.setText(QStringLiteral("foo \"bar baz\" qux"));
    QCOMPARE(field.getSearchStringList(), (QStringList { "bar baz", "foo", "qux" }));
}

void tst_SearchWidgetBase::clearButtonShowsWhileThereIsText()
{
    SearchWidgetBase field(nullptr, kWidth);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    ClearButton* clear = field.clearButton();
    QVERIFY(!clear->isVisible());
    QCOMPARE(clear->toolTip(), QStringLiteral("Clear"));
    QCOMPARE(clear->focusPolicy(), Qt::NoFocus);

    QTest::keyClick(&field, 'x');
    QVERIFY(clear->isVisible());
    QTest::keyClick(&field, 'y');
    QVERIFY(clear->isVisible());
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QVERIFY(!clear->isVisible());
}

void tst_SearchWidgetBase::clearButtonClearsAndSearchesAfterThePause()
{
    SearchWidgetBase field(nullptr, kWidth);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.setText(QStringLiteral("old terms"));
    QSignalSpy searches(&field, &SearchWidgetBase::search);

    QTest::mouseClick(field.clearButton(), Qt::LeftButton);
    QVERIFY(field.lineEdit()->text().isEmpty());
    QVERIFY(!field.clearButton()->isVisible());
    QCOMPARE(searches.count(), 0);
    QVERIFY(searches.wait(5000));
    QCOMPARE(searches.count(), 1);
}

void tst_SearchWidgetBase::settingsAnswerByActionData()
{
    SearchWidgetBase field(nullptr, kWidth);
    QAction* names = addSetting(field, QStringLiteral("Names"), 1, true);
    addSetting(field, QStringLiteral("Comments"), 2, false);
    field.menu()->addSeparator();
    QAction* laterDuplicate = addSetting(field, QStringLiteral("Names again"), 1, false);
    QAction* textData = field.menu()->addAction(QStringLiteral("Text data"));
    textData->setCheckable(true);
    textData->setChecked(true);
    textData->setData(QStringLiteral("three"));

    QCOMPARE(field.settingsAction(1), names);
    QVERIFY(field.settingsAction(1) != laterDuplicate);
    QVERIFY(field.getSearchSettings(1));
    QVERIFY(!field.getSearchSettings(2));
    QVERIFY(!field.getSearchSettings(3));
    QCOMPARE(field.settingsAction(3), nullptr);
    names->setChecked(false);
    QVERIFY(!field.getSearchSettings(1));
}

void tst_SearchWidgetBase::triggeredSettingSearches()
{
    SearchWidgetBase field(nullptr, kWidth);
    QAction* names = addSetting(field, QStringLiteral("Names"), 1, false);
    QSignalSpy searches(&field, &SearchWidgetBase::search);
    names->trigger();
    QCOMPARE(searches.count(), 1);
    QVERIFY(field.getSearchSettings(1));
}

void tst_SearchWidgetBase::controlReleaseTogglesAndKeepsTheMenuOpen()
{
    SearchWidgetBase field(nullptr, kWidth);
    addSetting(field, QStringLiteral("Names"), 1, false);
    QAction* comments = addSetting(field, QStringLiteral("Comments"), 2, true);
    QSignalSpy searches(&field, &SearchWidgetBase::search);
    QSignalSpy triggered(field.menu(), &QMenu::triggered);

    SearchWidgetMenu* menu = field.menu();
    menu->popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::ControlModifier, menu->actionGeometry(comments).center());

    QVERIFY(!comments->isChecked());
    QCOMPARE(searches.count(), 1);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.first().first().value<QAction*>(), comments);
    QVERIFY(menu->isVisible());

    // Once more: checked again, still open.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::ControlModifier, menu->actionGeometry(comments).center());
    QVERIFY(comments->isChecked());
    QCOMPARE(searches.count(), 2);
    QVERIFY(menu->isVisible());
    menu->hide();
}

void tst_SearchWidgetBase::plainReleaseClosesTheMenu()
{
    SearchWidgetBase field(nullptr, kWidth);
    QAction* names = addSetting(field, QStringLiteral("Names"), 1, false);
    QSignalSpy searches(&field, &SearchWidgetBase::search);

    SearchWidgetMenu* menu = field.menu();
    menu->popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(names).center());

    QVERIFY(names->isChecked());
    QCOMPARE(searches.count(), 1);
    QTRY_VERIFY(!menu->isVisible());
}

void tst_SearchWidgetBase::searchButtonPressOpensTheMenuBelowTheField()
{
    SearchWidgetBase field(nullptr, kWidth);
    addSetting(field, QStringLiteral("Names"), 1, false);
    field.move(50, 60);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));

    QPoint shownAt;
    bool shown = false;
    // The menu runs modally inside the press; look at it and close it from the event loop.
    QTimer::singleShot(0, &field, [&] {
        QTRY_VERIFY(field.menu()->isVisible());
        shown = true;
        shownAt = field.menu()->pos();
        field.menu()->close();
    });
    QTest::mousePress(field.leftWidget(), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(shownAt, field.mapToGlobal(field.rect().bottomLeft() + QPoint(23 / 2, 0)));
    QTest::mouseRelease(field.leftWidget(), Qt::LeftButton);
}

void tst_SearchWidgetBase::clientVariantKeepsInactiveTextStored()
{
    SearchWidgetBase field(nullptr, kWidth);
    QVERIFY(field.setProperty("inactiveText", QStringLiteral("Search")));
    QCOMPARE(field.property("inactiveText").toString(), QStringLiteral("Search"));
    QVERIFY(field.lineEdit()->placeholderText().isEmpty());
    QCOMPARE(field.focusProxy(), field.lineEdit());
    QVERIFY(field.hasMouseTracking());
    QVERIFY(field.acceptDrops());
}

void tst_SearchWidgetBase::packInstallerVariantShowsItsPlaceholder()
{
    SearchWidgetBase field(nullptr, kWidth, SearchFieldVariant::PackInstaller);
    QCOMPARE(field.focusProxy(), nullptr);
    QVERIFY(!field.hasMouseTracking());
    QVERIFY(!field.acceptDrops());

    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    const QImage empty = field.grab().toImage();
    QVERIFY(field.setProperty("inactiveText", QStringLiteral("Search packs")));
    QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("Search packs"));
    QCOMPARE(field.inactiveText(), QStringLiteral("Search packs"));
    QVERIFY(field.grab().toImage() != empty);

    // Without a focus proxy the field still takes keys and hands them to its line edit.
    QTest::keyClicks(&field, QStringLiteral("lang"));
    QCOMPARE(field.lineEdit()->text(), QStringLiteral("lang"));
}

void tst_SearchWidgetBase::completerStillFillsTheTextAfterFocusLeaves()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*connect.*")));
    QWidget window;
    auto* field = new SearchWidgetBase(&window, kWidth, SearchFieldVariant::PackInstaller);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    auto* completer = new QCompleter(QStringList { QStringLiteral("alpha") }, field);
    field->lineEdit()->setCompleter(completer);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    QVERIFY(QMetaObject::invokeMethod(completer, "activated", Q_ARG(QString, QStringLiteral("alpha"))));
    QCOMPARE(field->lineEdit()->text(), QStringLiteral("alpha"));
}

QTEST_MAIN(tst_SearchWidgetBase)
#include "tst_SearchWidgetBase.moc"
