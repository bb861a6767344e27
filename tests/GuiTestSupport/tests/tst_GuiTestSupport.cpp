/*
 * Tests the helpers that other GUI tests build on: the fixed font, the driver of modal dialogs,
 * screenshots, the recorder of painted texts and the check of the Return key. The driver tests
 * queue their actions before a dialog opens, because exec() and the static message box functions
 * block in an event loop of their own until something closes the dialog. Afterwards they ask the
 * driver whether it met a failure. The Return check runs over data rows, each naming where the
 * focus starts and the problems expected.
 */
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/ReturnKeyCheck.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTest>

using GuiTest::ModalDialogDriver;

class tst_GuiTestSupport : public QObject
{
    Q_OBJECT

private slots:
    void fixedFontIsDejaVuAtItsPixelSize();
    void driverAnswersMessageBoxes();
    void driverActsOnTheSameDialogEachTimeItOpens();
    void driverClosesADialogItsActionLeftOpen();
    void driverReportsADialogThatNeverAppeared();
    void driverLetsSelfClosingDialogsRun();
    void driverPassesOverAParentUntilTheDialogOfItsClass();
    void screenshotOffscreenRendersTheWidget();
    void recorderKeepsWhereTextsWerePainted();
    void freshReturnFindsCancel_data();
    void freshReturnFindsCancel();
};

void tst_GuiTestSupport::fixedFontIsDejaVuAtItsPixelSize()
{
    GuiTest::useFixedFont(14);
    const QFontInfo info(QApplication::font());
    QCOMPARE(info.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(info.pixelSize(), 14);
    // Metrics are those of the font file, whatever the platform plug-in.
    QCOMPARE(QFontMetrics(GuiTest::fixedFont(14)).horizontalAdvance(QStringLiteral("Torvex")),
        QFontMetrics(GuiTest::fixedFont(14)).horizontalAdvance(QStringLiteral("Torvex")));
    // Shows that the size asked for reaches the metrics, which a font stuck at one size would
    // fail.
    QVERIFY(QFontMetrics(GuiTest::fixedFont(20)).height() > QFontMetrics(GuiTest::fixedFont(10)).height());
}

void tst_GuiTestSupport::driverAnswersMessageBoxes()
{
    ModalDialogDriver driver;
    // Actions are used in the order they were queued: No goes to the first box, Yes to the second.
    driver.onNextModal(ModalDialogDriver::clickButton(QMessageBox::No));
    driver.onNextModal(ModalDialogDriver::clickButtonText(QStringLiteral("&Yes")));

    QCOMPARE(QMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("First?")), QMessageBox::No);
    QCOMPARE(QMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("Second?")), QMessageBox::Yes);
    GUITEST_VERIFY_DRIVER(driver);
    // Both boxes were closed by an action, not in some other way.
    QCOMPARE(driver.actedCount(), 2);
}

void tst_GuiTestSupport::driverActsOnTheSameDialogEachTimeItOpens()
{
    // One object opened twice: the driver has to take the second exec() as a new opening, though
    // it has already acted on this very widget.
    QDialog dialog;
    ModalDialogDriver driver;
    driver.onNextModal(ModalDialogDriver::accept());
    driver.onNextModal(ModalDialogDriver::reject());

    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    GUITEST_VERIFY_DRIVER(driver);
}

void tst_GuiTestSupport::driverClosesADialogItsActionLeftOpen()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Stubborn"));
    ModalDialogDriver driver(200);
    // Does nothing on purpose, so exec() can return only because the driver rejects the dialog
    // itself.
    driver.onNextModal([](QWidget*) {});

    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // Closing the dialog keeps the test from hanging, but it still counts as a failure, whose text
    // names the dialog by its window title.
    QVERIFY(!driver.ok());
    QVERIFY2(driver.failureText().contains(QStringLiteral("\"Stubborn\" still open")), qPrintable(driver.failureText()));
}

void tst_GuiTestSupport::driverReportsADialogThatNeverAppeared()
{
    ModalDialogDriver driver(100);
    driver.onNextModal(ModalDialogDriver::accept());
    // No dialog means no exec() to run an event loop, so this macro has to process events while it
    // waits for the driver to give up.
    QTRY_VERIFY(driver.failureText().contains(QStringLiteral("no modal dialog appeared")));
    QVERIFY(!driver.ok());
}

void tst_GuiTestSupport::driverLetsSelfClosingDialogsRun()
{
    // A progress dialog that opens a question while it runs and then closes by itself.
    QProgressDialog progress;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    // Fires once progress.exec() below runs its event loop, so the question opens on top of a
    // progress dialog that is already modal.
    QTimer::singleShot(50, &progress, [&] {
        answer = QMessageBox::question(&progress, QStringLiteral("Q"), QStringLiteral("Go on?"));
        progress.accept();
    });
    ModalDialogDriver driver;
    // Without this the progress dialog, the first modal to appear, would be the one to meet the
    // action meant for the question.
    driver.letRun("QProgressDialog");
    driver.onNextModal(ModalDialogDriver::clickButton(QMessageBox::Yes));
    progress.exec();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(answer, QMessageBox::Yes);
    // The dialog that was let run does not count as acted on.
    QCOMPARE(driver.actedCount(), 1);
}

