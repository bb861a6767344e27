// Windows wholly on their screen as they show, on a desktop of 1920 x 1080 pixels at scale 2 (960 x
// 540 for windows), the smallest the programs are made for: their frame with a title bar, and their
// smallest size; a window's scrolling content gives up what the screen lacks, and only then.
#include "BasicQtGui/Widgets/ScrollingContent.h"
#include "BasicQtGui/Widgets/WindowPlacement.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/OffscreenScreen.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A dialog of `fields` line edits one above the other, and OK and Cancel in a row below them.
struct FormDialog
{
    QDialog dialog;
    QList<QLineEdit*> fields;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* buttons = nullptr;

    explicit FormDialog(int fieldCount)
    {
        auto* layout = new QVBoxLayout(&dialog);
        for (int i = 0; i < fieldCount; ++i) {
            fields << new QLineEdit(&dialog);
            layout->addWidget(fields.last());
        }
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
        buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
    }
};

// Sizes itself in its show event, after every filter has seen the event (as the processing dialog
// puts back the size it had for the kind of job it shows).
class SelfSizingDialog : public QDialog
{
protected:
    void showEvent(QShowEvent* event) override
    {
        resize(700, 800);
        QDialog::showEvent(event);
    }
};

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Shown, the window's frame (title bar included) and its smallest size lie on the available area.
void checkWhollyOnTheScreen(QDialog& dialog)
{
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect frame = WindowPlacement::frameOf(&dialog);
    QVERIFY2(available().contains(frame), qPrintable(describe(frame)));
    const QMargins margins = WindowPlacement::frameMarginsOf(&dialog);
    QVERIFY2(margins.top() > margins.bottom(), "a title bar is counted");
    const QSize least = dialog.minimumSize().grownBy(margins);
    QVERIFY(least.width() <= available().width() && least.height() <= available().height());
}

// The widgets that take the focus, in the order Tab goes through them.
QList<QWidget*> focusChain(QWidget* window)
{
    QList<QWidget*> chain;
    for (QWidget* next = window->nextInFocusChain(); next != window; next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            chain << next;
    }
    return chain;
}

} // namespace

class tst_WindowPlacement : public QObject
{
    Q_OBJECT

public:
    static void initMain() { GuiTest::useOffscreenScreen(QSize(1920, 1080), 2); }

private slots:
    void initTestCase()
    {
        GuiTest::useFixedFont();
        QCOMPARE(available(), QRect(0, 0, 960, 540));
    }

    void windowOpensWhollyOnTheScreen_data();
    void windowOpensWhollyOnTheScreen();
    void contentScrollsOnlyWhereTheScreenLacksRoom();
    void wrappingKeepsTheFocusOrder();
};

void tst_WindowPlacement::windowOpensWhollyOnTheScreen_data()
{
    QTest::addColumn<std::function<QDialog*()>>("make");
    QTest::newRow("made larger than the screen") << std::function<QDialog*()>([] {
        auto* dialog = new QDialog;
        dialog->setGeometry(300, 200, 1200, 800);
        return dialog;
    });
    QTest::newRow("smallest size taller than the screen") << std::function<QDialog*()>([] {
        auto* dialog = new QDialog;
        dialog->setMinimumSize(630, 620);
        return dialog;
    });
    QTest::newRow("sized in its show event") << std::function<QDialog*()>([] { return new SelfSizingDialog; });
    QTest::newRow("at the top edge") << std::function<QDialog*()>([] {
        auto* dialog = new QDialog;
        dialog->setGeometry(100, 0, 400, 300);
        return dialog;
    });
}

void tst_WindowPlacement::windowOpensWhollyOnTheScreen()
{
    QFETCH(std::function<QDialog*()>, make);
    const std::unique_ptr<QDialog> dialog(make());
    checkWhollyOnTheScreen(*dialog);
    // A window that fits keeps its size and place as it shows again.
    const QRect placed = dialog->geometry();
    dialog->hide();
    checkWhollyOnTheScreen(*dialog);
    QCOMPARE(dialog->geometry(), placed);
}

// Forty fields do not fit the screen: they scroll, OK and Cancel stay below them on the screen. Four
// do: the dialog is what it would be without the scrolling content, which shows them all.
void tst_WindowPlacement::contentScrollsOnlyWhereTheScreenLacksRoom()
{
    {
        FormDialog form(40);
        ScrollingContent* area = ScrollingContent::wrap(&form.dialog, form.buttons);
        checkWhollyOnTheScreen(form.dialog);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        for (const QPushButton* button : {form.ok, form.cancel}) {
            const QRect shown(button->mapTo(&form.dialog, QPoint()), button->size());
            QVERIFY2(form.dialog.rect().contains(shown), qPrintable(describe(shown)));
        }
        // The last field is reached by scrolling to it.
        area->ensureWidgetVisible(form.fields.last());
        const QRect last(form.fields.last()->mapTo(area->viewport(), QPoint()), form.fields.last()->size());
        QVERIFY2(area->viewport()->rect().contains(last), qPrintable(describe(last)));
    }
    {
        FormDialog plain(4);
        FormDialog wrapped(4);
        ScrollingContent* area = ScrollingContent::wrap(&wrapped.dialog, wrapped.buttons);
        QCOMPARE(wrapped.dialog.sizeHint(), plain.dialog.sizeHint());
        QCOMPARE(wrapped.dialog.minimumSizeHint(), plain.dialog.minimumSizeHint());
        checkWhollyOnTheScreen(wrapped.dialog);
        QCOMPARE(area->givenUp(), QSize(0, 0));
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    }
}

// Tab goes through the fields and then to the buttons, as before they scrolled.
void tst_WindowPlacement::wrappingKeepsTheFocusOrder()
{
    FormDialog form(3);
    const QList<QWidget*> before = focusChain(&form.dialog);
    QCOMPARE(before, (QList<QWidget*>{form.fields[0], form.fields[1], form.fields[2], form.ok, form.cancel}));
    ScrollingContent::wrap(&form.dialog, form.buttons);
    QCOMPARE(focusChain(&form.dialog), before);
}

QTEST_MAIN(tst_WindowPlacement)
#include "tst_WindowPlacement.moc"
