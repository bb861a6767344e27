#pragma once

#include "NetworkLib/Library/GNFactory.h"

// The platform's factory: FTP (GNIPWorksFTPConnectionImp), e-mail (GNIPWorksSendEmailImp) and HTTP
// (GNIPWorksHTTPImp) over libcurl, the network configuration (PNWin32NetworkConfigImp) over QtNetwork.
class PNWinFactory : public GNFactory
{
public:
    GNFtpConnectionImp* createFtp() override;
    GNSendEmailImp* createSendEmail() override;
    GNHTTPImp* createHttp() override;
    GNNetworkConfigurationImp* createNetworkConfig() override;
};
