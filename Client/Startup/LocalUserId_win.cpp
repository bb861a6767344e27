#include "Client/Startup/LocalUserId.h"

#include <windows.h>

#include <iterator>

namespace Client09 {

QString localUserId()
{
    wchar_t name[257];
    DWORD length = DWORD(std::size(name));
    if (!::GetUserNameW(name, &length) || length == 0)
        return QStringLiteral("user");
    // The length counts the terminating null.
    return QString::fromWCharArray(name, int(length) - 1);
}

} // namespace Client09
