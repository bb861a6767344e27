// The support text: the foundation report unchanged for the built-in identity; the short block with
// the scrambled report for a customised one; the Windows version decoder; this machine's lines.
#include "AboutLayer/TestSupport/BrandingTestSupport.h"

#include "AboutLayer/AboutTool.h"
#include "AboutLayer/GTCTorvexAbout.h"
#include "AboutLayer/GTCTorvexBranding.h"
#include "AboutLayer/Support/GyrSupportInfo.h"
#include "AboutLayer/Support/PWin32abSystemInfo.h"
#include "AboutLayer/Support/PlatformTexts.h"
#include "AboutLayer/Support/SimpleSupportInfo.h"
#include "AboutLayer/Support/SupportTextScrambling.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/QtBridge/GflConversions.h"
#include "Foundation/QtBridge/GflFlavorData.h"
#include "Foundation/QtBridge/GflSupportInfo.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>

using BrandingTest::ApplicationFolder;
using BrandingTest::ClientIdentity;

namespace {

// The foundation report with a fixed machine block, so two reports of one test are equal.
class FixedMachineReport : public GflSupportInfo
{
public:
    // Replaces the machine block, which could change between two calls. The tests build the report
    // twice, once through the tool and once directly, and compare the results.
    void appendSystemInfo(GString& text) override { text.append(GString("Processor:\tfixed\n")); }
};

// A report that stops where the file layer fails.
class FailingReport : public GflSupportInfo
{
public:
    void appendSystemInfo(GString& text) override
    {
        // Writes a line before failing, so that the test can check that text gathered up to the
        // failure is kept.
        text.append(GString("Processor:\tfixed\n"));
        throw GSimpleException(40010);
    }
};

class FixedFlavor : public AboutLayer::FlavorData
{
public:
    std::string productNameAndVersion() const override { return "Partner Product 3"; }
    std::string productFullName() const override { return "Partner Product"; }
    std::string buildDate() const override { return date; }
    // Above 2147483647, the largest signed 32-bit value. Treated as signed it would print as
    // -294967296, so the number has to stay unsigned on its way into the text.
    quint32 buildNumber() const override { return 4000000000u; }
    std::string aboutLinkText() const override { return {}; }
    std::string aboutCopyrightTextShort() const override { return {}; }
    std::string aboutCopyrightTextLong() const override { return {}; }
    std::string aboutAddressTextLeft() const override { return {}; }
    std::string aboutAddressTextRight() const override { return {}; }
    std::string aboutPhoneNumbersLabelText() const override { return {}; }
    std::string aboutPhoneNumbersTextLeft() const override { return {}; }
    std::string aboutPhoneNumbersTextRight() const override { return {}; }
    std::string aboutPictureFile() const override { return {}; }
    std::string splashFile() const override { return {}; }
    std::string aboutDocumentsPath() const override { return {}; }

    // Starts empty and is changed by a test between two calls on the same support info, which must
    // therefore ask the flavour again each time.
    std::string date;
};

// Asks the registered report directly, without the branding in between. This is the reference for
// what the built-in identity shows and for what a customised one scrambles.
std::string foundationReport()
{
    GString report;
    gflSupportInfo()->getSupportInfo(report, nullptr, false);
    return report.toStdString(GUTF8Encoding::instance());
}

// The two lines that end the short block. They are worked out for the machine the test runs on, so
// no system name is written into the expectations.
QString platformLines()
{
    const PlatformTexts platform = thisMachinePlatformTexts();
    return QStringLiteral("Platform identifier: %1\nOS Version: %2\n")
        .arg(QString::fromStdString(platform.platformIdentifier), QString::fromStdString(platform.osVersion));
}

// What the About tool shows for the identity started in the application folder.
QString shownSupportText()
{
    // Must come before the tool is built, because the tool is given supportInfo() in its
    // constructor on the next line.
    GTCTorvexAbout::installSupportInfo(new GyrSupportInfo);
    AboutLayer::AboutTool tool(GTCTorvexBranding::instance(), GTCTorvexAbout::supportInfo());
    return QString::fromStdString(tool.supportInfo());
}

// Fills a record the way an answered query on an NT system would. The edition number and the R2
// metric are not parameters; rows that need them set them on the result.
WindowsVersionRecord windows(quint32 major, quint32 minor, quint8 productType, quint16 suites, quint16 architecture,
                             const std::string& servicePack = {}, quint32 build = 0)
{
    WindowsVersionRecord record;
    record.answered = true;
    // The decoder accepts 2 as NT. The "not NT" row sets 1 instead and expects the unknown text.
    record.platformId = 2;
    record.majorVersion = major;
    record.minorVersion = minor;
    record.productType = productType;
    record.suiteMask = suites;
    record.processorArchitecture = architecture;
    record.servicePack = servicePack;
    record.buildNumber = build;
    return record;
}

constexpr quint8 kWorkstation = 1;
constexpr quint8 kServer = 3;
constexpr quint16 kIntel = PWin32abSystemInfo::ArchitectureIntel;
constexpr quint16 kAmd64 = PWin32abSystemInfo::ArchitectureAmd64;
constexpr quint16 kIa64 = PWin32abSystemInfo::ArchitectureIa64;

} // namespace

