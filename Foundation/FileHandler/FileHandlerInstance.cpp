#include "Foundation/FileHandler/FileHandler.h"

namespace Korvane {

FileHandler& FileHandler::instance()
{
    // A function-local static is made once, thread-safely, on the first call.
    static FileHandler handler;
    return handler;
}

} // namespace Korvane
