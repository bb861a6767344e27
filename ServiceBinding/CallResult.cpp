#include "ServiceBinding/CallResult.h"

#include "stdsoap2.h"

namespace sarvolt {

static_assert(kCallOk == SOAP_OK);
static_assert(kNoContext == SOAP_EOM);

CallOutcome outcomeOf(int code)
{
    switch (code) {
    case SOAP_OK:
        return CallOutcome::Succeeded;
    case SOAP_TCP_ERROR:
        return CallOutcome::Unreachable;
    case SOAP_SSL_ERROR:
        return CallOutcome::TlsFailed;
    case kTimedOut:
        return CallOutcome::TimedOut;
    case kConnectionReset:
        return CallOutcome::Reset;
    case kHostNotFound:
        return CallOutcome::NotFound;
    case kConnectionLost:
        return CallOutcome::Lost;
    case kCancelled:
        return CallOutcome::Cancelled;
    case SOAP_FAULT:
    case SOAP_CLI_FAULT:
    case SOAP_SVR_FAULT:
        return CallOutcome::PlainAnswer;
    default:
        return code >= 100 && code < 600 ? CallOutcome::PlainAnswer : CallOutcome::NoAnswer;
    }
}

} // namespace sarvolt
