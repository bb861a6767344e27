// The branding read from fixture customization folders: validity and the error of the first failing
// element, the names and their fallbacks, the version line, the client port, the Help items and
// the pictures; and what releasing the identity leaves behind.
#include "AboutLayer/TestSupport/BrandingTestSupport.h"

#include "AboutLayer/GTCTorvexAbout.h"
#include "AboutLayer/GTCTorvexBranding.h"
#include "Foundation/Framework/GBasicFrameworkLayer.h"
#include "Foundation/QtBridge/GflFlavorData.h"

#include <QFile>
#include <QTest>

using BrandingTest::ApplicationFolder;
using BrandingTest::ClientIdentity;

namespace {

// Expected for a document that gives no usable root: a wrong-case root, a blank file, plain text,
// a cut-off document, a document type, or one past the size and nesting bounds. The comparison is
// exact, so a change of wording in the branding must be made here too.
const QString kMissingRoot = QStringLiteral("Cannot find root element 'Customization' in customization xml file");
// Differs from the missing root: here the element was found but holds no child element. Bare text
// inside the root still counts as empty.
const QString kEmptyRoot = QStringLiteral("There is empty root element 'Customization' in customization xml file");

// Rows pass paths that begin with "%APP%", because the application folder does not exist yet when
// the table is built; branding() puts the real path in through withFolder().
QString doesNotExist(const QString& path)
{
    return QStringLiteral("File referenced from customization xml doesn't exist: ") + path;
}

// The children go in unescaped, so a row must pass well-formed markup unless being refused is its
// purpose. Rows that need a broken or different root give their bytes directly.
QByteArray customization(const QByteArray& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Customization>" + children + "</Customization>\n";
}

// A document type whose entities would grow to gigabytes when expanded.
const QByteArray kEntityBomb = "<?xml version=\"1.0\"?>\n"
                               "<!DOCTYPE Customization [\n"
                               " <!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
                               " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                               " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                               " <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                               " <!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                               " <!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
                               "]>\n"
                               "<Customization><ProductIdentity><ProductName>&f;</ProductName></ProductIdentity>"
                               "</Customization>\n";

// One answer of the branding by name, for the table's expectations.
QVariant answer(const GTCTorvexBranding& branding, const QString& name)
{
    // Each lambda boxes its result in a QVariant, so one table column can hold texts, numbers,
    // flags and lists. The std::string answers are turned into QString first, because the string
    // literals in the rows become QString variants.
    static const QMap<QString, std::function<QVariant(const GTCTorvexBranding&)>> answers = {
        {"productName", [](const GTCTorvexBranding& b) { return QVariant(b.productName()); }},
        {"internalProductName", [](const GTCTorvexBranding& b) { return QVariant(b.internalProductName()); }},
        {"companyName", [](const GTCTorvexBranding& b) { return QVariant(b.companyName()); }},
        {"defaultCompanyName", [](const GTCTorvexBranding& b) { return QVariant(b.defaultCompanyName()); }},
        {"serverProductName", [](const GTCTorvexBranding& b) { return QVariant(b.serverProductName()); }},
        {"clientPortNumber", [](const GTCTorvexBranding& b) { return QVariant(b.clientPortNumber()); }},
        {"windowIconPath", [](const GTCTorvexBranding& b) { return QVariant(b.windowIconPath()); }},
        {"productNameAndVersion",
         [](const GTCTorvexBranding& b) { return QVariant(QString::fromStdString(b.productNameAndVersion())); }},
        {"splashFile", [](const GTCTorvexBranding& b) { return QVariant(QString::fromStdString(b.splashFile())); }},
        {"aboutPictureFile",
         [](const GTCTorvexBranding& b) { return QVariant(QString::fromStdString(b.aboutPictureFile())); }},
        {"HelpKB.name", [](const GTCTorvexBranding& b) { return QVariant(b.helpItemName("HelpKB")); }},
        {"HelpKB.target", [](const GTCTorvexBranding& b) { return QVariant(b.helpItemTarget("HelpKB")); }},
        {"HelpKB.hidden", [](const GTCTorvexBranding& b) { return QVariant(b.isHelpItemHidden("HelpKB")); }},
        {"toolNames", [](const GTCTorvexBranding& b) { return QVariant(b.customization().toolNames); }},
    };
    // A name that is not in the map yields an empty std::function, and calling that throws
    // std::bad_function_call. A key used in a row must therefore be added to the map above first.
    return answers.value(name)(branding);
}

// "%APP%" in expected texts stands for the application folder.
QVariant withFolder(QVariant value, const QString& folder)
{
    // Only plain strings are rewritten; numbers and flags pass unchanged. A string list passes
    // unchanged too, so "%APP%" inside a list would not be replaced.
    if (value.typeId() == QMetaType::QString)
        return value.toString().replace(QLatin1String("%APP%"), folder);
    return value;
}

} // namespace

