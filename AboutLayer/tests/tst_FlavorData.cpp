// The product texts of the built-in flavour (string ids 251 to 260, the product data) and of a
// customization file, each custom text falling back to the built-in one when the file has none.
#include "AboutLayer/Branding/AboutStrings.h"
#include "AboutLayer/Branding/GacCustomFlavorData.h"
#include "AboutLayer/Branding/GyrAboutFlavorData.h"
#include "Foundation/Framework/GBasicFrameworkLayer.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/QtBridge/GflFlavorData.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTest>

namespace {

using Text = std::string (AboutLayer::FlavorData::*)() const;

// The pointers name virtual members of the base class, so a call through one is dispatched to the
// built-in or the custom flavour, whichever object is asked.
Text operationNamed(const QString& name)
{
    using F = AboutLayer::FlavorData;
    static const QMap<QString, Text> operations = {
        {"productNameAndVersion", &F::productNameAndVersion},
        {"productFullName", &F::productFullName},
        {"aboutLinkText", &F::aboutLinkText},
        {"aboutCopyrightTextShort", &F::aboutCopyrightTextShort},
        {"aboutCopyrightTextLong", &F::aboutCopyrightTextLong},
        {"aboutAddressTextLeft", &F::aboutAddressTextLeft},
        {"aboutAddressTextRight", &F::aboutAddressTextRight},
        {"aboutPhoneNumbersLabelText", &F::aboutPhoneNumbersLabelText},
        {"aboutPhoneNumbersTextLeft", &F::aboutPhoneNumbersTextLeft},
        {"aboutPhoneNumbersTextRight", &F::aboutPhoneNumbersTextRight},
        {"aboutPictureFile", &F::aboutPictureFile},
        {"splashFile", &F::splashFile},
        {"buildDate", &F::buildDate},
        {"aboutDocumentsPath", &F::aboutDocumentsPath},
    };
    // An unknown name gives a null member pointer, which ask() must not call through. An operation
    // used in the table has to be listed above.
    return operations.value(name);
}

QString ask(const AboutLayer::FlavorData& flavor, const QString& operation)
{
    // The parentheses around the member access are required, because a function call binds tighter
    // than the .* operator.
    return QString::fromStdString((flavor.*operationNamed(operation))());
}

// The flavour is told its pictures from outside. The "about picture" and "splash" rows expect
// these same two paths, so they must be changed together.
std::unique_ptr<GyrAboutFlavorData> builtInFlavor()
{
    auto flavor = std::make_unique<GyrAboutFlavorData>();
    flavor->setAboutPicturePath(":/PxClient/Images/img_About_TorvexClient.png");
    flavor->setSplashPicturePath(":/PxClient/Images/SarvoltSplash.png");
    return flavor;
}

GacCustomFlavorData customFlavor(const QString& children)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<Customization>%1</Customization>").arg(children), true);
    // release() gives up ownership here: the custom flavour receives the raw pointer as the source
    // of its fallback answers, and this function no longer deletes the built-in one.
    return GacCustomFlavorData(document, builtInFlavor().release());
}

void registerClientProductData()
{
    // Major 10 and minor 200 are what the version line shows as "10, update 2"; build number
    // 280346 is expected again in the build tests below.
    gflSetFlavorData(new GflFlavorData(GBuffer("Korvane TorvexClient"), GBuffer("TorvexClient"),
                                       GBuffer("TorvexClient"), GBuffer(""), GBuffer("CL"), 10, 200, 4, 0, 280346, 1,
                                       GString("")));
}

} // namespace

class tst_FlavorData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void answers_data();
    void answers();
    void buildDateAndNumberAreAlwaysTheProductData();
    void nothingRegisteredGivesEmptyNames();
    void aboutStringsAreCounted();
    void builtInNoticesNameEveryLinkedLibrary();
};

// The product data and the strings are registered once for the whole run. A case that removes
// either must put it back for the cases after it.
void tst_FlavorData::initTestCase()
{
    QVERIFY(GBasicFrameworkLayer::Initialize());
    registerClientProductData();
    registerAboutStrings();
}

// Undoes initTestCase() in reverse, so the framework is still running while the strings and the
// product data are let go.
void tst_FlavorData::cleanupTestCase()
{
    releaseAboutStrings();
    gflSetFlavorData(nullptr);
    GBasicFrameworkLayer::Terminate();
}

