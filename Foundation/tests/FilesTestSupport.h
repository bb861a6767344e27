#pragma once

// Temporary trees for the file-layer tests, and the texts of failures raised there.
#include "LocalizationTestSupport.h"

#include "Foundation/Exceptions/GException.h"
#include "Foundation/Exceptions/PWin32SystemException.h"
#include "Foundation/Files/GNativePath.h"

#include <QByteArray>
#include <QFile>
#include <QString>

inline GPathName pathOf(const QString& native)
{
    return gPathFromNative(native);
}

inline QString nativeOf(const GPathName& path)
{
    return gNativePath(path);
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QString fullMessage(const GException& exception)
{
    GLocalizedMessage message;
    exception.getFullMessage(message);
    return textOf(message);
}

// The code of the GException a call raises; 0 when it raises none.
template <class Call>
std::uint32_t codeRaisedBy(Call call)
{
    try {
        call();
    } catch (const GException& exception) {
        return exception.getCode();
    }
    return 0;
}

// The system error of the PWin32SystemException a call raises; 0 when it raises none.
template <class Call>
std::uint32_t systemErrorRaisedBy(Call call)
{
    try {
        call();
    } catch (const PWin32SystemException& exception) {
        return exception.systemError();
    }
    return 0;
}
