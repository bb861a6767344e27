/*
 * Derives the "Beta" text from the registered product data; a first call made before that data is
 * registered fixes the answer as empty.
 */
#include "AboutLayer/ReleaseTypeText.h"

#include "Foundation/QtBridge/GflFlavorData.h"

namespace {

QString readReleaseTypeText()
{
    const GflFlavorData* data = gflFlavorData();
    const int buildType = data ? data->getBuildType() : 0;
    return buildType == GflFlavorData::Alpha || buildType == GflFlavorData::Beta ? QStringLiteral("Beta") : QString();
}

} // namespace

QString releaseTypeText()
{
    static const QString text = readReleaseTypeText();
    return text;
}
