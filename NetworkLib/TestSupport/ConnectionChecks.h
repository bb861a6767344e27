#pragma once

#include "Foundation/Localization/GProgressor.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

class GNFtpConnectionImp;
class GPathName;

// What the connection tests share: thrown codes, local files and a progressor that records.
namespace NetworkTest {

// The code of the GNException the call throws; 0 when it throws none.
std::uint32_t thrown(const std::function<void()>& call);
// Its code and message, a blank between them ("10111177 The listing of ..."); empty when it throws
// none.
QString thrownText(const std::function<void()>& call);
// The same, while another thread aborts the connection every 100 ms until the call ends.
std::uint32_t thrownWhileAborting(GNFtpConnectionImp& connection, const std::function<void()>& call);

GPathName localPath(const QString& path);
// The same pseudo-random bytes on every run.
QByteArray randomBytes(int size);
bool writeFile(const QString& path, const QByteArray& data);
// "<missing>" when the file cannot be read.
QByteArray readFile(const QString& path);

// Records the highest step below the total and calls onProgress with every step.
class CountingProgressor : public GProgressor
{
public:
    std::function<void(std::int32_t)> onProgress;
    std::int32_t highest = 0;
    int changes = 0;

protected:
    void progressChanged() override;
};

// Aborts the connection from another thread at its first step past 0.
class AbortingProgressor : public CountingProgressor
{
public:
    explicit AbortingProgressor(GNFtpConnectionImp& connection);
    ~AbortingProgressor() override;

private:
    std::thread m_aborter;
    std::atomic<bool> m_started{false};
};

} // namespace NetworkTest
