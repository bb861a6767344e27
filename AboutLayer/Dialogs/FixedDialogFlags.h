#pragma once

#include <Qt>

namespace AboutLayer {

// The About windows' frame: fixed size, a title bar, no close or system-menu buttons.
constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace AboutLayer