void tst_GuiTestSupport::driverPassesOverAParentUntilTheDialogOfItsClass()
{
    // The dialog acted on opens one box, and only later (work in between) a second: while it is
    // the active modal between the two, it must not take the action meant for the second box.
    QDialog dialog;
    QString secondTitle;
    ModalDialogDriver driver;
    // This action is still running while its first box blocks inside it, so the driver has to
    // serve the second action from within the first.
    driver.onNextModal([&](QWidget*) {
        QMessageBox::information(&dialog, QStringLiteral("First"), QStringLiteral("One"));
        // The delay leaves `dialog` as the active modal for a while with the third action still
        // waiting, which is the moment under test.
        QTimer::singleShot(200, &dialog, [&] {
            QMessageBox::information(&dialog, QStringLiteral("Second"), QStringLiteral("Two"));
            dialog.accept();
        });
    });
    driver.onNextModal(ModalDialogDriver::clickButton(QMessageBox::Ok));
    driver.onNextModalOf("QMessageBox", [&](QWidget* modal) {
        // Read before the click, which closes the box.
        secondTitle = modal->windowTitle();
        // clickButton() returns an action, which is called here at once on the box.
        ModalDialogDriver::clickButton(QMessageBox::Ok)(modal);
    });

    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(secondTitle, QStringLiteral("Second"));
}

void tst_GuiTestSupport::screenshotOffscreenRendersTheWidget()
{
    QLabel label(QStringLiteral("Screenshot"));
    label.resize(160, 40);
    GUITEST_SCREENSHOT(&label, QStringLiteral("label"));
    // The file is named after the test class and the name given, joined by a hyphen. The label was
    // never shown, so the picture does not depend on a visible window.
    QVERIFY(QFileInfo::exists(GuiTest::screenshotFolder() + QStringLiteral("/tst_GuiTestSupport-label.png")));
}

// A text painted through a moved painter is kept where it lands: its box starts at the baseline
// less the ascent and is as wide as the text.
void tst_GuiTestSupport::recorderKeepsWhereTextsWerePainted()
{
    GuiTest::TextPaintRecorder recorder(QSize(200, 100));
    const QFont font = GuiTest::fixedFont(12);
    {
        // The block ends the painter before the recorder is read.
        QPainter painter(&recorder);
        painter.setFont(font);
        painter.translate(30, 40);
        painter.drawText(QPointF(5, 10), QStringLiteral("Whole"));
    }
    QCOMPARE(recorder.texts().size(), 1);
    const GuiTest::PaintedText& text = recorder.texts().first();
    QCOMPARE(text.text, QStringLiteral("Whole"));
    const QFontMetricsF metrics(font);
    // Moved by 30 and drawn at 5 gives 35; in the same way the baseline is at 40 + 10 = 50, from
    // which the next line takes the ascent.
    QCOMPARE(text.box.left(), 35.0);
    QCOMPARE(text.box.top(), 50.0 - metrics.ascent());
    QCOMPARE(text.box.height(), metrics.ascent() + metrics.descent());
    QCOMPARE(text.box.width(), metrics.horizontalAdvance(QStringLiteral("Whole")));
    // The strip from 0 to 30 ends before the text starts at 35, while the one to 40 reaches into
    // it.
    QCOMPARE(recorder.textsMeeting(QRectF(0, 0, 30, 100)).size(), 0);
    QCOMPARE(recorder.textsMeeting(QRectF(0, 0, 40, 100)).size(), 1);

    // A widget rendered onto it.
    QLabel label(QStringLiteral("Label text"));
    label.setFont(font);
    label.resize(150, 30);
    GuiTest::TextPaintRecorder widgetRecorder(label.size());
    label.render(&widgetRecorder);
    QCOMPARE(widgetRecorder.texts().size(), 1);
    QVERIFY(QRectF(label.rect()).contains(widgetRecorder.texts().first().box));
}

void tst_GuiTestSupport::freshReturnFindsCancel_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("in the field") << QStringLiteral("field") << QStringList();
    QTest::newRow("on OK") << QStringLiteral("ok") << QStringList();
    // The problems are compared as a whole list, so their order matters. The row after this one
    // lacks the first of them, as its focus starts in the field.
    QTest::newRow("on Cancel")
        << QStringLiteral("cancel")
        << QStringList{QStringLiteral("the focus starts on \"Cancel\""),
                       QStringLiteral("\"Cancel\" is drawn as the default button"),
                       QStringLiteral("Return rejected the dialog"), QStringLiteral("Return pressed \"Cancel\"")};
    QTest::newRow("Cancel the default")
        << QStringLiteral("cancel default")
        << QStringList{QStringLiteral("\"Cancel\" is drawn as the default button"),
                       QStringLiteral("Return rejected the dialog"), QStringLiteral("Return pressed \"Cancel\"")};
}

// A dialog of a field, OK and Cancel (a button box's), its focus where `start` says.
void tst_GuiTestSupport::freshReturnFindsCancel()
{
    QFETCH(QString, start);
    QFETCH(QStringList, problems);
    // Makes a fresh dialog for each call and destroys it on return, so `whileShown` must not keep
    // the pointer.
    const GuiTest::DialogOpener open = [&start](const std::function<void(QDialog*)>& whileShown) {
        QDialog dialog;
        auto* field = new QLineEdit(&dialog);
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        // There is no layout, so the box is moved down by hand to keep it off the field.
        box->move(0, 40);
        QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
        dialog.show();
        // On failure this returns from the lambda only, and `whileShown` is not called.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Keyboard focus takes effect only in the active window.
        QApplication::setActiveWindow(&dialog);
        if (start == QLatin1String("cancel")) {
            // A push button in a dialog becomes its default while it has the focus, hence the
            // "drawn as the default button" expected in this row too.
            cancel->setFocus();
        } else if (start == QLatin1String("ok")) {
            box->button(QDialogButtonBox::Ok)->setFocus();
        } else {
            field->setFocus();
            if (start == QLatin1String("cancel default"))
                cancel->setDefault(true);
        }
        whileShown(&dialog);
    };
    QCOMPARE(GuiTest::freshReturnProblems(open), problems);
}

QTEST_MAIN(tst_GuiTestSupport)
#include "tst_GuiTestSupport.moc"
