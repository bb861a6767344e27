// Starts and stops the foundation library as the client does (twice counted, so the inner stop must
// leave everything up), writes the support report in between, and answers 0 when all went well. Run
// under the sanitizers, it shows that the last stop leaves nothing behind.
#include "Foundation/Core/GString.h"
#include "Foundation/Framework/GBasicFrameworkLayer.h"
#include "Foundation/QtBridge/GflFlavorData.h"
#include "Foundation/QtBridge/GflSupportInfo.h"

#include <cstdio>

int main()
{
    if (!GBasicFrameworkLayer::Initialize()) {
        std::fputs("GBasicFrameworkLayer::Initialize() fail\n", stderr);
        return 1;
    }
    GBasicFrameworkLayer::Initialize();
    GBasicFrameworkLayer::Terminate();
    gflSetFlavorData(new GflFlavorData(GBuffer("Smoke"), GBuffer("Smoke"), GBuffer("Smoke"), GBuffer(""),
                                       GBuffer("SM"), 1, 0, 0, 0, 1, 0, GString("")));
    gflSetSupportInfo(new GflSupportInfo);
    GString report;
    gflSupportInfo()->getSupportInfo(report, nullptr, true);
    const bool reported = !report.isEmpty();
    gflSetSupportInfo(nullptr);
    gflSetFlavorData(nullptr);
    GBasicFrameworkLayer::Terminate();
    const bool stopped = GBasicFrameworkLayer::startCount() == 0;
    if (!reported || !stopped) {
        std::fputs("framework smoke run failed\n", stderr);
        return 1;
    }
    return 0;
}
