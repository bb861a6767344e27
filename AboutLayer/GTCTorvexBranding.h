#pragma once

#include "AboutLayer/FlavorData.h"
#include "Foundation/QtBridge/GflBuildIdentity.h"

// The client's branding: its product identity on top of the registered product data. It is also the
// program's build identity, which it installs for the engine when it is made.
class GTCTorvexBranding : public AboutLayer::FlavorData, public GflBuildIdentity
{
public:
    // The branding object, made on first use; it lives as long as the process.
    static GTCTorvexBranding* instance();

    // The build number of the registered product data; 0 when none is registered.
    quint64 buildStamp() const override;
    // The release-type text of the client shell (releaseTypeText()).
    QString releaseTypeText() const override;

private:
    GTCTorvexBranding() = default;
    ~GTCTorvexBranding() override;
};
