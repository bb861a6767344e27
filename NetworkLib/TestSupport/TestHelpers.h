#pragma once

#include "Foundation/Exceptions/GSimpleExceptions.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

// Small helpers the network library's tests share.
namespace NetworkTest {

// The id of the GNException the call throws, 0 when it returns.
template <class Call>
std::uint32_t thrown(Call call)
{
    try {
        call();
    } catch (const GNException& failure) {
        return failure.getCode();
    }
    return 0;
}

// The file's bytes; "<missing>" when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace NetworkTest
