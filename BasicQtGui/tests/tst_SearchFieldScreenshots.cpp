// The search field as X draws it, with text and its settings menu open, for people to look at.
#include "BasicQtGui/Search/SearchWidgetBase.h"
#include "BasicQtGui/Search/SearchWidgetMenu.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

class tst_SearchFieldScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fieldWithTextAndMenuOpen();
    void packInstallerFieldWithPlaceholder();
};

void tst_SearchFieldScreenshots::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
}

void tst_SearchFieldScreenshots::fieldWithTextAndMenuOpen()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Search field"));
    window.setStyleSheet(QStringLiteral("QWidget#window { background: #E8E8E8; }"));
    window.setObjectName(QStringLiteral("window"));
    auto* layout = new QVBoxLayout(&window);
    auto* field = new SearchWidgetBase(&window, 190);
    layout->addWidget(field);
    layout->addStretch();
    window.resize(260, 150);

    int id = 0;
    for (const char* setting : { "Job names", "Submit points", "Metadata values" }) {
        QAction* action = field->menu()->addAction(QString::fromLatin1(setting));
        action->setCheckable(true);
        action->setChecked(id != 1);
        action->setData(id++);
    }
    field->setText(QStringLiteral("invoice \"big order\""));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Where the magnifier opens it; popup() rather than the magnifier's modal run.
    field->menu()->popup(field->mapToGlobal(field->rect().bottomLeft() + QPoint(23 / 2, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(field->menu()));
    GUITEST_SCREENSHOT(&window, QStringLiteral("search-field-menu-open"));
    field->menu()->hide();
}

void tst_SearchFieldScreenshots::packInstallerFieldWithPlaceholder()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Pack search"));
    auto* layout = new QVBoxLayout(&window);
    auto* field = new SearchWidgetBase(&window, 180, SearchFieldVariant::PackInstaller);
    field->setInactiveText(QStringLiteral("Search"));
    layout->addWidget(field);
    window.resize(220, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    GUITEST_SCREENSHOT(&window, QStringLiteral("pack-search-field-placeholder"));
}

QTEST_MAIN(tst_SearchFieldScreenshots)
#include "tst_SearchFieldScreenshots.moc"
