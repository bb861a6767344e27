#pragma once

#include "AboutLayer/FlavorData.h"

// The client's branding: its product identity on top of the registered product data.
class GTCTorvexBranding : public AboutLayer::FlavorData
{
public:
    // The branding object, made on first use; it lives as long as the process.
    static GTCTorvexBranding* instance();

    // The build number of the registered product data; 0 when none is registered.
    quint64 buildStamp() const override;

private:
    GTCTorvexBranding() = default;
};
