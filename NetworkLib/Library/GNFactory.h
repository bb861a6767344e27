#pragma once

class GNFtpConnectionImp;
class GNSendEmailImp;
class GNHTTPImp;
class GNNetworkConfigurationImp;

// Makes the platform's connection objects. Each product is new and owned by the caller; null when
// the platform has none (or memory runs out). Exceptions of the products' constructors pass through.
class GNFactory
{
public:
    GNFactory() = default;
    GNFactory(const GNFactory&) = delete;
    GNFactory& operator=(const GNFactory&) = delete;

    virtual GNFtpConnectionImp* createFtp() = 0;
    virtual GNSendEmailImp* createSendEmail() = 0;
    virtual GNHTTPImp* createHttp() = 0;
    virtual GNNetworkConfigurationImp* createNetworkConfig() = 0;
    virtual ~GNFactory();

    // The current factory: null before the library's first start and after its last stop.
    static GNFactory* instance();
    // Takes ownership; the previous factory is deleted. Tests install their own after the start.
    static void setInstance(GNFactory* factory);
};