// Lets the record be a column type of the test table. It has to stand outside the unnamed
// namespace, at global scope.
Q_DECLARE_METATYPE(WindowsVersionRecord)

class tst_SupportInfo : public QObject
{
    Q_OBJECT

private slots:
    // Runs ahead of each case, so one that registers another report or none at all does not affect
    // the next.
    void init() { gflSetSupportInfo(new FixedMachineReport); }
    void cleanup() { gflSetSupportInfo(nullptr); }

    void builtInIdentityShowsTheFoundationReport();
    void customisedIdentityScramblesTheReport();
    void customisedWithoutProductNameShowsTheClient();
    void shortBlockLeavesOutAnEmptyBuildDate();
    void aStoppedReportSaysWhy();
    void noRegisteredReportGivesNoText();
    void scrambling_data();
    void scrambling();
    void windowsVersions_data();
    void windowsVersions();
    void platformIdentifiers_data();
    void platformIdentifiers();
    void thisMachineNamesItsSystem();
};

// There is no customization file, so the tool must show the report exactly as it is, with neither
// the short block nor scrambling.
void tst_SupportInfo::builtInIdentityShowsTheFoundationReport()
{
    ApplicationFolder folder;
    ClientIdentity identity;
    QCOMPARE(shownSupportText(), QString::fromStdString(foundationReport()));
}

void tst_SupportInfo::customisedIdentityScramblesTheReport()
{
    ApplicationFolder folder;
    folder.writeCustomization("<Customization><ProductIdentity><CompanyName>Cobalt</CompanyName>"
                              "<ProductName>Xylo</ProductName><ReleaseVersionNumber>4</ReleaseVersionNumber>"
                              "</ProductIdentity></Customization>");
    ClientIdentity identity;
    GString buildDate;
    gflFlavorData()->getBuildDate(buildDate);

    const QString text = shownSupportText();
    // Release 4 is padded to 04. The build number and date come from the registered product data,
    // although the name and version come from the file.
    const QString shortBlock = QStringLiteral("Application: Cobalt Xylo 04\nBuild Number: 280346\nBuild Date: %1\n")
                                   .arg(gflToQString(buildDate)) + platformLines();
    // The pattern has to match the whole text, so nothing may stand before the short block or
    // after the end mark. The fixed parts are escaped since they hold characters with a meaning in
    // patterns; only the hex digits are captured.
    const QRegularExpression form(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(shortBlock + "\n===== Start Various Info ==== \n") + "([0-9a-f]+)"
        + QRegularExpression::escape("\n===== End Various Info ==== \n")));
    const QRegularExpressionMatch match = form.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text.left(600)));
    // Works because the machine block is fixed: the report is generated again here and must
    // scramble to the same digits.
    QCOMPARE(match.captured(1), QString::fromStdString(scrambleSupportText(foundationReport())));

    // Unscrambled, the same section holds the report as it is.
    std::string plain;
    // With false the section is left readable, which shows that the scrambling is the caller's
    // choice and that the report inside is the same.
    GTCTorvexAbout::supportInfo()->getSupportInfo(plain, false);
    QVERIFY(QString::fromStdString(plain).contains(QString::fromStdString(foundationReport())));
}

