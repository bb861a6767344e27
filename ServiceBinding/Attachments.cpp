#include "ServiceBinding/Attachments.h"

#include "ServiceBinding/ContextPlugin.h"
#include "ServiceBinding/StreamedUpload.h"

#include "stdsoap2.h"

namespace sarvolt {

// The toolkit's read callbacks over an AttachmentSource. The toolkit does not end a chunked
// upload on a read error, so the failure is kept in the source and the upload fails afterwards.
class AttachmentReader
{
public:
    static void* open(struct soap*, void* handle, const char*, const char*, const char*)
    {
        if (handle)
            static_cast<AttachmentSource*>(handle)->open();
        return handle;
    }

    static size_t read(struct soap* context, void* handle, char* buffer, size_t length)
    {
        auto* source = static_cast<AttachmentSource*>(handle);
        std::size_t count = 0;
        if (!source || !source->read(buffer, length, count)) {
            context->error = SOAP_DIME_ERROR;
            if (source)
                source->m_failed = true;
        }
        return count;
    }

    static void close(struct soap*, void* handle)
    {
        if (handle)
            static_cast<AttachmentSource*>(handle)->close();
    }

    static void prepare(AttachmentSource& source) { source.m_failed = false; }
};

bool streamedSourceFailed(struct soap* context, const xsd__base64Binary& content)
{
    return context && context->fdimeread == AttachmentReader::read && content.__ptr
        && reinterpret_cast<const AttachmentSource*>(content.__ptr)->hasFailed();
}

namespace {

// Fast compression: incompressible content would otherwise make an upload CPU-bound.
constexpr unsigned short kFastCompression = 1;

// The sink of a context lives in a toolkit plugin, so the context's user field stays free.
struct SinkSlot
{
    AttachmentSink* sink = nullptr;

    void attach(struct soap*) {}
    void detach(struct soap*) {}
};

const char kSinkPluginId[] = "torvex-attachment-sink";

SinkSlot* sinkSlot(struct soap* context)
{
    return ContextPlugin::find<SinkSlot>(context, kSinkPluginId);
}

void* openSink(struct soap* context, const char*, const char*, const char*)
{
    SinkSlot* slot = sinkSlot(context);
    if (slot && slot->sink && slot->sink->open()) {
        // The attachment streams to the sink, not into memory: it may be of any size.
        context->recv_maxlength = 0;
        return slot->sink;
    }
    context->error = SOAP_DIME_ERROR;
    return nullptr;
}

int writeSink(struct soap*, void* handle, const char* bytes, size_t length)
{
    return handle && static_cast<AttachmentSink*>(handle)->write(bytes, length) ? SOAP_OK : SOAP_DIME_ERROR;
}

void closeSink(struct soap*, void* handle)
{
    if (handle)
        static_cast<AttachmentSink*>(handle)->close();
}

} // namespace

AttachmentSource::~AttachmentSource() = default;

AttachmentSink::~AttachmentSink() = default;

xsd__base64Binary streamedAttachment(
    Service& service, AttachmentSource& source, const char* type, const std::string& options, bool compress)
{
    xsd__base64Binary content;
    struct soap* context = service.context();
    if (!context)
        return content;
    AttachmentReader::prepare(source);
    context->fdimereadopen = AttachmentReader::open;
    context->fdimeread = AttachmentReader::read;
    context->fdimereadclose = AttachmentReader::close;
    if (compress) {
        soap_set_omode(context, SOAP_ENC_ZLIB);
        context->z_level = kFastCompression;
    } else {
        soap_clr_omode(context, SOAP_ENC_ZLIB);
    }
    // Chunked output streams an attachment of unknown length, pulled through the read callback.
    context->omode = (context->omode & ~SOAP_IO) | SOAP_IO_CHUNK;
    content.__ptr = reinterpret_cast<unsigned char*>(&source);
    content.__size = 0;
    content.id = nullptr;
    content.type = const_cast<char*>(type);
    content.options = soap_dime_option(context, 0, options.c_str());
    return content;
}

bool receiveAttachmentsInto(Service& service, AttachmentSink& sink)
{
    struct soap* context = service.context();
    if (!context || (!sinkSlot(context) && !ContextPlugin::attach<SinkSlot>(context, kSinkPluginId)))
        return false;
    sinkSlot(context)->sink = &sink;
    context->fdimewriteopen = openSink;
    context->fdimewrite = writeSink;
    context->fdimewriteclose = closeSink;
    return true;
}

bool cameThrough(const xsd__base64Binary& content, const AttachmentSink& sink)
{
    return content.__ptr == reinterpret_cast<const unsigned char*>(&sink);
}

} // namespace sarvolt
