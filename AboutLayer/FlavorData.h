#pragma once

#include <QtGlobal>

namespace AboutLayer {

// The product texts and numbers the About layer shows, asked of the host's branding.
class FlavorData
{
public:
    virtual ~FlavorData();

    // The program's build number.
    virtual quint64 buildStamp() const = 0;
};

} // namespace AboutLayer
