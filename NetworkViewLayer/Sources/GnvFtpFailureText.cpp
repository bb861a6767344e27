#include "NetworkViewLayer/Sources/GnvFtpFailureText.h"

#include "Foundation/Core/GString.h"
#include "Foundation/Exceptions/GException.h"
#include "Foundation/QtBridge/GflConversions.h"

QString gnvFailureText(const GException& failure)
{
    GString message;
    failure.getMessage(message);
    return gflToQString(message);
}
