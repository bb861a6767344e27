#pragma once

#include <QFile>
#include <QString>

#include <curl/curl.h>

// What the components over libcurl share: the kit code of a failed connection, the time-out
// settings and a local file sent as a MIME part.
namespace GNCurlCommon {

// Kit codes of a connection that could not be made.
constexpr int Refused = 10061;
constexpr int TimedOut = 10060;
constexpr int HostNotFound = 11001;

// The code of a result that says the connection was never made (host not found, refused, timed
// out), or 0 for any other result.
int connectionCode(CURL* curl, CURLcode result);

// Connecting, each server reply and a transfer that stalls (below one byte a second) may each take
// the seconds given; no signals, no verbose output.
void setTimeouts(CURL* curl, int seconds);

// A local file sent as a MIME part's data: opened by its own path through Qt, read as curl asks.
class FileSource
{
public:
    // False when the file cannot be opened for reading (missing, a folder, no right).
    bool open(const QString& path);
    // Makes the file, from its start, the part's data, named by the file's name.
    void attachTo(curl_mimepart* part);
    // A read failed while curl sent the part.
    bool readFailed() const { return m_failed; }
    // The file's own name, without its folder.
    QString fileName() const;

private:
    static size_t read(char* buffer, size_t size, size_t count, void* self);
    static int seek(void* self, curl_off_t offset, int origin);

    QFile m_file;
    bool m_failed = false;
};

} // namespace GNCurlCommon
