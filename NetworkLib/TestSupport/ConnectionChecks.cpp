#include "NetworkLib/TestSupport/ConnectionChecks.h"

#include "NetworkLib/Ftp/GNFtpConnectionImp.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GPathName.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

namespace NetworkTest {

std::uint32_t thrown(const std::function<void()>& call)
{
    try {
        call();
    } catch (const GNException& failure) {
        return failure.getCode();
    }
    return 0;
}

QString thrownText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const GNException& failure) {
        GString text;
        failure.getMessage(text);
        return QString::number(failure.getCode()) + QLatin1Char(' ') + gflToQString(text);
    }
    return QString();
}

std::uint32_t thrownWhileAborting(GNFtpConnectionImp& connection, const std::function<void()>& call)
{
    std::atomic<bool> done{false};
    std::thread aborter([&] {
        while (!done) {
            QThread::msleep(100);
            connection.abort();
        }
    });
    const std::uint32_t code = thrown(call);
    done = true;
    aborter.join();
    return code;
}

GPathName localPath(const QString& path)
{
    return GPathName(gflToGString(path));
}

QByteArray randomBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(59);
    for (int i = 0; i < size; ++i)
        data[i] = char(generator.generate() & 0xff);
    return data;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void CountingProgressor::progressChanged()
{
    ++changes;
    if (current() != total())
        highest = std::max(highest, current());
    if (onProgress)
        onProgress(current());
}

AbortingProgressor::AbortingProgressor(GNFtpConnectionImp& connection)
{
    onProgress = [this, &connection](std::int32_t step) {
        if (step > 0 && !m_started.exchange(true))
            m_aborter = std::thread([&connection] { connection.abort(); });
    };
}

AbortingProgressor::~AbortingProgressor()
{
    if (m_aborter.joinable())
        m_aborter.join();
}

} // namespace NetworkTest
