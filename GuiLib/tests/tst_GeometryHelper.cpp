// Window geometry kept in the sandbox's user settings across shows, hides and new windows, and put
// back wholly on the screen: a screen of 1920 x 1080 pixels at scale 2, as a desktop started with
// QT_SCALE_FACTOR=2, where a geometry kept at scale 1 is twice too large.
#include "BasicQtGui/Widgets/WindowPlacement.h"
#include "GuiLib/Widgets/GeometryHelper.h"
#include "tests/GuiTestSupport/OffscreenScreen.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTest>

namespace {

const QString kKey = QStringLiteral("Workspace/TestDialog");

// Counts the show and hide events that reach the window itself.
class CountingDialog : public QDialog
{
public:
    int shows = 0;
    int hides = 0;

protected:
    void showEvent(QShowEvent* event) override { ++shows; QDialog::showEvent(event); }
    void hideEvent(QHideEvent* event) override { ++hides; QDialog::hideEvent(event); }
};

} // namespace

class tst_GeometryHelper : public QObject
{
    Q_OBJECT

public:
    static void initMain() { GuiTest::useOffscreenScreen(QSize(1920, 1080), 2); }

private slots:
    void initTestCase();
    void init() { QSettings().clear(); }

    void firstShowKeepsTheWindowsOwnGeometry();
    void hidingStoresAndTheNextShowRestores();
    void movedWindowReappearsThereInANewWindow();
    void installedHelperLivesWithTheDialog();
    void otherObjectsAreLeftAlone();
    void keptGeometryComesBackWhollyOnTheScreen_data();
    void keptGeometryComesBackWhollyOnTheScreen();
    void keptPlaceAndSizeComeBackWhollyOnTheScreen_data();
    void keptPlaceAndSizeComeBackWhollyOnTheScreen();
};

void tst_GeometryHelper::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Torvex"));
    QCoreApplication::setApplicationName(QStringLiteral("GeometryHelperTest"));
}

void tst_GeometryHelper::firstShowKeepsTheWindowsOwnGeometry()
{
    CountingDialog dialog;
    dialog.setGeometry(100, 120, 300, 200);
    GuiLib::GeometryHelper helper(&dialog, kKey);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.geometry(), QRect(100, 120, 300, 200));
    QVERIFY(!QSettings().contains(kKey));
    // The events still reach the window.
    QCOMPARE(dialog.shows, 1);
    dialog.hide();
    QCOMPARE(dialog.hides, 1);
}

void tst_GeometryHelper::hidingStoresAndTheNextShowRestores()
{
    QDialog dialog;
    dialog.setGeometry(100, 120, 300, 200);
    GuiLib::GeometryHelper helper(&dialog, kKey);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.hide();
    QVERIFY(QSettings().contains(kKey));

    dialog.setGeometry(10, 10, 150, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.geometry(), QRect(100, 120, 300, 200));
}

void tst_GeometryHelper::movedWindowReappearsThereInANewWindow()
{
    {
        QDialog first;
        GuiLib::GeometryHelper::install(&first, kKey);
        first.setGeometry(50, 60, 320, 240);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.setGeometry(210, 170, 360, 260);
        QTRY_COMPARE(first.geometry(), QRect(210, 170, 360, 260));
        first.hide();
    }

    // On disk for the next run of the program: read the settings file as text, past Qt's cache.
    QFile file(QSettings().fileName());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray stored = file.readAll();
    QVERIFY(stored.contains("[Workspace]"));
    QVERIFY(stored.contains("TestDialog="));
    QVERIFY(stored.contains("@ByteArray("));

    QDialog second;
    GuiLib::GeometryHelper::install(&second, kKey);
    second.setGeometry(0, 0, 100, 100);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    QCOMPARE(second.geometry(), QRect(210, 170, 360, 260));
}

void tst_GeometryHelper::installedHelperLivesWithTheDialog()
{
    auto* dialog = new QDialog;
    QPointer<GuiLib::GeometryHelper> helper = GuiLib::GeometryHelper::install(dialog, kKey);
    QCOMPARE(helper->parent(), dialog);
    delete dialog;
    QVERIFY(helper.isNull());
}

void tst_GeometryHelper::otherObjectsAreLeftAlone()
{
    QDialog watched;
    QDialog other;
    GuiLib::GeometryHelper helper(&watched, kKey);
    other.installEventFilter(&helper);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.hide();
    QVERIFY(!QSettings().contains(kKey));
}

void tst_GeometryHelper::keptGeometryComesBackWhollyOnTheScreen_data()
{
    QTest::addColumn<QRect>("kept"); // the window's geometry when it was hidden
    QTest::newRow("fits") << QRect(100, 120, 300, 200);
    // Kept at scale 1 on a screen of 1920 x 1080: twice too large here.
    QTest::newRow("kept at scale 1") << QRect(400, 200, 1200, 800);
    QTest::newRow("past the right and the bottom") << QRect(800, 450, 300, 200);
    QTest::newRow("left of and above the screen") << QRect(-100, -50, 300, 200);
    QTest::newRow("off the screen") << QRect(3000, 2000, 300, 200);
}

// The dialog opens wholly on the screen's available area, as large as the kept geometry or the
// area allows; a geometry that fits comes back as it was.
void tst_GeometryHelper::keptGeometryComesBackWhollyOnTheScreen()
{
    QFETCH(QRect, kept);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(available, QRect(0, 0, 960, 540));
    {
        QDialog first;
        GuiLib::GeometryHelper::install(&first, kKey);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.setGeometry(kept);
        QTRY_COMPARE(first.geometry(), kept);
        first.hide();
    }
    QDialog second;
    GuiLib::GeometryHelper::install(&second, kKey);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    // The frame, title bar included, as WindowPlacement counts it.
    const QRect frame = WindowPlacement::frameOf(&second);
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                                       .arg(frame.width()).arg(frame.height())));
    const QSize frameExtra = frame.size() - second.size();
    if (available.contains(QRect(kept.topLeft() - (second.geometry().topLeft() - frame.topLeft()),
                                 kept.size() + frameExtra)))
        QCOMPARE(second.geometry(), kept);
    else
        QCOMPARE(second.size(), kept.size().boundedTo(available.size() - frameExtra));
}

void tst_GeometryHelper::keptPlaceAndSizeComeBackWhollyOnTheScreen_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("placed"); // the frame, title bar included (WindowPlacement::frameOf)
    QWidget probe;
    const QSize framed = QSize(800, 500).grownBy(WindowPlacement::frameMarginsOf(&probe));
    QTest::newRow("fits") << QPoint(100, 10) << QSize(800, 500) << QRect(QPoint(100, 10), framed);
    // The main window kept at scale 1 on a screen of 1920 x 1080.
    QTest::newRow("kept at scale 1") << QPoint(400, 200) << QSize(1200, 800) << QRect(0, 0, 960, 540);
    QTest::newRow("past the right and the bottom")
        << QPoint(300, 100) << QSize(800, 500) << QRect(QPoint(960 - framed.width(), 540 - framed.height()), framed);
}

// A place and a size kept apart (the main window's, the editor dialogs'), put back before the window
// first shows.
void tst_GeometryHelper::keptPlaceAndSizeComeBackWhollyOnTheScreen()
{
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(QRect, placed);
    QWidget window;
    GuiLib::GeometryHelper::restore(&window, position, size);
    QCOMPARE(WindowPlacement::frameOf(&window), placed);
}

QTEST_MAIN(tst_GeometryHelper)
#include "tst_GeometryHelper.moc"
