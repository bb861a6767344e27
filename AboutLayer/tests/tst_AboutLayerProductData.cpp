// What the branding and the release-type text take from the registered product data.
#include "AboutLayer/GTCTorvexBranding.h"
#include "AboutLayer/ReleaseTypeText.h"

#include "Foundation/QtBridge/GflFlavorData.h"
#include "Foundation/tests/LocalizationTestSupport.h"

#include <QTest>

#include <memory>

// The branding is a single shared object and the release type text is kept for the whole process,
// so tests here can affect later ones. Qt Test runs them in the order they are declared.
class tst_AboutLayerProductData : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanup()
    {
        // Drops the product data before the string tables that were started ahead of it.
        gflSetFlavorData(nullptr);
        m_started.reset();
    }

    void buildStampWithoutProductDataIsZero()
    {
        // No product data is registered at this point, so the stamp must fall back to zero.
        QCOMPARE(GTCTorvexBranding::instance()->buildStamp(), quint64(0));
        QCOMPARE(GTCTorvexBranding::instance(), GTCTorvexBranding::instance());
    }

    void buildStampIsTheUnsignedBuildNumber_data()
    {
        QTest::addColumn<int>("buildNumber");
        QTest::addColumn<quint64>("stamp");
        QTest::newRow("client") << 280346 << quint64(280346);
        // As an int this is -268435455. Widened with its sign it would become 0xFFFFFFFFF0000001,
        // so the stamp has to pass through an unsigned 32-bit value first.
        QTest::newRow("above 31 bits") << int(0xF0000001u) << quint64(0xF0000001u);
    }
    void buildStampIsTheUnsignedBuildNumber()
    {
        QFETCH(int, buildNumber);
        QFETCH(quint64, stamp);
        register_(buildNumber, 4);
        QCOMPARE(GTCTorvexBranding::instance()->buildStamp(), stamp);
    }

    // The branding is the build identity the engine reports, installed when it is made.
    void brandingInstallsItselfAsTheBuildIdentity()
    {
        // Type 2, the same as in releaseTypeTextIsReadOnce: the call below already fixes the text
        // for the process, and another type here would make that later test fail.
        register_(280346, 2);
        GTCTorvexBranding* branding = GTCTorvexBranding::instance();
        QCOMPARE(gflBuildIdentity(), static_cast<GflBuildIdentity*>(branding));
        QCOMPARE(gflBuildIdentity()->buildStamp(), quint64(280346));
        QCOMPARE(gflBuildIdentity()->releaseTypeText(), releaseTypeText());
    }

    // The text is read once: the first call decides for the life of the process.
    void releaseTypeTextIsReadOnce()
    {
        register_(1, 2);
        QCOMPARE(releaseTypeText(), QStringLiteral("Beta"));
        // The new type must have no effect, since the text was settled by an earlier call.
        register_(1, 4);
        QCOMPARE(releaseTypeText(), QStringLiteral("Beta"));
    }

private:
    // The trailing underscore is needed because the plain word is reserved in C++.
    static void register_(int buildNumber, int buildType)
    {
        gflSetFlavorData(new GflFlavorData(GBuffer("Korvane TorvexClient"), GBuffer("TorvexClient"),
                                           GBuffer("TorvexClient"), GBuffer(""), GBuffer("CL"), 10, 200, buildType,
                                           0, buildNumber, 1, GString("")));
    }

    std::unique_ptr<StringTablesStarted> m_started;
};

QTEST_GUILESS_MAIN(tst_AboutLayerProductData)
#include "tst_AboutLayerProductData.moc"
