#pragma once

#include <string>

namespace AboutLayer {

// The text of the About dialog's Support info tab, which a user copies into a message to support.
class SupportInfo
{
public:
    virtual ~SupportInfo();

    // Replaces `text` with the support text (UTF-8, lines ending "\n"). `scrambled` asks for the
    // parts that only support should read in scrambled form; implementations without such parts
    // ignore it.
    virtual void getSupportInfo(std::string& text, bool scrambled) = 0;
};

} // namespace AboutLayer
