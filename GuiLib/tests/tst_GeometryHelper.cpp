// Window geometry kept in the sandbox's user settings across shows, hides and new windows.
#include "GuiLib/Widgets/GeometryHelper.h"

#include <QCoreApplication>
#include <QDialog>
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

private slots:
    void initTestCase();
    void init() { QSettings().clear(); }

    void firstShowKeepsTheWindowsOwnGeometry();
    void hidingStoresAndTheNextShowRestores();
    void movedWindowReappearsThereInANewWindow();
    void installedHelperLivesWithTheDialog();
    void otherObjectsAreLeftAlone();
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

QTEST_MAIN(tst_GeometryHelper)
#include "tst_GeometryHelper.moc"
