// A program whose product data is destroyed at its end, so the string-file dump runs when its settings
// file lies beside it. Registers WinAnsi texts, a Unicode text, a text without an encoding and a
// table under a name that must not become a path.
#include "EncodingTestSupport.h"

#include "Foundation/Localization/GStringTable.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/QtBridge/GflConversions.h"
#include "Foundation/QtBridge/GflFlavorData.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    EncodingsStarted encodings;
    GStringTableRegistry::initialize();
    const GStringTablePair pairs[] = {{1, "one"}, {2, "tab\there \"q\" \\ \n\xfc"}};
    GStringTableRegistry::registerTable(GBuffer("enUS"), "WinAnsiEncoding", pairs, 2, false);
    GStringTableRegistry::tableFor(GString("enUS"))
        ->set(3, gflToGString(QString::fromUtf8("Ünïcode")), GUnicodeEncoding::instance());
    GStringTableRegistry::tableFor(GString("deDE"))->set(4, GString("plain"), nullptr);
    GStringTableRegistry::tableFor(GString("../escape"))->set(5, GString("x"), nullptr);
    gflSetFlavorData(new GflFlavorData(GBuffer("Probe"), GBuffer("Probe Product"), GBuffer("probe"), GBuffer(""),
                                       GBuffer("PRB"), 1, 0, 1, 0, 1, 0, GString()));
    gflSetFlavorData(nullptr);
    GStringTableRegistry::terminate();
    return 0;
}