using Answers = QMap<QString, QVariant>;

// The branding is reached through a static instance(), so the cases share it. The last case starts
// no identity and expects uncustomized answers, which means that an earlier case must not leave a
// customized identity behind.
class tst_Branding : public QObject
{
    Q_OBJECT

private slots:
    void branding_data();
    void branding();
    void unreadableWindowIconIsAnError();
    void releaseLeavesNoProductDataAndTheFrameworkCount();
    void productDataCarriesTheClientValues();
    void instanceIsNeverNull();
};

// A row lists only the answers it cares about. An empty Answers map still checks the customized
// flag, the error text and the validity.
void tst_Branding::branding_data()
{
    QTest::addColumn<QByteArray>("xml");       // empty: no customization file
    QTest::addColumn<QStringList>("files");    // made below the application folder ("x/" a folder)
    QTest::addColumn<bool>("customized");
    QTest::addColumn<QString>("error");        // empty: valid
    QTest::addColumn<Answers>("answers");

    const QStringList noFiles;
    // The baseline for the rows below: without a file the branding is valid but not customized,
    // and the built-in values answer. A later row that expects 51008 or TorvexClient is expecting
    // the fallback to these.
    QTest::newRow("no folder") << QByteArray() << noFiles << false << QString()
                               << Answers {{"productName", "TorvexClient"}, {"companyName", "Korvane"},
                                           {"internalProductName", "TorvexClient"}, {"defaultCompanyName", "Korvane"},
                                           {"serverProductName", "Torvex Server"}, {"clientPortNumber", 51008},
                                           {"windowIconPath", ""},
                                           {"productNameAndVersion", "Korvane TorvexClient 10, update 2"},
                                           {"splashFile", BrandingTest::builtInSplashPicture()},
                                           {"aboutPictureFile", BrandingTest::builtInAboutPicture()}};
    // The folder alone changes nothing; it takes the file in it to make the branding customized.
    QTest::newRow("folder without file") << QByteArray() << QStringList {"Customization/"} << false << QString()
                                         << Answers {{"productName", "TorvexClient"}};
    // Element names are case-sensitive. The port 80 inside the wrong root must not be taken, so
    // the built-in 51008 remains. The customized flag is still true, because it tells that a file
    // is there and not that it could be used.
    QTest::newRow("wrong-case root") << QByteArray("<customization><ClientPortNumber>80</ClientPortNumber></customization>")
                                     << noFiles << true << kMissingRoot << Answers {{"clientPortNumber", 51008}};
    QTest::newRow("empty root") << customization("") << noFiles << true << kEmptyRoot << Answers();
    QTest::newRow("root with text only") << customization("TorvexClient") << noFiles << true << kEmptyRoot << Answers();
    // A single blank and not an empty array, because branding() takes an empty array to mean that
    // no file is written at all.
    QTest::newRow("empty file") << QByteArray(" ") << noFiles << true << kMissingRoot << Answers();
    QTest::newRow("not xml") << QByteArray("ProductName=Partner\n") << noFiles << true << kMissingRoot << Answers();
    // The product identity is complete before the cut, yet Xylo must not show up: a document that
    // cannot be read to its end contributes nothing.
    QTest::newRow("truncated file")
        << QByteArray("<Customization><ProductIdentity><ProductName>Xylo</ProductName></ProductIdentity><ClientPo")
        << noFiles << true << kMissingRoot << Answers {{"productName", "TorvexClient"}};
    // A refused document type ends like a document without a root, and the product name stays the
    // built-in one.
    QTest::newRow("document type refused") << kEntityBomb << noFiles << true << kMissingRoot
                                           << Answers {{"productName", "TorvexClient"}};
    // Past the bounds of outside XML: refused before it is parsed.
    const QByteArray named = "<ProductIdentity><ProductName>Xylo</ProductName></ProductIdentity>";
    // Builds a0 to a256, which makes 257 attributes. The names must differ, since a repeated
    // attribute name is an XML error of its own and would have the document refused for another
    // reason.
    QByteArray attributes;
    for (int i = 0; i < 257; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    // Opening and closing tags balance, so only the depth can be the cause of the refusal. The
    // valid product name stands in front of the nesting, so expecting TorvexClient shows that
    // nothing ahead of the excess is kept.
    QTest::newRow("100,000 nested levels")
        << customization(named + QByteArray("<x>").repeated(100000) + QByteArray("</x>").repeated(100000)) << noFiles
        << true << kMissingRoot << Answers {{"productName", "TorvexClient"}};
    QTest::newRow("257 attributes") << customization(named + "<x" + attributes + "/>") << noFiles << true
                                    << kMissingRoot << Answers {{"productName", "TorvexClient"}};
    // The filler alone is 1024 * 1024 = 1,048,576 bytes, so with the tags around it the document
    // is over 1 MiB.
    QTest::newRow("larger than 1 MiB") << customization(named + "<!--" + QByteArray(1024 * 1024, '-') + "-->")
                                       << noFiles << true << kMissingRoot << Answers {{"productName", "TorvexClient"}};

    // The port follows the failing icon and is not applied: the answer is 51008 and not 8080.
    // Whatever stands after the first failing element keeps its built-in value.
    QTest::newRow("missing window icon stops the walk")
        << customization("<WindowIcon>Customization/icon.png</WindowIcon><ClientPortNumber>8080</ClientPortNumber>")
        << noFiles << true << doesNotExist("%APP%/Customization/icon.png") << Answers {{"clientPortNumber", 51008}};
    // Neither file exists, and the error names the wizard because it comes first in the document.
    // A later failure does not overwrite an earlier one.
    QTest::newRow("first of two failures")
        << customization("<FlowWizard>Customization/wizard.xml</FlowWizard><WindowIcon>Customization/icon.png</WindowIcon>")
        << noFiles << true << doesNotExist("%APP%/Customization/wizard.xml") << Answers();
    // The relative path in the file is resolved against the application folder, and the answer is
    // the full path. The file holds only the word "content", so the icon has to exist and be
    // readable but is not checked for being a picture.
    QTest::newRow("window icon present")
        << customization("<WindowIcon>Customization/icon.png</WindowIcon>") << QStringList {"Customization/icon.png"}
        << true << QString() << Answers {{"windowIconPath", "%APP%/Customization/icon.png"}};
    // The trailing slash has a folder made instead of a file. For this element existence is
    // enough.
    QTest::newRow("flow wizard may be a folder")
        << customization("<FlowWizard>Customization/Wizard</FlowWizard>") << QStringList {"Customization/Wizard/"}
        << true << QString() << Answers();
    // The text of this Help element is a file path and is checked like the icon. The HelpKB rows
    // below carry web addresses, which are taken as they stand.
    QTest::newRow("missing read-me document")
        << customization("<HelpReadMe Name=\"Read me\">Customization/readme.pdf</HelpReadMe>") << noFiles << true
        << doesNotExist("%APP%/Customization/readme.pdf") << Answers();
    // Three spellings of an empty element. An empty path counts as not given: it raises no error,
    // and the icon path stays empty instead of turning into the application folder.
    QTest::newRow("empty file paths pass")
        << customization("<WindowIcon></WindowIcon><PreferenceFilePath/><HelpReadMe/>") << noFiles << true << QString()
        << Answers {{"windowIconPath", ""}};

    // The internal name falls back to the custom product name and not to the built-in one, and the
    // server name is derived from it by adding " Server". The company stays built-in because each
    // name has its own fallback.
    QTest::newRow("product name only")
        << customization("<ProductIdentity><ProductName>Xylo</ProductName></ProductIdentity>") << noFiles << true
        << QString()
        << Answers {{"productName", "Xylo"}, {"internalProductName", "Xylo"}, {"companyName", "Korvane"},
                    {"serverProductName", "Xylo Server"}};
    // The version line is not mixed: without a custom product name it stays the built-in line as a
    // whole, even though companyName() already answers Cobalt.
    QTest::newRow("company name only")
        << customization("<ProductIdentity><CompanyName>Cobalt</CompanyName></ProductIdentity>") << noFiles << true
        << QString()
        << Answers {{"companyName", "Cobalt"}, {"defaultCompanyName", "Cobalt"}, {"productName", "TorvexClient"},
                    {"productNameAndVersion", "Korvane TorvexClient 10, update 2"}};
    // The two internal names act differently. InternalCompanyName takes over companyName(), and
    // the public one remains in defaultCompanyName(); InternalProductName leaves productName()
    // alone and shows only in internalProductName().
    QTest::newRow("internal names win")
        << customization("<ProductIdentity><CompanyName>Cobalt</CompanyName><ProductName>Xylo</ProductName>"
                         "<InternalCompanyName>CobaltInt</InternalCompanyName>"
                         "<InternalProductName>XyloInt</InternalProductName></ProductIdentity>")
        << noFiles << true << QString()
        << Answers {{"companyName", "CobaltInt"}, {"defaultCompanyName", "Cobalt"}, {"productName", "Xylo"},
                    {"internalProductName", "XyloInt"}};
    // The release number is padded to two digits, so 9 becomes 09. Without an update number the ",
    // update" part is left out.
    QTest::newRow("version line C P 09")
        << customization("<ProductIdentity><CompanyName>C</CompanyName><ProductName>P</ProductName>"
                         "<ReleaseVersionNumber>9</ReleaseVersionNumber></ProductIdentity>")
        << noFiles << true << QString() << Answers {{"productNameAndVersion", "C P 09"}};
    // Each optional part adds its own piece in a fixed order: 12 needs no padding, update 3 is not
    // padded, then come the release type with its number and last the additional text after a
    // blank.
    QTest::newRow("version line in full")
        << customization("<ProductIdentity><CompanyName>C</CompanyName><ProductName>P</ProductName>"
                         "<ReleaseVersionNumber>12</ReleaseVersionNumber><UpdateVersionNumber>3</UpdateVersionNumber>"
                         "<ReleaseType>Beta</ReleaseType><ReleaseTypeNumber>2</ReleaseTypeNumber></ProductIdentity>"
                         "<AboutAdditionalInfo>(partner edition)</AboutAdditionalInfo>")
        << noFiles << true << QString()
        << Answers {{"productNameAndVersion", "C P 12, update 3 Beta 2 (partner edition)"}};

    // Only the exact spelling "Yes" hides an item; "yes" leaves it visible with its name and
    // target intact.
    QTest::newRow("Hidden yes does not hide")
        << customization("<HelpKB Hidden=\"yes\" Name=\"Partner KB\">https://kb.partner.example/</HelpKB>") << noFiles
        << true << QString()
        << Answers {{"HelpKB.hidden", false}, {"HelpKB.name", "Partner KB"},
                    {"HelpKB.target", "https://kb.partner.example/"}};
    QTest::newRow("Hidden Yes hides") << customization("<HelpKB Hidden=\"Yes\"/>") << noFiles << true << QString()
                                      << Answers {{"HelpKB.hidden", true}, {"HelpKB.name", ""}};
    // The second element replaces the first as a whole. Its missing Name gives an empty name, and
    // "First" is not carried over.
    QTest::newRow("later item replaces earlier")
        << customization("<HelpKB Name=\"First\">https://one.example/</HelpKB><HelpKB>https://two.example/</HelpKB>")
        << noFiles << true << QString() << Answers {{"HelpKB.name", ""}, {"HelpKB.target", "https://two.example/"}};

    // A port that cannot be used falls back without making the customization invalid; this and the
    // next three rows expect an empty error.
    QTest::newRow("port abc") << customization("<ClientPortNumber>abc</ClientPortNumber>") << noFiles << true
                              << QString() << Answers {{"clientPortNumber", 51008}};
    QTest::newRow("port empty") << customization("<ClientPortNumber></ClientPortNumber>") << noFiles << true
                                << QString() << Answers {{"clientPortNumber", 51008}};
    // 70000 is above the largest port, 65535. Cutting it to 16 bits would give 70000 - 65536 =
    // 4464, so the range has to be checked before narrowing.
    QTest::newRow("port 70000") << customization("<ClientPortNumber>70000</ClientPortNumber>") << noFiles << true
                                << QString() << Answers {{"clientPortNumber", 51008}};
    // Zero is a readable number but not an accepted port, so the lower bound is 1.
    QTest::newRow("port 0") << customization("<ClientPortNumber>0</ClientPortNumber>") << noFiles << true << QString()
                            << Answers {{"clientPortNumber", 51008}};
    // The value is one above the built-in 51008, so the row tells the last element apart from both
    // the first one, 8080, and the fallback.
    QTest::newRow("port 51009, last wins")
        << customization("<ClientPortNumber>8080</ClientPortNumber><ClientPortNumber>51009</ClientPortNumber>")
        << noFiles << true << QString() << Answers {{"clientPortNumber", 51009}};

    // Unlike the window icon, a missing picture is no error; the built-in picture is used and the
    // branding stays valid.
    QTest::newRow("missing splash file ignored")
        << customization("<SplashFile>Customization/splash.png</SplashFile>") << noFiles << true << QString()
        << Answers {{"splashFile", BrandingTest::builtInSplashPicture()}};
    QTest::newRow("usable pictures")
        << customization("<SplashFile>Customization/splash.png</SplashFile>"
                         "<AboutPictureFile>Customization/about.png</AboutPictureFile>")
        << QStringList {"Customization/splash.png", "Customization/about.png"} << true << QString()
        << Answers {{"splashFile", "%APP%/Customization/splash.png"},
                    {"aboutPictureFile", "%APP%/Customization/about.png"}};
    // Repeated ToolsToSkip elements add up in document order, whereas a repeated port or Help item
    // replaces the earlier one.
    QTest::newRow("tool names accumulate")
        << customization("<ToolsToSkip><ToolName>A</ToolName><ToolName>B</ToolName></ToolsToSkip>"
                         "<ToolsToSkip><ToolName>C</ToolName></ToolsToSkip>")
        << noFiles << true << QString() << Answers {{"toolNames", QStringList {"A", "B", "C"}}};
}

// The order matters: the folder and its files are made first, then the identity is started, then
// the branding is asked. The folder is declared before the identity, so it is destroyed after it
// and outlives it.
void tst_Branding::branding()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, files);
    QFETCH(bool, customized);
    QFETCH(QString, error);
    QFETCH(Answers, answers);

    ApplicationFolder folder;
    if (!xml.isEmpty())
        folder.writeCustomization(xml);
    for (const QString& file : files)
        folder.write(file, "content");

    ClientIdentity identity;
    // Must hold before the answers are compared; otherwise the row would be judging a branding
    // that was not set up from its file.
    QVERIFY(identity.started());
    const GTCTorvexBranding& branding = *GTCTorvexBranding::instance();
    QCOMPARE(branding.isCustomized(), customized);
    QCOMPARE(branding.customizationError(), withFolder(error, folder.path()).toString());
    // Validity and the error text must agree: the branding is valid exactly when the error is
    // empty.
    QCOMPARE(branding.isValid(), error.isEmpty());
    for (auto expected = answers.cbegin(); expected != answers.cend(); ++expected)
        QCOMPARE(answer(branding, expected.key()), withFolder(expected.value(), folder.path()));
}

