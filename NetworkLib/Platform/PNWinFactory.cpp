#include "NetworkLib/Platform/PNWinFactory.h"

#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"

GNFtpConnectionImp* PNWinFactory::createFtp()
{
    return new GNIPWorksFTPConnectionImp();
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