void tst_SupportInfo::customisedWithoutProductNameShowsTheClient()
{
    ApplicationFolder folder;
    folder.writeCustomization("<Customization><ClientPortNumber>8080</ClientPortNumber></Customization>");
    ClientIdentity identity;
    // The file makes the identity customised, so the short block appears, but without a product
    // name its first line is the built-in version line. The build date and the platform lines that
    // follow are not compared here.
    QVERIFY(shownSupportText().startsWith("Application: Korvane TorvexClient 10, update 2\nBuild Number: 280346\n"));
}

void tst_SupportInfo::shortBlockLeavesOutAnEmptyBuildDate()
{
    FixedFlavor flavor;
    AboutLayer::SimpleSupportInfo info(&flavor);
    std::string text;
    // The date is still empty, so the whole "Build Date" line must be missing and not stand there
    // with nothing after the label.
    info.getSupportInfo(text, true);
    QCOMPARE(QString::fromStdString(text),
             "Application: Partner Product 3\nBuild Number: 4000000000\n" + platformLines());
    flavor.date = "Oct 28 2011 20:17:44";
    // The string still holds the first result. The exact comparison below shows that the call
    // replaces the text and does not append to it.
    info.getSupportInfo(text, true);
    QCOMPARE(QString::fromStdString(text), "Application: Partner Product 3\nBuild Number: 4000000000\n"
                                           "Build Date: Oct 28 2011 20:17:44\n" + platformLines());
}

void tst_SupportInfo::aStoppedReportSaysWhy()
{
    ApplicationFolder folder;
    ClientIdentity identity;
    // Takes the place of the report registered by init(). It is set after the identity has started
    // and just before it is asked.
    gflSetSupportInfo(new FailingReport);
    std::string text;
    GyrSupportInfo().getSupportInfo(text, false);
    // The exception must not leave getSupportInfo(). What was written before it stays in the text,
    // followed by the line that tells why the report ends. Only the beginning of that line is
    // checked.
    QVERIFY(QString::fromStdString(text).contains("Processor:\tfixed\n"));
    QVERIFY(QString::fromStdString(text).contains("\n*** The report stopped here: "));
}

void tst_SupportInfo::noRegisteredReportGivesNoText()
{
    gflSetSupportInfo(nullptr);
    // Filled beforehand to show that the call clears the text even when there is no report to
    // write.
    std::string text = "left over";
    GyrSupportInfo().getSupportInfo(text, false);
    QCOMPARE(text, std::string());
}

// Each byte is combined with 0x5a by exclusive or, raised by 7 and written in hex. The expected
// digits are worked out by hand, so they do not depend on the function being tested.
void tst_SupportInfo::scrambling_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("letter") << QByteArray("A") << "22";                   // (0x41 ^ 0x5a) + 7
    QTest::newRow("key byte gives two digits") << QByteArray("Z") << "07"; // (0x5a ^ 0x5a) + 7
    // 0x0a ^ 0x5a = 0x50, and adding 7 gives 0x57. Line ends are scrambled like other bytes, so
    // the result is one unbroken run of digits.
    QTest::newRow("line end") << QByteArray("\n") << "57";
    // The byte is taken as signed and widened before it is written, so one byte can give eight
    // digits where the ones above give two. A reader of the text cannot count on two digits for
    // each byte.
    QTest::newRow("high byte is negative") << QByteArray("\xC3") << "ffffffa0"; // (-61 ^ 0x5a) + 7 = -96
    // The three results above, 22, 07 and 57, follow one another directly.
    QTest::newRow("no separators") << QByteArray("AZ\n") << "220757";
}

void tst_SupportInfo::scrambling()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, scrambled);
    QCOMPARE(QString::fromStdString(scrambleSupportText(text.toStdString())), scrambled);
}

