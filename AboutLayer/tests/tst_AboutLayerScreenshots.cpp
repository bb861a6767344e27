// The splash, the About dialog's two tabs and the Copyrights dialog as X draws them, for the
// built-in identity and for a partner's customization, for people to look at.
#include "AboutLayer/TestSupport/BrandingTestSupport.h"

#include "AboutLayer/AboutLayer.h"
#include "AboutLayer/AboutTool.h"
#include "AboutLayer/Dialogs/GabAboutDialog.h"
#include "AboutLayer/Dialogs/GabCopyrightsDialog.h"
#include "AboutLayer/GTCTorvexAbout.h"
#include "AboutLayer/GTCTorvexBranding.h"
#include "AboutLayer/Support/GyrSupportInfo.h"
#include "Foundation/QtBridge/GflSupportInfo.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QApplication>
#include <QSplashScreen>
#include <QTest>
#include <QTextEdit>

using BrandingTest::ApplicationFolder;
using BrandingTest::ClientIdentity;

// Each test starts an identity and then hands over to shootWindows(), which takes the same four
// pictures under another name prefix.
class tst_AboutLayerScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void builtInIdentity();
    void partnerIdentity();

private:
    // Shoots the four windows of the identity started now, names prefixed with `identity`.
    void shootWindows(const QString& identity);
};

void tst_AboutLayerScreenshots::initTestCase()
{
    // A failure here makes Qt Test skip the tests, so no pictures are taken on another platform.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Fixes the font so that text looks alike from one run to the next.
    GuiTest::useFixedFont();
}

void tst_AboutLayerScreenshots::shootWindows(const QString& identity)
{
    QVERIFY(GTCTorvexBranding::instance()->isValid());
    gflSetSupportInfo(new GflSupportInfo);
    // Must come before the tool is made, because the tool is handed the installed support info.
    GTCTorvexAbout::installSupportInfo(new GyrSupportInfo);
    AboutLayer::AboutTool tool(GTCTorvexBranding::instance(), GTCTorvexAbout::supportInfo());
    AboutLayer::setClientInterface(&tool);

    AboutLayer::showSplash(nullptr);
    QSplashScreen* splash = nullptr;
    // Keeps the first splash screen found among the top-level widgets and passes over the rest.
    for (QWidget* widget : QApplication::topLevelWidgets())
        splash = splash ? splash : qobject_cast<QSplashScreen*>(widget);
    QVERIFY(splash);
    GUITEST_SCREENSHOT(splash, identity + "-splash");
    AboutLayer::finishSplash();

    {
        // The inner block destroys the dialog while the tool it reads from is still set up.
        AboutLayer::GabAboutDialog dialog(&tool, nullptr);
        dialog.selectStartTab(0);
        GUITEST_SCREENSHOT(&dialog, identity + "-about-tab");
        dialog.selectStartTab(2);
        auto* text = dialog.findChild<QTextEdit*>("supportText");
        // Waits up to 30 seconds for the real text to replace the "Generating" placeholder, which
        // would otherwise be in the picture.
        QTRY_VERIFY_WITH_TIMEOUT(!text->toPlainText().startsWith("Generating"), 30000);
        GUITEST_SCREENSHOT(&dialog, identity + "-support-info-tab");
    }

    // Made directly from the tool's texts, so no modal dialog has to be driven.
    AboutLayer::GabCopyrightsDialog copyrights(QString::fromStdString(tool.aboutCopyrightTextShort()),
                                               QString::fromStdString(tool.aboutCopyrightTextLong()), nullptr);
    GUITEST_SCREENSHOT(&copyrights, identity + "-copyrights");

    // The tool is a local object, so the layer must drop its pointer before this function returns.
    AboutLayer::setClientInterface(nullptr);
    gflSetSupportInfo(nullptr);
}

void tst_AboutLayerScreenshots::builtInIdentity()
{
    // The folder stays empty, so no customization is found and the built-in identity shows.
    // Declared first, it also outlives the identity.
    ApplicationFolder folder;
    ClientIdentity identity;
    shootWindows("built-in");
}

void tst_AboutLayerScreenshots::partnerIdentity()
{
    ApplicationFolder folder;
    // The files have to be there before the identity starts and the branding reads them.
    BrandingTest::writePartnerCustomization(folder);
    ClientIdentity identity;
    // Stops before any picture is taken if the partner's customization was not picked up, as the
    // shots would then show the wrong product.
    QCOMPARE(GTCTorvexBranding::instance()->productName(), QStringLiteral("PressPilot"));
    shootWindows("partner");
}

QTEST_MAIN(tst_AboutLayerScreenshots)
#include "tst_AboutLayerScreenshots.moc"
