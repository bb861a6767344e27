#include "NetworkLib/Platform/PNWinFactory.h"

#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Http/GNIPWorksHTTPImp.h"
#include "NetworkLib/Mail/GNIPWorksSendEmailImp.h"
#include "NetworkLib/Platform/PNWin32NetworkConfigImp.h"

GNFtpConnectionImp* PNWinFactory::createFtp()
{
    return new GNIPWorksFTPConnectionImp();
}

GNSendEmailImp* PNWinFactory::createSendEmail()
{
    return new GNIPWorksSendEmailImp();
}

GNHTTPImp* PNWinFactory::createHttp()
{
    return new GNIPWorksHTTPImp();
}

GNNetworkConfigurationImp* PNWinFactory::createNetworkConfig()
{
    return new PNWin32NetworkConfigImp();
}