void tst_Branding::unreadableWindowIconIsAnError()
{
    ApplicationFolder folder;
    const QString icon = folder.write("Customization/icon.png", "content");
    // The file stays in place but loses its read permission, which separates this error from the
    // one for a missing file.
    QVERIFY(QFile::setPermissions(icon, QFileDevice::WriteOwner));
    // Some accounts, such as root, can read a file whatever its mode says. The case cannot be set
    // up there, so it is skipped and not reported as failed.
    if (QFile(icon).open(QIODevice::ReadOnly))
        QSKIP("this user reads files without read permission");
    folder.writeCustomization(customization("<WindowIcon>Customization/icon.png</WindowIcon>"));

    ClientIdentity identity;
    QCOMPARE(GTCTorvexBranding::instance()->customizationError(),
             QStringLiteral("File referenced from customization xml cannot be opened for reading: ") + icon);
}

void tst_Branding::releaseLeavesNoProductDataAndTheFrameworkCount()
{
    ApplicationFolder folder;
    folder.writeCustomization(customization("<ProductIdentity><ProductName>Xylo</ProductName></ProductIdentity>"));
    // This start belongs to the test itself. It keeps the framework running across the release, so
    // that the count can be read and compared afterwards.
    QVERIFY(GBasicFrameworkLayer::Initialize());
    const int countBefore = GBasicFrameworkLayer::startCount();

    // Started by hand and not through ClientIdentity, because the test has to look at the state
    // after the release while the folder and its file still exist.
    GTCTorvexAbout::initializeFlavor("Korvane TorvexClient", "TorvexClient", "TorvexClient", QString(), "CL",
                                     "ClientCustomization.xml", "about.png", "splash.png", 10, 2, 280346, 4, 0,
                                     "Korvane", "https://www.korvane.example/");
    QVERIFY(gflFlavorData());
    QCOMPARE(GTCTorvexBranding::instance()->productName(), QStringLiteral("Xylo"));
    releaseFlavor();

    QCOMPARE(gflFlavorData(), nullptr);
    // The identity must give back as many framework starts as it took, no more and no fewer.
    QCOMPARE(GBasicFrameworkLayer::startCount(), countBefore);
    // The customization file is still on disk here, so the answer shows that the identity was
    // released and not that the file has gone.
    QCOMPARE(GTCTorvexBranding::instance()->isCustomized(), false);
    GBasicFrameworkLayer::Terminate();
}

