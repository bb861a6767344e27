/*
 * Creates the shared hub on the first call; later calls return it.
 */
#include "Client/Shell/Messanger.h"

namespace Client09 {

Messanger* Messanger::instance()
{
    static Messanger* const hub = new Messanger;
    return hub;
}

} // namespace Client09
