/*
 * Runs form posts and multipart uploads, one request at a time, over two long-lived curl
 * components. The setters only store values; each request resets its component, records its kind
 * in m_lastRequest, loads the stored values and then submits. While it runs, the component reports
 * to its events object, which fills the caller's buffer and moves the progressor. A guard ties
 * both to the request, so they are let go even when a failed code is thrown. Cancelling swaps the
 * recorded kind and interrupts the component it names.
 */
#include "NetworkLib/Http/GNIPWorksHTTPImp.h"

#include "NetworkLib/Kit/GNCurlWeb.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/Library/GNProgressSpan.h"
#include "NetworkLib/Messages/GNKitErrors.h"

#include "Foundation/Exceptions/GException.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/GNativePath.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <cstring>
#include <limits>

using GNKit::WebRole;

namespace {

// The expected size while the answer names none.
constexpr std::int64_t kUnknownSize = 2147483647;
constexpr int kUrlEncoded = 2;

GBuffer pathBytes(const GPathName& path)
{
    return gflQByteArrayToGBuffer(gNativePath(path).toUtf8());
}

GBuffer urlBytes(const GString& url)
{
    return gflQByteArrayToGBuffer(gflToQString(url).toUtf8());
}

// The library holds no proxy record that anything fills, so every request goes without a proxy.
template <class Component>
void setNoProxy(Component& component)
{
    component.setNumber(WebRole::ProxyPort, 8080);
    component.setText(WebRole::ProxyHost, GBuffer(""));
    component.setNumber(WebRole::ProxyAuthScheme, 0);
    component.setText(WebRole::ProxyUser, GBuffer(""));
    component.setText(WebRole::ProxyPassword, GBuffer(""));
}

} // namespace

// What both components report into: the attached answer buffer and progressor.
class GNIPWorksHTTPImp::Events : public GNKit::WebListener
{
public:
    void received(const GBuffer& chunk, std::int64_t) override
    {
        // No buffer is attached when the answer goes to a local file.
        if (answer)
            *answer += chunk;
    }

    GBuffer* answer = nullptr;
    GNProgressSpan span;
};

class GNIPWorksHTTPImp::FormEvents : public Events
{
public:
    void header(const GBuffer& name, const GBuffer& value) override
    {
        // The length test comes first so that memcmp stays within the name. A value that cannot be
        // read leaves the expected size as it was.
        std::int64_t size = 0;
        if (name.length() == 14 && std::memcmp(name.constData(), "Content-Length", 14) == 0 &&
            readContentLength(value, size))
            expected = size;
    }
    void received(const GBuffer& chunk, std::int64_t bytesSoFar) override
    {
        span.advance(bytesSoFar, expected);
        Events::received(chunk, bytesSoFar);
    }

    std::int64_t expected = kUnknownSize;
};

class GNIPWorksHTTPImp::UploadEvents : public Events
{
public:
    // Only the sending moves the progressor; the answer's bytes go through the inherited received,
    // which just collects them.
    void uploadProgress(int percentDone) override { span.advance(percentDone, 100); }
};

// Ends a request in every case: detaches the answer buffer, completes and detaches the progressor.
struct GNIPWorksHTTPImp::RequestGuard
{
    RequestGuard(Events& e, GBuffer* answer, GProgressor* progressor) : events(e)
    {
        // Both pointers are borrowed from the caller for one request; kept longer, they could
        // outlive what they point to.
        events.answer = answer;
        events.span.attach(progressor);
    }
    ~RequestGuard()
    {
        events.answer = nullptr;
        events.span.finish();
    }
    Events& events;
};

GNIPWorksHTTPImp::GNIPWorksHTTPImp()
{
    // Comes first, so that a library that is not started throws before a component is made.
    gnRequireNetworkLibrary();
    m_form = std::make_unique<GNCurlWebForm>();
    m_formEvents = std::make_unique<FormEvents>();
    m_form->setListener(m_formEvents.get());
    m_upload = std::make_unique<GNCurlWebUpload>();
    m_uploadEvents = std::make_unique<UploadEvents>();
    m_upload->setListener(m_uploadEvents.get());
}

GNIPWorksHTTPImp::~GNIPWorksHTTPImp()
{
    // The events objects are declared after their components and so are destroyed before them;
    // without this, a component would still point to a destroyed listener while it is itself being
    // destroyed.
    m_form->setListener(nullptr);
    m_upload->setListener(nullptr);
}