void tst_Branding::productDataCarriesTheClientValues()
{
    ApplicationFolder folder;
    ClientIdentity identity;
    const GflFlavorData* data = gflFlavorData();
    QVERIFY(data);
    QCOMPARE(data->getMajorVersion(), 10);
    // The update 2 of the version line is kept in the product data as minor version 200.
    QCOMPARE(data->getMinorVersion(), 200);
    QCOMPARE(data->getBuildType(), 4);
    QCOMPARE(data->getBuildNumber(), 280346);
    QCOMPARE(GTCTorvexBranding::instance()->buildStamp(), quint64(280346));
}

// The engine asks the branding for the build stamp whether or not an identity was started.
void tst_Branding::instanceIsNeverNull()
{
    // No identity is started here, so the answers have to be the built-in ones: valid, not
    // customized, port 51008.
    QVERIFY(GTCTorvexBranding::instance());
    QCOMPARE(GTCTorvexBranding::instance()->isValid(), true);
    QCOMPARE(GTCTorvexBranding::instance()->isCustomized(), false);
    QCOMPARE(GTCTorvexBranding::instance()->clientPortNumber(), 51008);
}

// Runs with a QCoreApplication only, which is enough because the pictures are compared as paths
// and not loaded. The moc include below is needed since the class with Q_OBJECT is declared in
// this source file.
QTEST_GUILESS_MAIN(tst_Branding)
#include "tst_Branding.moc"
