#pragma once

#include "NetworkLib/Library/GNFactory.h"

// The platform's factory. Each product arrives with its connection class; until then it answers null.
// FTP connections run over libcurl (GNIPWorksFTPConnectionImp).
class PNWinFactory : public GNFactory
{
public:
    GNFtpConnectionImp* createFtp() override;
    GNSendEmailImp* createSendEmail() override;
    GNHTTPImp* createHttp() override;
    GNNetworkConfigurationImp* createNetworkConfig() override;
};
