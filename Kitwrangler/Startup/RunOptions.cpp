#include "Kitwrangler/Startup/RunOptions.h"

namespace Korvane {

RunOptions& CurrentRunOptions()
{
    static RunOptions options;
    return options;
}

} // namespace Korvane
