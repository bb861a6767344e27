#pragma once

#include "NetworkLib/Http/GNHTTPImp.h"
#include "NetworkLib/Kit/GNKit.h"

#include <atomic>
#include <memory>

// The HTTP object over the kit's web form and web upload components (libcurl). Forms go with
// encoding 2 (URL-encoded fields in the body) and no proxy. A post's progress runs by the answer's
// bytes against its "Content-Length" (2147483647 while none or an unreadable one came); an upload's
// by the share sent. Whatever the outcome, the answer buffer is detached and the progressor
// advanced to its total when a request ends. A request ended by cancel fails with 10111016, one
// that timed out with 10111010; other failures carry the HTTP messages of the kit's codes.
class GNIPWorksHTTPImp : public GNHTTPImp
{
public:
    // Throws GNException 10111147 when the network library is not started.
    GNIPWorksHTTPImp();
    ~GNIPWorksHTTPImp() override;

    void setUrl(const GString& url) override;
    void setTimeout(int seconds) override;
    int timeout() const override;
    void setUploadFiles(const std::vector<UploadFile>& files) override;
    void setUploadFields(const std::vector<Field>& fields) override;
    void clearUpload() override;
    void upload(GBuffer& answer, GProgressor* progressor) override;
    void setFormFields(const std::vector<Field>& fields) override;
    void postToFile(const GPathName& path, GProgressor* progressor) override;
    void post(GBuffer& answer, GProgressor* progressor) override;
    void cancel() override;

    // A "Content-Length" value as a size: decimal digits only, within 64 bits; false for anything else.
    static bool readContentLength(const GBuffer& value, std::int64_t& size);

private:
    class Events;
    class FormEvents;
    class UploadEvents;
    struct RequestGuard;
    enum RequestKind { NoRequest = 0, FormRequest = 1, UploadRequest = 2, Cancelled = 3 };

    void check(int code) const;
    void formRequest(GBuffer* answer, const GPathName* localFile, GProgressor* progressor);

    std::unique_ptr<GNKit::WebForm> m_form;
    std::unique_ptr<FormEvents> m_formEvents;
    std::unique_ptr<GNKit::WebUpload> m_upload;
    std::unique_ptr<UploadEvents> m_uploadEvents;
    GString m_url;
    std::vector<Field> m_formFields;
    std::vector<Field> m_uploadFields;
    std::vector<UploadFile> m_uploadFiles;
    std::atomic<int> m_lastRequest{NoRequest};
    int m_timeout = 60;
};
