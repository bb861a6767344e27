#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Files/GPathName.h"

#include <vector>

class GProgressor;

// Posts a web form (answer into memory or into a local file) and uploads files as a multipart form.
// Made by the library's factory (GNFactory::createHttp). Failures throw GNException; the answer
// buffer then holds what had arrived, and the progressor (may be null) stands at its total.
//
// Threads: one thread at a time; only cancel may come from another thread.
class GNHTTPImp
{
public:
    struct Field
    {
        GBuffer name;
        GBuffer value;
    };
    struct UploadFile
    {
        GBuffer fieldName;
        GPathName path;
    };

    GNHTTPImp() = default;
    GNHTTPImp(const GNHTTPImp&) = delete;
    GNHTTPImp& operator=(const GNHTTPImp&) = delete;
    virtual ~GNHTTPImp() = default;

    virtual void setUrl(const GString& url) = 0;
    virtual void setTimeout(int seconds) = 0;
    virtual int timeout() const = 0;
    virtual void setUploadFiles(const std::vector<UploadFile>& files) = 0;
    virtual void setUploadFields(const std::vector<Field>& fields) = 0;
    // Empties both upload lists.
    virtual void clearUpload() = 0;
    // Sends the upload files and fields as one multipart form; the answer replaces answer's bytes.
    virtual void upload(GBuffer& answer, GProgressor* progressor) = 0;
    virtual void setFormFields(const std::vector<Field>& fields) = 0;
    // Posts the form fields; the answer becomes the local file, which is then left writable.
    virtual void postToFile(const GPathName& path, GProgressor* progressor) = 0;
    // Posts the form fields; the answer replaces answer's bytes.
    virtual void post(GBuffer& answer, GProgressor* progressor) = 0;
    // Ends the running post or upload, which then fails with 10111016.
    virtual void cancel() = 0;
};
