#include "ServiceBinding/ChunkedSend.h"

#include "ServiceBinding/ContextPlugin.h"
#include "ServiceBinding/SocketSend.h"

#include "stdsoap2.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

namespace sarvolt {

namespace {

int sendChunked(struct soap* context, const char* bytes, size_t length);

// Room for "\r\n", 16 hexadecimal digits and "\r\n".
constexpr std::size_t kLongestSizeLine = 20;

struct ChunkedSend
{
    // The size line held back until its chunk's bytes come.
    char sizeLine[kLongestSizeLine] = {};
    std::size_t sizeLineLength = 0;
    int (*send)(struct soap*, const char*, size_t) = nullptr;

    void attach(struct soap* context)
    {
        send = context->fsend;
        context->fsend = sendChunked;
    }
    void detach(struct soap* context) { context->fsend = send; }
};

const char kChunkedSendPluginId[] = "torvex-chunked-send";

// The toolkit's send time-out in milliseconds (negative values are microseconds); -1 for none.
int sendWaitMilliseconds(int sendTimeout)
{
    if (sendTimeout > 0)
        return int(std::min<long long>(sendTimeout * 1000LL, INT_MAX));
    if (sendTimeout < 0)
        return -sendTimeout < 1000 ? 1 : -sendTimeout / 1000;
    return -1;
}

SOAP_SOCKET chunkedSendSocket(struct soap* context)
{
    return soap_valid_socket(context->sendsk) ? context->sendsk : context->socket;
}

bool sendsOnPlainSocket(struct soap* context)
{
#ifdef WITH_OPENSSL
    if (context->ssl || context->bio)
        return false;
#endif
    return !context->os && !(context->omode & SOAP_IO_UDP) && soap_valid_socket(chunkedSendSocket(context));
}

bool isWithinToolkitBuffer(const char* bytes, const char* buffer, std::size_t size)
{
    return buffer && bytes >= buffer && bytes < buffer + size;
}

// The toolkit writes a chunk's size line from its own stack; a chunk's bytes come from its buffer, or
// from its compression buffer (of the same size) when the message is compressed.
bool isHeldBackSizeLine(struct soap* context, const char* bytes, size_t length)
{
    const bool fromBuffer = isWithinToolkitBuffer(bytes, context->buf, sizeof(context->buf))
        || isWithinToolkitBuffer(bytes, context->z_buf, sizeof(context->buf));
    return (context->mode & SOAP_IO) == SOAP_IO_CHUNK && !fromBuffer && isChunkSizeLine(bytes, length);
}

int sendChunked(struct soap* context, const char* bytes, size_t length)
{
    ChunkedSend* plugin = ContextPlugin::find<ChunkedSend>(context, kChunkedSendPluginId);
    if (!sendsOnPlainSocket(context)) {
        plugin->sizeLineLength = 0;
        return plugin->send(context, bytes, length);
    }
    if (plugin->sizeLineLength == 0 && isHeldBackSizeLine(context, bytes, length)) {
        std::memcpy(plugin->sizeLine, bytes, length);
        plugin->sizeLineLength = length;
        return SOAP_OK;
    }
    const SendBytes head {plugin->sizeLine, plugin->sizeLineLength};
    plugin->sizeLineLength = 0;
    const int error
        = sendOnSocket(chunkedSendSocket(context), head, {bytes, length}, sendWaitMilliseconds(context->send_timeout));
    if (error == 0)
        return SOAP_OK;
    context->errnum = error;
    return SOAP_EOF;
}

} // namespace

bool isChunkSizeLine(const char* bytes, std::size_t length)
{
    if (length > kLongestSizeLine)
        return false;
    std::size_t at = length >= 2 && bytes[0] == '\r' && bytes[1] == '\n' ? 2 : 0;
    const std::size_t digitsStart = at;
    bool aboveZero = false;
    while (at < length && std::isxdigit(static_cast<unsigned char>(bytes[at]))) {
        aboveZero = aboveZero || bytes[at] != '0';
        ++at;
    }
    return at > digitsStart && aboveZero && length - at == 2 && bytes[at] == '\r' && bytes[at + 1] == '\n';
}

bool attachChunkedSend(struct soap* context)
{
    return ContextPlugin::attach<ChunkedSend>(context, kChunkedSendPluginId);
}

} // namespace sarvolt
