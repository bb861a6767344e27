#include "AboutLayer/GTCTorvexBranding.h"

#include "AboutLayer/ReleaseTypeText.h"
#include "Foundation/QtBridge/GflFlavorData.h"

GTCTorvexBranding* GTCTorvexBranding::instance()
{
    static GTCTorvexBranding branding;
    static const bool installed = (gflSetBuildIdentity(&branding), true);
    Q_UNUSED(installed);
    return &branding;
}

GTCTorvexBranding::~GTCTorvexBranding()
{
    if (gflBuildIdentity() == this)
        gflSetBuildIdentity(nullptr);
}

quint64 GTCTorvexBranding::buildStamp() const
{
    const GflFlavorData* data = gflFlavorData();
    // The build number is an unsigned 32-bit value kept in an int.
    return data ? quint64(quint32(data->getBuildNumber())) : 0;
}

QString GTCTorvexBranding::releaseTypeText() const
{
    return ::releaseTypeText();
}
