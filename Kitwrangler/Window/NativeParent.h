#pragma once

#include <QPoint>
#include <QRect>
#include <QWindow>

class QDialog;

namespace Korvane {

// The side of the box the dialogs of a calling application's window are centred in.
constexpr int kNativeParentBoxSize = 300;

// The top-left corner of a 300 x 300 box centred on the parent's frame; when that corner would lie
// left of or above the origin, the box is centred on the screen instead.
QPoint NativeParentBoxOrigin(const QRect& parentFrame, const QRect& screenGeometry);

enum class NativeParentPlacement {
    MoveToBox,     // the dialog's top-left corner goes to the box's
    GeometryOfBox, // the dialog takes the box as its geometry (its minimum size still applies)
};

// Keeps the dialog in front of another program's window, given by its native handle (the
// parenthwnd option): the dialog becomes an application-modal window, transient for that window and
// placed by the box above. On X11 only; elsewhere (Windows, offscreen) and for handle 0 nothing
// changes. The foreign window's wrapper belongs to the dialog.
void AttachToNativeParent(QDialog* dialog, WId handle, NativeParentPlacement placement);

} // namespace Korvane