void tst_SupportInfo::windowsVersions_data()
{
    QTest::addColumn<WindowsVersionRecord>("record");
    QTest::addColumn<QString>("osVersion");

    // Suite bit 0x200 makes it the Home Edition. The service pack and the build number are added
    // after the name, each with a blank in front.
    QTest::newRow("XP Home SP3") << windows(5, 1, kWorkstation, 0x200, kIntel, "Service Pack 3", 2600)
                                 << "Microsoft Windows XP Home Edition Service Pack 3 (Build 2600)";
    // With no service pack and build 0 both additions are left out, and the text ends with the
    // edition.
    QTest::newRow("XP Professional") << windows(5, 1, kWorkstation, 0, kIntel) << "Microsoft Windows XP Professional";
    // The name itself ends in a blank, so the service pack in the next row is preceded by two. The
    // expected texts keep this exactly.
    QTest::newRow("7 keeps its blank") << windows(6, 1, kWorkstation, 0, kAmd64) << "Microsoft Windows 7 ";
    QTest::newRow("7 SP1") << windows(6, 1, kWorkstation, 0, kAmd64, "Service Pack 1", 7601)
                           << "Microsoft Windows 7  Service Pack 1 (Build 7601)";
    // Same version 6.1 as the rows above; only the product type turns it into the server name.
    QTest::newRow("2008 R2") << windows(6, 1, kServer, 0, kAmd64) << "Microsoft Windows Server 2008 R2 ";

    WindowsVersionRecord ultimate64 = windows(6, 0, kWorkstation, 0, kAmd64);
    // For version 6.0 the edition comes from this number and the bit width from the processor: 1
    // with AMD64 gives Ultimate, 64-bit.
    ultimate64.productInfo = 1;
    QTest::newRow("Vista Ultimate 64") << ultimate64 << "Microsoft Windows Vista Ultimate Edition, 64-bit";
    WindowsVersionRecord homePremium32 = windows(6, 0, kWorkstation, 0, kIntel);
    homePremium32.productInfo = 3;
    QTest::newRow("Vista Home Premium 32") << homePremium32 << "Microsoft Windows Vista Home Premium Edition, 32-bit";
    WindowsVersionRecord enterprise = windows(6, 0, kWorkstation, 0, kIntel);
    enterprise.productInfo = 10;
    QTest::newRow("Vista Enterprise (10)") << enterprise << "Microsoft Windows Vista Enterprise Edition, 32-bit";
    WindowsVersionRecord datacenterCore = windows(6, 0, kServer, 0, kAmd64);
    datacenterCore.productInfo = 12;
    QTest::newRow("2008 Datacenter core")
        << datacenterCore << "Microsoft Windows Server 2008 Datacenter Edition (core installation), 64-bit";
    WindowsVersionRecord unknownEdition = windows(6, 0, kWorkstation, 0, kIa64);
    // Neither the edition number nor the processor is one the decoder has a text for here, so just
    // the name remains, with no bit width.
    unknownEdition.productInfo = 5;
    QTest::newRow("Vista unknown edition, IPF") << unknownEdition << "Microsoft Windows Vista ";

    WindowsVersionRecord r2 = windows(5, 2, kServer, 0x80, kIntel);
    // A value other than zero selects the R2 name; the edition is still chosen by the suite bit
    // 0x80, Datacenter.
    r2.serverR2Metric = 1;
    QTest::newRow("2003 R2 Datacenter") << r2 << "Microsoft Windows Server 2003 R2, Datacenter Edition";
    QTest::newRow("Storage Server") << windows(5, 2, kServer, 0x2000, kIntel)
                                    << "Microsoft Windows Storage Server 2003Standard Edition";
    QTest::newRow("Home Server") << windows(5, 2, kServer, 0x8000, kIntel)
                                 << "Microsoft Windows Home Server" "Standard Edition";
    // Version 5.2 is shared with Server 2003. A workstation on AMD64 is what makes it XP x64.
    QTest::newRow("XP x64") << windows(5, 2, kWorkstation, 0, kAmd64) << "Microsoft Windows XP Professional x64 Edition";
    QTest::newRow("2003 Itanium Enterprise") << windows(5, 2, kServer, 0x2, kIa64)
                                             << "Microsoft Windows Server 2003, Enterprise Edition for Itanium-based Systems";
    // On Itanium no suite bit means no edition at all, while on AMD64 in the next row the same
    // empty mask falls back to Standard.
    QTest::newRow("2003 Itanium plain") << windows(5, 2, kServer, 0, kIa64) << "Microsoft Windows Server 2003, ";
    QTest::newRow("2003 x64 Standard") << windows(5, 2, kServer, 0, kAmd64) << "Microsoft Windows Server 2003, Standard x64 Edition";
    // 0x82 holds both 0x80 (Datacenter) and 0x02 (Enterprise). Datacenter wins, so it has to be
    // tested first.
    QTest::newRow("2003 x64 Datacenter") << windows(5, 2, kServer, 0x82, kAmd64)
                                         << "Microsoft Windows Server 2003, Datacenter x64 Edition";
    // 0x4080 holds 0x4000 and the Datacenter bit 0x80. Here the compute cluster wins, so its test
    // has to come before Datacenter.
    QTest::newRow("2003 compute cluster") << windows(5, 2, kServer, 0x4080, kIntel)
                                          << "Microsoft Windows Server 2003, Compute Cluster Edition";
    QTest::newRow("2003 Web") << windows(5, 2, kServer, 0x400, kIntel) << "Microsoft Windows Server 2003, Web Edition";
    QTest::newRow("2003 SP2") << windows(5, 2, kServer, 0, kIntel, "Service Pack 2", 3790)
                              << "Microsoft Windows Server 2003, Standard Edition Service Pack 2 (Build 3790)";
    QTest::newRow("2000 Advanced Server") << windows(5, 0, kServer, 0x2, kIntel) << "Microsoft Windows 2000 Advanced Server";
    QTest::newRow("2000 Professional") << windows(5, 0, kWorkstation, 0, kIntel) << "Microsoft Windows 2000 Professional";
    // A version from 6 upwards that the decoder has no name for leaves only the opening word with
    // its blank.
    QTest::newRow("unknown 6.2") << windows(6, 2, kWorkstation, 0, kAmd64) << "Microsoft ";
    // The service pack and build are added even without a name, which gives two blanks: one from
    // "Microsoft " and one before the "x".
    QTest::newRow("unknown major 10") << windows(10, 0, kWorkstation, 0, kAmd64, "x", 19045)
                                      << "Microsoft  x (Build 19045)";
    // Below major version 5 the whole answer is the unknown text, and the service pack and build
    // are dropped.
    QTest::newRow("NT 4") << windows(4, 0, kWorkstation, 0, kIntel, "Service Pack 6", 1381) << "Unknown Windows version";
    WindowsVersionRecord notNt = windows(5, 1, kWorkstation, 0, kIntel);
    notNt.platformId = 1;
    QTest::newRow("not NT") << notNt << "Unknown Windows version";
    // A record nobody filled in stands for a query without an answer.
    QTest::newRow("query failed") << WindowsVersionRecord() << "Unknown Windows version";
}

