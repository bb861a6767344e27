/*
 * Runs the client from library start-up to the end of the event loop, in two layers. runClient()
 * brings up what must outlive the application object and leaves the release to scope guards;
 * runApplication() then builds that object, checks the branding, tries to hand over to a running
 * client and otherwise creates the root object. The split matters: the application and the root
 * object are destroyed when runApplication() returns, before the guards run. An early end returns
 * 0.
 */
#include "Client/Startup/RunClient.h"

#include "AboutLayer/AboutLayer.h"
#include "AboutLayer/AboutTool.h"
#include "AboutLayer/GTCTorvexAbout.h"
#include "AboutLayer/GTCTorvexBranding.h"
#include "AboutLayer/ReleaseTypeText.h"
#include "AboutLayer/Support/GyrSupportInfo.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/Startup/Application.h"
#include "Client/Startup/InterfaceLanguage.h"
#include "Client/Startup/StartupObserver.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "Foundation/Core/GScopeGuards.h"
#include "Foundation/Framework/GBasicFrameworkLayer.h"
#include "Foundation/QtBridge/GflFlavorData.h"
#include "Foundation/QtBridge/GflSupportInfo.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "Mantlelib/Startup/CompatibilityManager.h"
#include "NetworkViewLayer/Sources/NetworkViewDialogs.h"
#include "Mantlelib/Startup/SimpleInstancesFactory.h"

#include <QIcon>
#include <QMessageBox>
#include <QSettings>

#include <memory>

