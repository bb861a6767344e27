#include "NetworkLib/TestSupport/ConnectionChecks.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GPathName.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QFile>
#include <QRandomGenerator>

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

} // namespace NetworkTest