void tst_SupportInfo::windowsVersions()
{
    QFETCH(WindowsVersionRecord, record);
    QFETCH(QString, osVersion);
    QCOMPARE(QString::fromStdString(PWin32abSystemInfo(record).osVersionText()), osVersion);
}

// The same processor is named in two ways, by the Windows number and by the Qt name, and both must
// lead to one identifier.
void tst_SupportInfo::platformIdentifiers_data()
{
    QTest::addColumn<int>("architecture");
    QTest::addColumn<QString>("cpu"); // as Qt names it; empty: no such name
    QTest::addColumn<QString>("identifier");
    QTest::newRow("Intel") << 0 << "i386" << "x86";
    QTest::newRow("AMD64") << 9 << "x86_64" << "x64";
    // With no Qt name given, only the number is checked in this row.
    QTest::newRow("IA64") << 6 << "" << "Intel Itanium Processor Family (IPF)";
    QTest::newRow("ARM64") << 12 << "arm64" << "Unknown platform type";
}

void tst_SupportInfo::platformIdentifiers()
{
    QFETCH(int, architecture);
    QFETCH(QString, cpu);
    QFETCH(QString, identifier);
    WindowsVersionRecord record;
    // The rest of the record is left at its defaults, so the identifier has to follow from the
    // processor number alone, whether or not the version query was answered.
    record.processorArchitecture = quint16(architecture);
    QCOMPARE(QString::fromStdString(PWin32abSystemInfo(record).platformIdentifier()), identifier);
    if (!cpu.isEmpty())
        QCOMPARE(QString::fromStdString(platformIdentifierForCpu(cpu)), identifier);
}

// The texts for the running machine come from what Qt reports, with the kernel version in
// brackets, and not from the Windows version decoder tested above.
void tst_SupportInfo::thisMachineNamesItsSystem()
{
    const PlatformTexts platform = thisMachinePlatformTexts();
    QCOMPARE(platform.platformIdentifier, platformIdentifierForCpu(QSysInfo::currentCpuArchitecture()));
    QCOMPARE(QString::fromStdString(platform.osVersion),
             QSysInfo::prettyProductName() + " (kernel " + QSysInfo::kernelVersion() + ")");
}

QTEST_GUILESS_MAIN(tst_SupportInfo)
#include "tst_SupportInfo.moc"
