/*
 * Turns the real user id into decimal text, such as "1000".
 */
#include "Client/Startup/LocalUserId.h"

#include <unistd.h>

namespace Client09 {

QString localUserId()
{
    return QString::number(::getuid());
}

} // namespace Client09
