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
    case kNoContext:
        return CallOutcome::NotSent;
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
    // The toolkit reads these from a fault in the answer's envelope: the server's own word.
    case SOAP_FAULT:
    case SOAP_CLI_FAULT:
    case SOAP_SVR_FAULT:
        return CallOutcome::Refused;
    case kHttpUnauthorized:
        return CallOutcome::LogInRefused;
    default:
        break;
    }
    // The toolkit answers an HTTP status whose answer holds no fault with the status itself.
    if (code >= 400 && code < 500)
        return CallOutcome::Refused;
    if (code >= 100 && code < 600)
        return CallOutcome::HttpError;
    return CallOutcome::NoAnswer;
}

Speaker speakerOf(CallOutcome outcome)
{
    switch (outcome) {
    case CallOutcome::Succeeded:
    case CallOutcome::Refused:
    case CallOutcome::LogInRefused:
        return Speaker::Server;
    case CallOutcome::HttpError:
    case CallOutcome::Reset:
    case CallOutcome::Lost:
    case CallOutcome::NoAnswer:
        return Speaker::Between;
    case CallOutcome::NotFound:
    case CallOutcome::Unreachable:
    case CallOutcome::TlsFailed:
    case CallOutcome::NotSent:
    case CallOutcome::TimedOut:
    case CallOutcome::Cancelled:
        break;
    }
    return Speaker::Nobody;
}

bool mayHaveReachedServer(CallOutcome outcome)
{
    switch (outcome) {
    case CallOutcome::NotFound:
    case CallOutcome::Unreachable:
    case CallOutcome::TlsFailed:
    case CallOutcome::NotSent:
        return false;
    case CallOutcome::Succeeded:
    case CallOutcome::Refused:
    case CallOutcome::LogInRefused:
    case CallOutcome::HttpError:
    case CallOutcome::TimedOut:
    case CallOutcome::Reset:
    case CallOutcome::Lost:
    case CallOutcome::Cancelled:
    case CallOutcome::NoAnswer:
        break;
    }
    return true;
}

} // namespace sarvolt