void tst_FlavorData::answers_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("element");     // the customization element that sets it; empty: none can
    QTest::addColumn<QString>("builtIn");     // the built-in answer
    QTest::addColumn<QString>("custom");      // the answer with the element set to "Partner text"

    const QString partner = QStringLiteral("Partner text");
    // Built from the running program's own folder and turned to native separators, so that the row
    // holds on each platform.
    const QString resources = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/Resources");
    QTest::newRow("link text") << "aboutLinkText" << "AboutLinkText"
                               << "<a href=\"https://www.korvane.example/\">www.korvane.example</a>"
                                  "<a href=\"mailto:support@korvane.example\"><p>support@korvane.example</a>"
                               << partner;
    QTest::newRow("short copyright (260)") << "aboutCopyrightTextShort" << "AboutCopyrightTextShort"
                                           << QString::fromUtf8("Copyright \u00a9 2011 Korvane Software. All rights reserved.")
                                           << partner;
    // The expected text is taken from the same source and not repeated here; what the notices
    // contain is checked by builtInNoticesNameEveryLinkedLibrary().
    QTest::newRow("long copyright") << "aboutCopyrightTextLong" << "AboutCopyrightTextLong"
                                    << QString::fromStdString(AboutStrings::copyrightNotices()) << partner;
    QTest::newRow("left address (255)") << "aboutAddressTextLeft" << "AboutAddressTextLeft"
                                        << "Korvane Software\nHarbour Lane 12\n1000 Example City" << partner;
    QTest::newRow("right address (258)") << "aboutAddressTextRight" << "AboutAddressTextRight"
                                         << "Korvane Software Americas\n100 Example Avenue, Suite 200\nSpringfield, EX 00000"
                                         << partner;
    QTest::newRow("phone labels (256)") << "aboutPhoneNumbersLabelText" << "AboutPhoneNumbersLabelText" << "T:\nF:"
                                        << partner;
    QTest::newRow("left phones (257)") << "aboutPhoneNumbersTextLeft" << "AboutPhoneNumbersTextLeft"
                                       << "+1 555 0100\n+1 555 0101" << partner;
    QTest::newRow("right phones (259)") << "aboutPhoneNumbersTextRight" << "AboutPhoneNumbersTextRight"
                                        << "+1 555 0102\n+1 555 0103" << partner;
    // From here on the element is empty, so the custom flavour is asked with an empty root
    // element. Both expected columns must therefore be equal: the custom flavour has to pass the
    // question on to the built-in one.
    QTest::newRow("version line") << "productNameAndVersion" << "" << "Korvane TorvexClient 10, update 2"
                                  << "Korvane TorvexClient 10, update 2";
    QTest::newRow("full name") << "productFullName" << "" << "Korvane TorvexClient" << "Korvane TorvexClient";
    QTest::newRow("about picture") << "aboutPictureFile" << "" << ":/PxClient/Images/img_About_TorvexClient.png"
                                   << ":/PxClient/Images/img_About_TorvexClient.png";
    QTest::newRow("splash") << "splashFile" << "" << ":/PxClient/Images/SarvoltSplash.png"
                            << ":/PxClient/Images/SarvoltSplash.png";
    QTest::newRow("documents: the Resources folder") << "aboutDocumentsPath" << "" << resources << resources;
}

// Each row is asked up to three times: of the built-in flavour, of a custom one whose element is
// empty, and of a custom one whose element holds the partner text.
void tst_FlavorData::answers()
{
    QFETCH(QString, operation);
    QFETCH(QString, element);
    QFETCH(QString, builtIn);
    QFETCH(QString, custom);

    QCOMPARE(ask(*builtInFlavor(), operation), builtIn);
    // An element that is there but empty counts as absent.
    if (!element.isEmpty())
        QCOMPARE(ask(customFlavor(QStringLiteral("<%1/>").arg(element)), operation), builtIn);
    // Both %1 marks are filled by the single arg() call, so AboutLinkText gives an opening and a
    // closing tag of that name around the partner text.
    const QString withElement = element.isEmpty() ? QString()
                                                  : QStringLiteral("<%1>Partner text</%1>").arg(element);
    QCOMPARE(ask(customFlavor(withElement), operation), custom);
}

