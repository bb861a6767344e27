// The factory's products: none can be made before the library starts; afterwards the factory makes
// the e-mail, HTTP and network configuration objects.
#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Http/GNIPWorksHTTPImp.h"
#include "NetworkLib/Library/GNFactory.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/Mail/GNIPWorksSendEmailImp.h"
#include "NetworkLib/Platform/PNWin32NetworkConfigImp.h"
#include "NetworkLib/TestSupport/ConnectionChecks.h"

#include <QTest>

#include <functional>
#include <memory>

using Make = std::function<void()>;
// Lets a data row carry a callable, so each row can hold the construction it tries.
Q_DECLARE_METATYPE(Make)

class tst_NetworkProducts : public QObject
{
    Q_OBJECT

private slots:
    // Each product is constructed inside a function because the constructor itself throws, and
    // that must happen in the test, not while the rows are built. The library must not be running
    // here, which is why it is started only in the next test, and stopped there again.
    void nothingBeforeTheLibraryStarts_data()
    {
        QTest::addColumn<Make>("make");
        QTest::newRow("FTP") << Make([] { GNIPWorksFTPConnectionImp connection; });
        QTest::newRow("e-mail") << Make([] { GNIPWorksSendEmailImp mail; });
        QTest::newRow("HTTP") << Make([] { GNIPWorksHTTPImp http; });
    }
    void nothingBeforeTheLibraryStarts()
    {
        QFETCH(Make, make);
        // Compares the id of the exception; tst_NetworkMessages checks the text under the same
        // number.
        QCOMPARE(NetworkTest::thrown(make), 10111147u);
    }

    void theFactoryMakesEachProduct()
    {
        QVERIFY(initNetworkLibrary(0));
        GNFactory* factory = GNFactory::instance();
        QVERIFY(factory);
        // The factory hands over ownership, and the caller deletes the product. The casts below
        // check which class stands behind each interface.
        const std::unique_ptr<GNSendEmailImp> mail(factory->createSendEmail());
        QVERIFY(dynamic_cast<GNIPWorksSendEmailImp*>(mail.get()));
        const std::unique_ptr<GNHTTPImp> http(factory->createHttp());
        QVERIFY(dynamic_cast<GNIPWorksHTTPImp*>(http.get()));
        QCOMPARE(http->timeout(), 60);
        const std::unique_ptr<GNNetworkConfigurationImp> config(factory->createNetworkConfig());
        QVERIFY(dynamic_cast<PNWin32NetworkConfigImp*>(config.get()));
        // The three products are still alive here and are destroyed when the function ends, so
        // their destructors have to work after the library has stopped.
        shutdownNetworkLibrary();
    }
};

QTEST_GUILESS_MAIN(tst_NetworkProducts)
#include "tst_NetworkProducts.moc"
