#include "NetworkLib/Platform/PNWinFactory.h"

GNFtpConnectionImp* PNWinFactory::createFtp()
{
    return nullptr;
}

GNSendEmailImp* PNWinFactory::createSendEmail()
{
    return nullptr;
}

GNHTTPImp* PNWinFactory::createHttp()
{
    return nullptr;
}

GNNetworkConfigurationImp* PNWinFactory::createNetworkConfig()
{
    return nullptr;
}