void tst_FlavorData::buildDateAndNumberAreAlwaysTheProductData()
{
    // The file sets a product name to show that even a customized identity keeps the build values
    // of the registered product data.
    const GacCustomFlavorData custom = customFlavor("<ProductIdentity><ProductName>P</ProductName></ProductIdentity>");
    QCOMPARE(builtInFlavor()->buildNumber(), 280346u);
    QCOMPARE(custom.buildNumber(), 280346u);
    QCOMPARE(custom.buildStamp(), quint64(280346));
    GString date;
    gflFlavorData()->getBuildDate(date);
    // Without this check two empty dates would compare equal below and prove nothing.
    QVERIFY(!date.isEmpty());
    QCOMPARE(custom.buildDate(), date.toStdString(GUTF8Encoding::instance()));
    QCOMPARE(builtInFlavor()->buildDate(), date.toStdString(GUTF8Encoding::instance()));
}

void tst_FlavorData::nothingRegisteredGivesEmptyNames()
{
    // With no product data the flavour must answer with zero and empty texts and not reach through
    // the null pointer.
    gflSetFlavorData(nullptr);
    const auto flavor = builtInFlavor();
    QCOMPARE(flavor->buildNumber(), 0u);
    QCOMPARE(flavor->productFullName(), std::string());
    QCOMPARE(flavor->buildDate(), std::string());
    // Puts back what initTestCase() registered, because the other cases read the shared product
    // data.
    registerClientProductData();
}

// The strings stay until the last release; the first registration took a framework count of its own.
void tst_FlavorData::aboutStringsAreCounted()
{
    // The strings are already registered by initTestCase(), so this is the second registration. It
    // raises only the strings' own count, and the framework count must stay as it is through both
    // calls.
    const int frameworkCount = GBasicFrameworkLayer::startCount();
    registerAboutStrings();
    QCOMPARE(GBasicFrameworkLayer::startCount(), frameworkCount);
    releaseAboutStrings();
    QCOMPARE(GBasicFrameworkLayer::startCount(), frameworkCount);
    // One registration is left after the release above, so the texts must still be readable.
    QCOMPARE(AboutStrings::text(AboutStrings::PhoneLabels), std::string("T:\nF:"));
}

// The Copyrights dialog's text holds, for every library of the notices the install and the test
// library_notices check against the programs, its name, its programs and its copyright and licence.
void tst_FlavorData::builtInNoticesNameEveryLinkedLibrary()
{
    const QString text = QString::fromStdString(GyrAboutFlavorData().aboutCopyrightTextLong());
    QFile notices(QStringLiteral(":/Notices/libraries.txt"));
    QVERIFY(notices.open(QIODevice::ReadOnly | QIODevice::Text));
    int libraries = 0;
    for (const QString& line : QString::fromUtf8(notices.readAll()).split(QLatin1Char('\n'))) {
        // Skips comment lines and blank ones, among them the empty piece that split() leaves after
        // a final line end.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QStringLiteral(" | "));
        QCOMPARE(fields.size(), 4);
        // The programs are separated by blanks in the list and by commas in the dialog:
        // "TorvexClient Kitwrangler" becomes "(TorvexClient, Kitwrangler)". The three values go in
        // with one arg() call, so a percent sign with a digit inside a notice is not taken for a
        // place mark.
        const QString paragraph = QStringLiteral("\n\n%1 (%2). %3\n")
                                      .arg(fields.at(0), fields.at(1).split(QLatin1Char(' ')).join(QStringLiteral(", ")), fields.at(3));
        QVERIFY2(text.contains(paragraph), qPrintable(paragraph));
        ++libraries;
    }
    // Keeps the loop from passing without having compared anything, as it would with an empty
    // list.
    QVERIFY(libraries >= 9);
    // These names are written out here, so a library dropped from both the list and the dialog is
    // still noticed.
    for (const char* library : {"Qt 6 (TorvexClient, Kitwrangler)", "libcurl (TorvexClient)", "libssh2 (TorvexClient)",
                                "libxml2 (TorvexClient)", "QtKeychain (TorvexClient)", "zlib (TorvexClient, Kitwrangler)"})
        QVERIFY2(text.contains(QLatin1String(library)), library);
}

// The application object this creates is needed for applicationDirPath() in the table.
QTEST_GUILESS_MAIN(tst_FlavorData)
#include "tst_FlavorData.moc"
