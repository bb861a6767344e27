#pragma once

#include "AboutLayer/SupportInfo.h"

// The foundation library's full support report (GflSupportInfo, not brief) as it stands; empty
// when none is registered. When the report stops on a failure of the file layer, the text keeps
// what was written and says where and why it stopped.
class GyrSupportInfo : public AboutLayer::SupportInfo
{
public:
    // `scrambled` does not apply: the report is shown as it is.
    void getSupportInfo(std::string& text, bool scrambled) override;
};
