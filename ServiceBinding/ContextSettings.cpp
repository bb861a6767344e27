#include "ServiceBinding/ContextSettings.h"

#include "stdsoap2.h"

namespace sarvolt {

void applyContextSettings(struct soap* context, ContextUse use)
{
    soap_set_imode(context, SOAP_XML_IGNORENS | SOAP_C_UTFSTRING);
    soap_set_omode(context, SOAP_C_UTFSTRING);
    context->send_timeout = kSendTimeoutSeconds;
    context->recv_timeout = kReceiveTimeoutSeconds;
    // 0 lifts the limit; the runtime's own default stops at 2 GiB.
    context->recv_maxlength = use == ContextUse::Calls ? kAnswerSizeLimit : 0;
}

} // namespace sarvolt
