/*
 * Gives the curl components one way to name failed connections, set time-outs and stream a local
 * file into a MIME part through callbacks.
 */
#include "NetworkLib/Kit/GNCurlCommon.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace GNCurlCommon {

int connectionCode(CURL* curl, CURLcode result)
{
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HostNotFound;
    case CURLE_COULDNT_CONNECT: {
        long osError = 0;
        curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osError);
        // The system's error may come as the C library's ETIMEDOUT or as the Windows socket number
        // 10060; both count as a time-out.
        return osError == ETIMEDOUT || osError == TimedOut ? TimedOut : Refused;
    }
    default:
        return 0;
    }
}

void setTimeouts(CURL* curl, int seconds)
{
    // Without this, libcurl may use signals for time-outs, which is unsafe in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(seconds));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(seconds));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(seconds));
}

bool FileSource::open(const QString& path)
{
    m_file.setFileName(path);
    m_failed = false;
    return m_file.open(QIODevice::ReadOnly);
}

void FileSource::attachTo(curl_mimepart* part)
{
    m_file.seek(0);
    // curl keeps this pointer and reads during the transfer, so the object must stay in place,
    // with its file open, until the transfer ends.
    curl_mime_data_cb(part, curl_off_t(m_file.size()), &FileSource::read, &FileSource::seek, nullptr, this);
    curl_mime_filename(part, fileName().toUtf8().constData());
}

QString FileSource::fileName() const
{
    return QFileInfo(m_file.fileName()).fileName();
}

size_t FileSource::read(char* buffer, size_t size, size_t count, void* self)
{
    auto* source = static_cast<FileSource*>(self);
    const qint64 n = source->m_file.read(buffer, qint64(size * count));
    if (n < 0) {
        // Kept so that the caller can tell a failed local read from a failed connection.
        source->m_failed = true;
        return CURL_READFUNC_ABORT;
    }
    return size_t(n);
}

int FileSource::seek(void* self, curl_off_t offset, int origin)
{
    auto* source = static_cast<FileSource*>(self);
    // curl seeks to send the data again, for example after a redirect; only offsets from the start
    // are supported.
    if (origin != SEEK_SET)
        return CURL_SEEKFUNC_CANTSEEK;
    return source->m_file.seek(qint64(offset)) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

} // namespace GNCurlCommon
