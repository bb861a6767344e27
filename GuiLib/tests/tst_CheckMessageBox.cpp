// The check message box run modally by the bench's driver: its result and the check box after
// each way of ending it, in both forms.
#include "GuiLib/Widgets/CheckMessageBox.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using GuiTest::ModalDialogDriver;

namespace {

// The texts come in the order findChildren yields the buttons, so the comparisons in
// buildsTheQuestion pin that order as well as the words.
QStringList buttonTexts(const QWidget* box)
{
    QStringList texts;
    for (const QPushButton* button : box->findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

// The match is exact, ampersand included: "&OK" finds the button and "OK" would not. With no match
// the result is nullptr.
QPushButton* button(QWidget* box, const QString& text)
{
    for (QPushButton* candidate : box->findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

} // namespace

class tst_CheckMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }

    void endings_data();
    void endings();
    void buildsTheQuestion();
};

// Each row names the form, how the box is ended, whether the check box is ticked first, and the
// code exec() must return. The tick is expected back unchanged however the box ends, Cancel and
// Escape included.
void tst_CheckMessageBox::endings_data()
{
    QTest::addColumn<bool>("yesNoCancel");
    // A button's text, or a key: "Escape", "Return" (on the focused button), "Return on the check box".
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("result");

    // The OK button answers Yes, so accepting gives the same code in both forms.
    QTest::newRow("two buttons: OK") << false << "&OK" << false << int(QMessageBox::Yes);
    QTest::newRow("two buttons: OK, ticked") << false << "&OK" << true << int(QMessageBox::Yes);
    QTest::newRow("two buttons: Cancel, ticked") << false << "&Cancel" << true << int(QMessageBox::Cancel);
    // Escape gives 0, the value of QDialog::Rejected, while the Cancel button gives
    // QMessageBox::Cancel. A caller that compares only with Cancel misses Escape.
    QTest::newRow("two buttons: Escape") << false << "Escape" << false << 0;
    QTest::newRow("two buttons: Return") << false << "Return" << false << int(QMessageBox::Yes);
    QTest::newRow("three buttons: Yes") << true << "&Yes" << false << int(QMessageBox::Yes);
    QTest::newRow("three buttons: No, ticked") << true << "&No" << true << int(QMessageBox::No);
    QTest::newRow("three buttons: No") << true << "&No" << false << int(QMessageBox::No);
    QTest::newRow("three buttons: Cancel") << true << "&Cancel" << false << int(QMessageBox::Cancel);
    QTest::newRow("three buttons: Escape, ticked") << true << "Escape" << true << 0;
    // The first button is the default: the box made the button after the focused one, Cancel, its
    // default as it showed, so Return on the check box cancelled.
    QTest::newRow("two buttons: Return on the check box") << false << "Return on the check box" << true
                                                          << int(QMessageBox::Yes);
    QTest::newRow("three buttons: Return on the check box") << true << "Return on the check box" << true
                                                            << int(QMessageBox::Yes);
}

void tst_CheckMessageBox::endings()
{
    QFETCH(bool, yesNoCancel);
    QFETCH(QString, ending);
    QFETCH(bool, tick);
    QFETCH(int, result);

    GuiLib::CheckMessageBox box(QStringLiteral("Process jobs"), QStringLiteral("Apply to all selected jobs?"), nullptr,
        yesNoCancel);
    ModalDialogDriver driver;
    // Looked up before the box runs; the pointer is compared at the end with the widget that had
    // the focus when the box was shown.
    QWidget* firstButton = button(&box, yesNoCancel ? QStringLiteral("&Yes") : QStringLiteral("&OK"));
    QWidget* focusedWhenShown = nullptr;
    // The handler has to be registered before exec(), which blocks until the box closes. It
    // captures by reference, which works because the locals outlive the modal run.
    driver.onNextModal([&](QWidget* modal) {
        // Read before anything is clicked, since a click on the check box can move the focus.
        focusedWhenShown = modal->focusWidget();
        if (tick)
            QTest::mouseClick(modal->findChild<QCheckBox*>(), Qt::LeftButton);
        if (ending == QLatin1String("Return on the check box")) {
            auto* check = modal->findChild<QCheckBox*>();
            check->setFocus();
            QTest::keyClick(check, Qt::Key_Return);
        } else if (ending == QLatin1String("Escape"))
            QTest::keyClick(modal, Qt::Key_Escape);
        else if (ending == QLatin1String("Return"))
            QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(button(modal, ending), Qt::LeftButton);
    });

    // The handler above runs inside this call; the driver is checked only after the result.
    QCOMPARE(box.exec(), result);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(box.isDontAskAgainChecked(), tick);
    QCOMPARE(focusedWhenShown, firstButton);
}

void tst_CheckMessageBox::buildsTheQuestion()
{
    const QString question = QStringLiteral("Route <b>3</b> jobs?");
    GuiLib::CheckMessageBox twoButtons(QStringLiteral("Title"), question);
    QCOMPARE(buttonTexts(&twoButtons), (QStringList { "&OK", "&Cancel" }));
    QVERIFY(twoButtons.isModal());
    QCOMPARE(twoButtons.windowTitle(), QStringLiteral("Title"));
    // The maximum size equals the size hint, so the box cannot be enlarged beyond what its content
    // asks for.
    QCOMPARE(twoButtons.maximumSize(), twoButtons.sizeHint());
    QVERIFY(!twoButtons.isDontAskAgainChecked());
    QCOMPARE(twoButtons.findChild<QCheckBox*>()->text(), QStringLiteral("Don't ask me again"));

    // The caller's text is shown as written, markup included.
    bool questionShown = false;
    // Each label must be either the question or a picture: a label with other text and no pixmap
    // fails the test.
    for (const QLabel* label : twoButtons.findChildren<QLabel*>()) {
        if (label->text() == question) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            questionShown = true;
        } else {
            QVERIFY(!label->pixmap().isNull());
        }
    }
    // Without this flag the loop would also pass if no label held the question.
    QVERIFY(questionShown);

    GuiLib::CheckMessageBox threeButtons(QStringLiteral("Title"), question, nullptr, true);
    // The third button comes last in this order, after Cancel, although it is No.
    QCOMPARE(buttonTexts(&threeButtons), (QStringList { "&Yes", "&Cancel", "&No" }));
}

QTEST_MAIN(tst_CheckMessageBox)
#include "tst_CheckMessageBox.moc"
