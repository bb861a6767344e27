#pragma once

#include <QColor>

// The few colours every picture is drawn from, so the icons of both programs look like one set.
namespace Palette {

inline const QColor ink{0x2B, 0x30, 0x36};        // outlines and dark symbols
inline const QColor paper{0xFF, 0xFF, 0xFF};
inline const QColor mist{0xE4, 0xE8, 0xEC};       // light fills: page folds, card bodies
inline const QColor grey{0x8C, 0x93, 0x9B};
inline const QColor blue{0x2F, 0x73, 0xB8};
inline const QColor skyBlue{0x9C, 0xC4, 0xEC};
inline const QColor navy{0x1E, 0x4A, 0x78};
inline const QColor green{0x3C, 0x9A, 0x46};
inline const QColor orange{0xE8, 0x87, 0x1E};
inline const QColor red{0xCC, 0x3A, 0x30};
inline const QColor yellow{0xF4, 0xC4, 0x30};
inline const QColor purple{0x7B, 0x52, 0xAE};
inline const QColor folder{0xEE, 0xBE, 0x4E};
inline const QColor kraft{0xC8, 0x95, 0x5A};

} // namespace Palette
