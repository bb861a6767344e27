#pragma once

#include <QString>

namespace Client09 {

// A name from outside as a menu shows it: every "&" doubled, so that it makes no shortcut.
inline QString menuText(QString name)
{
    return name.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace Client09
