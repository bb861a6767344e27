#pragma once

#include "NetworkLib/Kit/GNKit.h"

#include <memory>

struct GNCurlWebRequest;

// The web form and web upload components over libcurl (HTTP and HTTPS only). A form is posted as
// "application/x-www-form-urlencoded" whatever its encoding role holds; its answer goes to the
// listener and, with a local file set, into that file (replaced only when the whole answer came).
// An upload is one "multipart/form-data" request with the files (read by their own paths) and the
// fields. Every header line of the answer reaches the listener; an empty proxy host means no proxy
// (the environment's included). Reset clears every role, field and file. Nothing is written to
// stderr.
//
// Kit codes: 151 an answer with a status of 400 or more (its status line is the last error) or one
// that is no HTTP, 153 a URL that is not http or https, 301 a time-out or an interrupt, 302 a local
// file that cannot be read or written, and the shared connection codes.
template <class Interface>
class GNCurlWebComponent : public Interface
{
public:
    GNCurlWebComponent();
    ~GNCurlWebComponent() override;
    GNCurlWebComponent(const GNCurlWebComponent&) = delete;
    GNCurlWebComponent& operator=(const GNCurlWebComponent&) = delete;

    int configure(const GBuffer& entry) override;
    GBuffer lastError() const override;
    void interrupt() override;
    void setListener(GNKit::WebListener* listener) override;
    int setText(GNKit::WebRole role, const GBuffer& value) override;
    int setNumber(GNKit::WebRole role, std::int64_t value) override;
    int reset() override;
    int addFormField(const GBuffer& name, const GBuffer& value) override;

protected:
    std::unique_ptr<GNCurlWebRequest> d;
};

class GNCurlWebForm : public GNCurlWebComponent<GNKit::WebForm>
{
public:
    int submit() override;
};

class GNCurlWebUpload : public GNCurlWebComponent<GNKit::WebUpload>
{
public:
    int addFile(const GBuffer& fieldName, const GBuffer& localPath) override;
    int upload() override;
};
