#include "NetworkLib/Kit/GNKit.h"

namespace GNKit {

Component::~Component() = default;

FtpListener::~FtpListener() = default;
void FtpListener::directoryEntry(const DirEntry&) {}
void FtpListener::trailLine(const GBuffer&) {}
void FtpListener::transferred(std::int64_t) {}
bool FtpListener::acceptServerKey(const GBuffer&)
{
    return true;
}
GBuffer FtpListener::answerPrompt(const GBuffer&)
{
    return GBuffer();
}

MailerListener::~MailerListener() = default;
void MailerListener::transferred(std::int64_t) {}

WebListener::~WebListener() = default;
void WebListener::header(const GBuffer&, const GBuffer&) {}
void WebListener::received(const GBuffer&, std::int64_t) {}
void WebListener::uploadProgress(int) {}

} // namespace GNKit
