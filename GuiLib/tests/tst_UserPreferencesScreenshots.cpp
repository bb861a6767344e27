// The preferences dialog with the client's definitions as X draws it under the client's style
// sheet, one picture per group, with the restart notice and with a value refused at OK, for people
// to look at.
#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "GuiLib/Preferences/ClientPreferences.h"
#include "GuiLib/Preferences/UserPreferences.h"
#include "GuiLib/Preferences/UserPreferencesItem.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

class tst_UserPreferencesScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachGroup_data();
    void eachGroup();
    void restartNotice();
    void refusedValue();

private:
    BrandingTest::ClientIdentity m_identity;
    GuiTest::FakeAppProxy m_host;
};

void tst_UserPreferencesScreenshots::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
    GuiLib::loadApplicationStyleSheet(qApp);
}

void tst_UserPreferencesScreenshots::eachGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("picture");
    QTest::newRow("user interface") << "User interface" << "user-interface";
    QTest::newRow("Torvex server") << "Torvex server" << "torvex-server";
    QTest::newRow("notifications") << "Notifications" << "notifications";
}

void tst_UserPreferencesScreenshots::eachGroup()
{
    QFETCH(QString, group);
    QFETCH(QString, picture);
    GuiLib::UserPreferences dialog;
    dialog.loadDefinitions(true, GuiLib::createClientPreferencesXml(), false);
    m_host.setValue(QStringLiteral("Workspace/UserPreferences/LastSelectedGroup"), group);
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        GUITEST_SCREENSHOT(modal, picture);
        modal->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    dialog.executeDialog();
    GUITEST_VERIFY_DRIVER(driver);
}

// The notice below the panes after the language was changed.
void tst_UserPreferencesScreenshots::restartNotice()
{
    GuiLib::UserPreferences dialog;
    dialog.loadDefinitions(true, GuiLib::createClientPreferencesXml(), false);
    m_host.setValue(QStringLiteral("Workspace/UserPreferences/LastSelectedGroup"), QStringLiteral("User interface"));
    auto* item = static_cast<GuiLib::UserPreferencesItem*>(
        dialog.findChild<QTreeWidget*>(QStringLiteral("groupList"))->topLevelItem(0));
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        TorvexSupportCommon::IProperty::findProperty(item->collection(), QStringLiteral("UserInterface/Language"))
            ->setValue(QStringLiteral("Deutsch"), false, false);
        GUITEST_SCREENSHOT(modal, "restart-notice");
        modal->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    dialog.executeDialog();
    GUITEST_VERIFY_DRIVER(driver);
}

// 0 minutes typed for the refresh interval: the field red, OK off with the reason beside it, so a
// click on it keeps the dialog open.
void tst_UserPreferencesScreenshots::refusedValue()
{
    GuiLib::UserPreferences dialog;
    dialog.loadDefinitions(true, GuiLib::createClientPreferencesXml(), false);
    m_host.setValue(QStringLiteral("Workspace/UserPreferences/LastSelectedGroup"), QStringLiteral("Torvex server"));
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        auto* explorer = modal->findChild<QTreeView*>(QStringLiteral("propertiesExplorer"));
        const QModelIndex refresh = explorer->model()->index(0, 1, explorer->rootIndex());
        explorer->setCurrentIndex(refresh);
        auto* field = explorer->indexWidget(refresh)->findChild<QLineEdit*>();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("0"));
        modal->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        QVERIFY(modal->isVisible());
        GUITEST_SCREENSHOT(modal, "refused-value");
        modal->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    dialog.executeDialog();
    GUITEST_VERIFY_DRIVER(driver);
}

QTEST_MAIN(tst_UserPreferencesScreenshots)
#include "tst_UserPreferencesScreenshots.moc"
