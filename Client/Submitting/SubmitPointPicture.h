#pragma once

#include <QByteArray>
#include <QPixmap>

namespace Client09 {

// The picture of a submit point: its thumbnail bytes decoded within the engine's limits for server
// pictures (a huge picture is scaled down while it is read, never allocated whole), or the default
// submit point picture when they give none. Main thread.
QPixmap submitPointPicture(const QByteArray& thumbnail);

} // namespace Client09
