/*
 * Answers questions about the product's names, port, icon and Help entries, taking the
 * customization file's value first and a built-in or registered value where the file has none. The
 * constructor parses the file once into m_customization, and the getters only read that result.
 * One atomic pointer holds the installed branding; while it is null, a function-local built-in
 * identity answers instead, and that same object serves as the build identity.
 */
#include "AboutLayer/GTCTorvexBranding.h"

#include "AboutLayer/Branding/GyrAboutFlavorData.h"
#include "AboutLayer/CustomizationLocation.h"
#include "AboutLayer/ReleaseTypeText.h"
#include "Foundation/QtBridge/GflConversions.h"
#include "Foundation/QtBridge/GflFlavorData.h"

#include <QDomDocument>

#include <atomic>

namespace {

constexpr int kDefaultClientPort = 51008;
const QString kBuiltInCompanyName = QStringLiteral("Korvane");
const QString kBuiltInServerProductName = QStringLiteral("Torvex");

std::atomic<GTCTorvexBranding*> g_installed{nullptr};

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

GTCTorvexBranding::GTCTorvexBranding(const QDomDocument& document, AboutLayer::FlavorData* fallback,
                                     const QString& companyName, const QString& companyWebAddress)
    : GacCustomFlavorData(document, fallback), m_companyName(companyName), m_companyWebAddress(companyWebAddress)
{
    // The company and product names come from the inherited part, which is complete by the time
    // this body runs.
    m_valid = m_customization.load(document, text(productIdentity().companyName), text(productIdentity().productName));
}

GTCTorvexBranding::~GTCTorvexBranding()
{
    // Only the object registered as build identity may clear it; deleting a partner's branding
    // leaves the registration alone.
    if (gflBuildIdentity() == this)
        gflSetBuildIdentity(nullptr);
}

GTCTorvexBranding& GTCTorvexBranding::builtIn()
{
    static GTCTorvexBranding branding(QDomDocument(), new GyrAboutFlavorData, kBuiltInCompanyName, QString());
    // A static initializer runs once, so the registration happens on the first call only. It
    // stands after the branding because it needs the finished object; the comma expression merely
    // supplies a value to store.
    static const bool installed = (gflSetBuildIdentity(&branding), true);
    Q_UNUSED(installed);
    return branding;
}

GTCTorvexBranding* GTCTorvexBranding::instance()
{
    // The caller borrows the pointer, and a later setInstance deletes the object behind it.
    if (GTCTorvexBranding* installed = g_installed.load())
        return installed;
    return &builtIn();
}

void GTCTorvexBranding::setInstance(GTCTorvexBranding* branding)
{
    // The engine's build identity is the built-in one, which is never deleted under it.
    builtIn();
    // The exchange comes before the delete, so a new call of instance() no longer gets the old
    // object. The argument must come from new and must not be the branding already installed,
    // which would be deleted while still in use.
    delete g_installed.exchange(branding);
}

quint64 GTCTorvexBranding::buildStamp() const
{
    // The qualified name calls the inherited version directly; unqualified, the method would call
    // itself without end.
    return FlavorData::buildStamp();
}

QString GTCTorvexBranding::releaseTypeText() const
{
    // The leading :: selects the free function, since the plain name would find this method again.
    return ::releaseTypeText();
}

QString GTCTorvexBranding::defaultCompanyName() const
{
    const QString company = text(productIdentity().companyName);
    return company.isEmpty() ? m_companyName : company;
}

QString GTCTorvexBranding::companyName() const
{
    // The parse already put "CompanyName" in place of a missing internal name.
    return m_customization.internalCompanyName.isEmpty() ? defaultCompanyName() : m_customization.internalCompanyName;
}

QString GTCTorvexBranding::productName() const
{
    // The registered product data is consulted on each call and not cached, so the fallback
    // follows what is registered at that moment. With neither source the name is empty.
    const QString product = text(productIdentity().productName);
    if (!product.isEmpty())
        return product;
    const GflFlavorData* data = gflFlavorData();
    if (!data)
        return QString();
    GString name;
    data->getProductName(name);
    return gflToQString(name);
}

QString GTCTorvexBranding::internalProductName() const
{
    return m_customization.internalProductName.isEmpty() ? productName() : m_customization.internalProductName;
}

QString GTCTorvexBranding::serverProductName() const
{
    // Unlike productName, this never looks at the registered product data: a file naming "Foo"
    // gives "Foo Server", and no name gives the built-in one.
    const QString product = text(productIdentity().productName);
    return (product.isEmpty() ? kBuiltInServerProductName : product) + QStringLiteral(" Server");
}

int GTCTorvexBranding::clientPortNumber() const
{
    // toInt reports failure through the flag, so an empty or non-numeric text is told apart from a
    // number. "8080" gives 8080, while "0", "70000" and "0x50" all end at 51008.
    bool isNumber = false;
    const int port = m_customization.clientPortNumber.toInt(&isNumber, 10);
    return isNumber && port >= 1 && port <= 65535 ? port : kDefaultClientPort;
}

QString GTCTorvexBranding::windowIconPath() const
{
    // An empty entry is not resolved, so callers can tell "no icon named" from a path.
    const QString& icon = m_customization.windowIcon;
    return icon.isEmpty() ? QString() : CustomizationLocation::resolve(icon);
}

QString GTCTorvexBranding::helpItemName(const QString& key) const
{
    return m_customization.helpItems.value(key).name;
}

QString GTCTorvexBranding::helpItemTarget(const QString& key) const
{
    return m_customization.helpItems.value(key).target;
}

bool GTCTorvexBranding::isHelpItemHidden(const QString& key) const
{
    return m_customization.helpItems.value(key).hidden;
}
