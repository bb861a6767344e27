#pragma once

#include "ServiceBinding/Service.h"

#include <cstddef>
#include <string>

namespace sarvolt {

// The source of an upload's streamed attachment: the binding pulls its bytes while the call sends.
class AttachmentSource
{
public:
    virtual ~AttachmentSource();
    virtual void open() = 0;
    // Hands out up to length bytes in count (0 at the end). False when the source failed or was
    // cancelled: the upload then fails, whatever the peer answers, instead of sending a short
    // attachment the peer could take for the whole content.
    virtual bool read(char* buffer, std::size_t length, std::size_t& count) = 0;
    virtual void close() = 0;

    // A read failed during the upload being sent.
    bool hasFailed() const { return m_failed; }

private:
    friend class AttachmentReader;
    bool m_failed = false;
};

// Prepares the proxy's next upload to stream source as a DIME attachment of the given type (a text
// that outlives the call, such as a literal), with the options text in its DIME options, compressed
// (fast) or not; returns the content to hand to the upload operation. The source must outlive the call.
xsd__base64Binary streamedAttachment(
    Service& service, AttachmentSource& source, const char* type, const std::string& options, bool compress);

// Where a download's attachment goes.
class AttachmentSink
{
public:
    virtual ~AttachmentSink();
    // False refuses the attachment; the call then fails.
    virtual bool open() = 0;
    virtual bool write(const char* bytes, std::size_t length) = 0;
    virtual void close() = 0;
};

// Routes the attachments of the proxy's following answers into sink; the sink must outlive those
// calls (and the proxy, which keeps pointing at it). False when the proxy has no context.
bool receiveAttachmentsInto(Service& service, AttachmentSink& sink);

// The answer's content is the attachment that went to sink, not data carried in the answer itself.
bool cameThrough(const xsd__base64Binary& content, const AttachmentSink& sink);

} // namespace sarvolt
