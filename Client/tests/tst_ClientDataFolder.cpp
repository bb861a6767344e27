// The client's data folder under a partner's branding: each name of the branding is one folder
// below the user's application-data folder, whatever the name holds.
#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "Client/Shell/ApplicationDataPath.h"
#include "Foundation/QtBridge/GflShellFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class tst_ClientDataFolder : public QObject
{
    Q_OBJECT

private slots:
    void brandingNamesStayInsideTheDataFolder_data();
    void brandingNamesStayInsideTheDataFolder();
};

void tst_ClientDataFolder::brandingNamesStayInsideTheDataFolder_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("folders");
    // Slashes, backslashes and colons each become one underscore: "../../etc" gives ".._.._etc"
    // and "C:evil" gives "C_evil". A name that is nothing but "." or ".." has its dots replaced
    // too, while dots within a longer name stay.
    QTest::newRow("plain") << "Cobalt" << "PressPilot" << "Cobalt/PressPilot";
    QTest::newRow("parent") << ".." << "PressPilot" << "__/PressPilot";
    QTest::newRow("current") << "Cobalt" << "." << "Cobalt/_";
    QTest::newRow("separators") << "../../etc" << "a\\b" << ".._.._etc/a_b";
    QTest::newRow("absolute") << "/tmp" << "C:evil" << "_tmp/C_evil";
    QTest::newRow("dots in a name") << "Co.balt" << "...x" << "Co.balt/...x";
}

void tst_ClientDataFolder::brandingNamesStayInsideTheDataFolder()
{
    QFETCH(QString, company);
    QFETCH(QString, product);
    QFETCH(QString, folders);
    BrandingTest::ApplicationFolder application;
    // Written before the identity below is started, which is to take up these names. Escaping
    // keeps the XML well-formed for any name, and the two-argument arg() fills both places at
    // once, so a "%2" in the company name would not be replaced.
    application.writeCustomization(QStringLiteral("<Customization><ProductIdentity>"
                                                  "<InternalCompanyName>%1</InternalCompanyName>"
                                                  "<InternalProductName>%2</InternalProductName>"
                                                  "</ProductIdentity></Customization>")
                                       .arg(company.toHtmlEscaped(), product.toHtmlEscaped())
                                       .toUtf8());
    const BrandingTest::ClientIdentity partner;
    QVERIFY(partner.started());

    const QString dataFolder = QDir::fromNativeSeparators(gflAppDataFolder());
    const QString path = Client09::applicationDataPath();
    QCOMPARE(path, dataFolder + QLatin1Char('/') + folders);
    QVERIFY(QFileInfo(path).isDir());
    // The canonical path resolves ".." and links, but is empty for a missing path, hence the
    // isDir() check first. The slash at the end keeps a neighbour whose name merely begins alike
    // from passing.
    QVERIFY(QFileInfo(path).canonicalFilePath().startsWith(QFileInfo(dataFolder).canonicalFilePath() + '/'));
}

QTEST_GUILESS_MAIN(tst_ClientDataFolder)
#include "tst_ClientDataFolder.moc"