namespace Client09 {

namespace {

const QString kApplicationId = QStringLiteral("TorvexClient");
const QString kCheckMessage = QStringLiteral("TORVEXclient_check");
const QString kActivateMessage = QStringLiteral("act");
const QString kControlMessage = QStringLiteral("ctrl");
// The bound on one sendMessage() call, so three unanswered tries can take about 15000 ms.
constexpr int kMessageTimeoutMs = 5000;

void startProductIdentity()
{
    GTCTorvexAbout::initializeFlavor(QStringLiteral("Korvane TorvexClient"), QStringLiteral("TorvexClient"),
                                     QStringLiteral("TorvexClient"), QString(), QStringLiteral("CL"),
                                     QStringLiteral("ClientCustomization.xml"),
                                     QStringLiteral(":/PxClient/Images/img_About_TorvexClient.png"),
                                     QStringLiteral(":/PxClient/Images/SarvoltSplash.png"), 10, 2, 280346, 4, 0,
                                     QStringLiteral("Korvane"), QStringLiteral("https://www.korvane.example/"));
}

// Shown before any translator exists, so in English; the texts are the main window's.
QString windowText(const char* text)
{
    return QCoreApplication::translate("Client09::ClientWindow", text);
}

void showStartFailure(const QString& message)
{
    QMessageBox::critical(nullptr, windowText(QT_TRANSLATE_NOOP("Client09::ClientWindow", "Initialization Error")),
                          message, QMessageBox::Ok);
}

void checkCompatibility(const GTCTorvexBranding& branding)
{
    const GflFlavorData* product = gflFlavorData();
    QVCore::CompatibilityManager* compatibility = QVCore::CompatibilityManager::instance();
    compatibility->init(kApplicationId, product->getMajorVersion(), product->getMinorVersion(), releaseTypeText(),
                        product->getPreReleaseNumber(), branding.defaultCompanyName());
    // Customized branding leaves out only this step; init() above has run for it too.
    if (!branding.isCustomized())
        compatibility->ensureClientCompatibility();
}

void applyWindowIcon(Application& application, const GTCTorvexBranding& branding)
{
    const QIcon icon(branding.windowIconPath());
    // A null icon is not set, so the application keeps the icon it has.
    if (!icon.isNull())
        application.setWindowIcon(icon);
}

bool startsInTrayOnly(const QStringList& arguments)
{
    // The first entry is the program itself, so "TorvexClient /M" gives size 2 and matches, while
    // "TorvexClient file -m" does not, as only the second entry is looked at.
    return arguments.size() > 1
        && (arguments[1].compare(QLatin1String("/m"), Qt::CaseInsensitive) == 0
            || arguments[1].compare(QLatin1String("-m"), Qt::CaseInsensitive) == 0);
}

void notifyApplicationBuilt(Application& application)
{
    if (StartupObserver* observer = StartupObserver::installed())
        observer->applicationBuilt(application);
}

void notifyEventLoopStarting(ClientCore& core)
{
    if (StartupObserver* observer = StartupObserver::installed())
        observer->eventLoopStarting(core);
}

// Runs the client once the product identity and the About tool are up; the caller takes them down.
int runApplication(int& argc, char** argv)
{
    // Declared first so that it is destroyed last, after the root object and its window.
    Application application(argc, argv, kApplicationId);
    // Runs before the branding check and the hand-over, so an observer also sees starts that end
    // early.
    notifyApplicationBuilt(application);

    const GTCTorvexBranding* branding = GTCTorvexBranding::instance();
    if (!branding->isValid()) {
        showStartFailure(windowText(QT_TRANSLATE_NOOP("Client09::ClientWindow",
                                                      "Client cannot start because of the OEM branding error!\n\n%1"))
                             .arg(branding->customizationError()));
        return 0;
    }
    // QSettings objects made without arguments, here and in setUpInterfaceLanguage(), find their
    // store by these two names, so the names are set before those objects are made.
    QCoreApplication::setOrganizationName(branding->companyName());
    QCoreApplication::setApplicationName(branding->internalProductName());
    checkCompatibility(*branding);

    // Another client of this user raises its window and this start ends.
    if (application.sendMessage(kCheckMessage, kMessageTimeoutMs))
        return 0;
    applyWindowIcon(application, *branding);
    const QStringList arguments = QCoreApplication::arguments();
    // Size 1 means a start without arguments. This point is reached when the check message was not
    // acknowledged, for instance because this process took the lock or because the other did not
    // answer in time.
    if (arguments.size() == 1 && application.sendMessage(kActivateMessage, kMessageTimeoutMs))
        return 0;
    if (application.sendMessage(kControlMessage, kMessageTimeoutMs))
        return 0;

    // The first sendMessage() has already settled the role, so the isRunning() inside changes
    // nothing here; a process that got the lock set up its server then.
    application.initialize();
    // The user's bounds on waiting for servers, before any connection is made.
    {
        QSettings settings;
        ClientLib09::ConnectionTimings::readSettings(settings);
    }
    // The only client of this user now: what ended ones left in their temporary folders goes.
    QVCore::BaseFileHandler::GetInstance()->removeLeftoverTempFolders();
    // Comes before the root object, because widgets such as SearchWidget translate their texts
    // once, when they are built.
    setUpInterfaceLanguage(branding->isCustomized());
    AboutLayer::showSplash(nullptr);

    const auto core = std::make_unique<ClientCore>();
    if (!startsInTrayOnly(arguments))
        core->window()->show();
    AboutLayer::finishSplash();
    notifyEventLoopStarting(*core);
    // Closing the last window does not end this loop, as the Application constructor turns that
    // off.
    return QApplication::exec();
}

} // namespace

int runClient(int argc, char** argv)
{
    QVCore::SimpleInstancesFactory::initialize();
    if (!GBasicFrameworkLayer::Initialize()) {
        // The box needs an application object; the client's own comes later.
        QApplication application(argc, argv);
        showStartFailure(windowText(QT_TRANSLATE_NOOP("Client09::ClientWindow", "GBasicFrameworkLayer::Initialize() fail")));
        return 0;
    }
    // Guards run in reverse order of declaration, so this one, the first, stops the framework
    // last.
    const ScopeGuard0 stopFramework(&GBasicFrameworkLayer::Terminate);

    startProductIdentity();
    const ScopeGuard0 releaseIdentity(&releaseFlavor);

    gflSetSupportInfo(new GflSupportInfo);
    const ScopeGuard0 releaseSupportReport([] { gflSetSupportInfo(nullptr); });

    GTCTorvexAbout::installSupportInfo(new GyrSupportInfo);
    AboutLayer::AboutTool aboutTool(GTCTorvexBranding::instance(), GTCTorvexAbout::supportInfo());
    AboutLayer::setClientInterface(&aboutTool);
    // Declared after aboutTool, so the pointer is cleared before the tool it points to is
    // destroyed.
    const ScopeGuard0 forgetAboutTool([] { AboutLayer::setClientInterface(nullptr); });

    // Every library's editor dialogs, before the root object can open a property editor.
    GuiLib::registerPropertyEditorDialogs();
    NetworkViewLayer::registerEditorDialogs();
    return runApplication(argc, argv);
}

} // namespace Client09
