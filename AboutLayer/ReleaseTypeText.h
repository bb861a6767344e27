#pragma once

#include <QString>

// "Beta" when the registered product data has build type 1 (alpha) or 2 (beta), else empty. The
// build type is read on the first call and kept for the life of the process.
QString releaseTypeText();