bool GNIPWorksHTTPImp::readContentLength(const GBuffer& value, std::int64_t& size)
{
    if (value.isEmpty())
        return false;
    std::int64_t result = 0;
    for (int i = 0; i < value.length(); ++i) {
        const char c = value.constData()[i];
        if (c < '0' || c > '9')
            return false;
        // Tested before multiplying, so the sum cannot overflow. After 922337203685477580 a final
        // 7 gives exactly the 64-bit maximum and passes; for an 8 the limit drops to
        // 922337203685477579 and the value is refused.
        if (result > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10)
            return false;
        result = result * 10 + (c - '0');
    }
    // Written only on success, so the caller's size is unchanged after a false.
    size = result;
    return true;
}

void GNIPWorksHTTPImp::check(int code) const
{
    // The code alone does not settle the message: once cancel has marked the request, the mapping
    // is told so.
    if (code != GNKit::Code::Success)
        throw GNException(GNKitErrors::mapHttp(code, m_lastRequest == Cancelled));
}

void GNIPWorksHTTPImp::setUrl(const GString& url)
{
    m_url = url;
}

void GNIPWorksHTTPImp::setTimeout(int seconds)
{
    m_timeout = seconds;
}

int GNIPWorksHTTPImp::timeout() const
{
    return m_timeout;
}

void GNIPWorksHTTPImp::setUploadFiles(const std::vector<UploadFile>& files)
{
    m_uploadFiles = files;
}

void GNIPWorksHTTPImp::setUploadFields(const std::vector<Field>& fields)
{
    m_uploadFields = fields;
}

void GNIPWorksHTTPImp::clearUpload()
{
    m_uploadFiles.clear();
    m_uploadFields.clear();
}

void GNIPWorksHTTPImp::setFormFields(const std::vector<Field>& fields)
{
    m_formFields = fields;
}

// The callers give either an answer buffer or a local file, not both; the other is null.
void GNIPWorksHTTPImp::formRequest(GBuffer* answer, const GPathName* localFile, GProgressor* progressor)
{
    // Reset first: it clears the component's interrupt, which a cancel from now on must find set.
    check(m_form->reset());
    // Also replaces a Cancelled left by an earlier request, which would otherwise make this one's
    // failures count as cancelled.
    m_lastRequest = FormRequest;
    if (localFile)
        check(m_form->setText(WebRole::LocalFile, pathBytes(*localFile)));
    check(m_form->setNumber(WebRole::Encoding, kUrlEncoded));
    for (const Field& field : m_formFields)
        check(m_form->addFormField(field.name, field.value));
    m_form->setNumber(WebRole::Timeout, m_timeout);
    if (answer)
        *answer = GBuffer();
    // The events object outlives the request, so the size from the previous post has to be
    // dropped.
    m_formEvents->expected = kUnknownSize;
    // Attached before submit, since the headers and the answer arrive while submit runs.
    RequestGuard guard(*m_formEvents, answer, progressor);
    check(m_form->setText(WebRole::Url, urlBytes(m_url)));
    setNoProxy(*m_form);
    check(m_form->submit());
}

void GNIPWorksHTTPImp::post(GBuffer& answer, GProgressor* progressor)
{
    formRequest(&answer, nullptr, progressor);
}

void GNIPWorksHTTPImp::postToFile(const GPathName& path, GProgressor* progressor)
{
    formRequest(nullptr, &path, progressor);
    // The answer is written; a file left read-only would only hinder the caller.
    try {
        // Reached only after a successful post, since formRequest throws on failure.
        GFileUtils::setReadOnly(path, false);
    } catch (const GException&) {
    }
}

void GNIPWorksHTTPImp::upload(GBuffer& answer, GProgressor* progressor)
{
    check(m_upload->reset());
    m_lastRequest = UploadRequest;
    for (const UploadFile& file : m_uploadFiles)
        check(m_upload->addFile(file.fieldName, pathBytes(file.path)));
    for (const Field& field : m_uploadFields)
        check(m_upload->addFormField(field.name, field.value));
    m_upload->setNumber(WebRole::Timeout, m_timeout);
    // A fresh answer, as for a post: one left from an earlier request would be taken for part of it.
    answer = GBuffer();
    RequestGuard guard(*m_uploadEvents, &answer, progressor);
    check(m_upload->setText(WebRole::Url, urlBytes(m_url)));
    setNoProxy(*m_upload);
    check(m_upload->upload());
}

void GNIPWorksHTTPImp::cancel()
{
    // The mark is set before the interrupt, so the request that then fails already finds it in
    // check. The exchange also makes a second cancel do nothing.
    const int running = m_lastRequest.exchange(Cancelled);
    if (running == FormRequest)
        m_form->interrupt();
    else if (running == UploadRequest)
        m_upload->interrupt();
}
