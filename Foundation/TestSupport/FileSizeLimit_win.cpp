#include "Foundation/TestSupport/FileSizeLimit.h"

namespace FoundationTest {

// Windows has no per-process limit on the size of files.
FileSizeLimit::FileSizeLimit(qint64) { }

FileSizeLimit::~FileSizeLimit() = default;

} // namespace FoundationTest
