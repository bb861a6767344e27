#include "AboutLayer/GTCTorvexBranding.h"

#include "Foundation/QtBridge/GflFlavorData.h"

GTCTorvexBranding* GTCTorvexBranding::instance()
{
    static GTCTorvexBranding branding;
    return &branding;
}

quint64 GTCTorvexBranding::buildStamp() const
{
    const GflFlavorData* data = gflFlavorData();
    // The build number is an unsigned 32-bit value kept in an int.
    return data ? quint64(quint32(data->getBuildNumber())) : 0;
}
