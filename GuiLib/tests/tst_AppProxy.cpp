// Registration of the host's application proxy, and the base bodies of the interface.
#include "GuiLib/Host/IAppProxy.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QTest>

#include <memory>

using GuiLib::IAppProxy;
using GuiTest::FakeAppProxy;
using GuiTest::CountedEditorManager;
using TorvexSupportUI::IEditorManager;

// Checks that constructing and destroying application proxies keeps two static slots in step, the
// one behind IAppProxy::instance() and the one behind IEditorManager::instance(). The first proxy
// constructed takes both slots, a later one takes neither, and the end of the registered one
// empties them. Because the slots outlive a test, cleanup() clears them before the next test
// starts.
class tst_AppProxy : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void firstProxyIsRegisteredAndEditsProperties();
    void laterProxyChangesNothing();
    void destroyedProxyIsNoLongerRegistered();
    void installingAnotherEditorManagerDeletesTheProxy();
    void baseBodies();
};

void tst_AppProxy::cleanup()
{
    // Qt Test calls this after each test function. Proxies left on the heap by the tests are not
    // deleted there; replacing the installed manager ends them.
    IEditorManager::setInstance(nullptr);
    QVERIFY(!IAppProxy::instance());
}

void tst_AppProxy::firstProxyIsRegisteredAndEditsProperties()
{
    QVERIFY(!IAppProxy::instance());
    auto managerGone = std::make_shared<int>(0);
    IEditorManager::setInstance(new CountedEditorManager(managerGone));

    auto* proxy = new FakeAppProxy;
    QCOMPARE(IAppProxy::instance(), proxy);
    QCOMPARE(IEditorManager::instance(), proxy);
    QCOMPARE(*managerGone, 1); // the manager installed before is replaced
}

void tst_AppProxy::laterProxyChangesNothing()
{
    auto* first = new FakeAppProxy;
    {
        // Lives on the stack so that its destructor runs while the first proxy is still
        // registered.
        FakeAppProxy later;
        QCOMPARE(IAppProxy::instance(), first);
        QCOMPARE(IEditorManager::instance(), first);
    }
    // The later one's end left the registered proxy alone.
    QCOMPARE(IAppProxy::instance(), first);
    QCOMPARE(IEditorManager::instance(), first);
}

void tst_AppProxy::destroyedProxyIsNoLongerRegistered()
{
    {
        FakeAppProxy proxy;
        QCOMPARE(IAppProxy::instance(), &proxy);
    }
    QVERIFY(!IAppProxy::instance());
#ifdef QT_NO_DEBUG
    QVERIFY(!IEditorManager::instance()); // asserted in debug builds
#endif
    // A new proxy registers in the emptied slots (installing it deletes nothing that is gone).
    auto* next = new FakeAppProxy;
    QCOMPARE(IAppProxy::instance(), next);
    QCOMPARE(IEditorManager::instance(), next);
}

void tst_AppProxy::installingAnotherEditorManagerDeletesTheProxy()
{
    new FakeAppProxy;
    auto managerGone = std::make_shared<int>(0);
    auto* manager = new CountedEditorManager(managerGone);
    IEditorManager::setInstance(manager);
    QVERIFY(!IAppProxy::instance());
    QCOMPARE(IEditorManager::instance(), manager);
    // The counter belongs to the new manager, so 0 means that only the proxy was deleted.
    QCOMPARE(*managerGone, 0);
}

void tst_AppProxy::baseBodies()
{
    auto proxy = std::make_unique<FakeAppProxy>();
    // The qualified call bypasses the overrides of the fake, so the base body runs and the fake
    // records nothing.
    QVERIFY(!proxy->IAppProxy::isClientApplication());
    proxy->IAppProxy::preferenceChanged(QStringLiteral("ExternalData/DatabaseConnections"), QStringLiteral("x"),
                                        QStringLiteral("dbconnections"));
    QVERIFY(proxy->calls().isEmpty());
    QVERIFY(proxy->settings().isEmpty());
}

QTEST_MAIN(tst_AppProxy)
#include "tst_AppProxy.moc"
