#include "AboutLayer/Support/GyrSupportInfo.h"

#include "Foundation/Exceptions/GException.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/QtBridge/GflSupportInfo.h"

void GyrSupportInfo::getSupportInfo(std::string& text, bool)
{
    text.clear();
    GflSupportInfo* report = gflSupportInfo();
    if (!report)
        return;
    GString reportText;
    GString failure;
    try {
        report->getSupportInfo(reportText, nullptr, false);
    } catch (const GException& exception) {
        // Runs from the About dialog: a folder that cannot be read ends the report, not the program.
        exception.getMessage(failure);
    }
    text = reportText.toStdString(GUTF8Encoding::instance());
    if (!failure.isEmpty())
        text += "\n*** The report stopped here: " + failure.toStdString(GUTF8Encoding::instance()) + " ***\n";
}
