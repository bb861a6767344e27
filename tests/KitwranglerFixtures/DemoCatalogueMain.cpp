// Fills a folder with the demo pack catalogue (DemoCatalogue.h) for http_fixture.py to serve, and
// writes TorvexClient's application manifest for Kitwrangler's "--upgradeto".
#include "tests/KitwranglerFixtures/DemoCatalogue.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

// Takes three arguments in order: served folder, base address, manifest path. Exits with 0 when
// everything is written, 1 when a write failed and 2 on a wrong number of arguments.
int main(int argc, char** argv)
{
    // Has to be set before the application object is built, which picks its platform then;
    // offscreen lets the icons be drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream errors(stderr);
    // The program's own name counts as the first of the four.
    if (arguments.size() != 4) {
        errors << "usage: " << arguments.value(0) << " <served folder> <base address> <application manifest>" << Qt::endl;
        return 2;
    }
    if (!KitwranglerFixtures::WriteDemoCatalogue(arguments.at(1), arguments.at(2))) {
        errors << "cannot write the demo catalogue into " << arguments.at(1) << Qt::endl;
        return 1;
    }
    QFile manifest(arguments.at(3));
    const QByteArray bytes = KitwranglerFixtures::DemoClientApplication().xml();
    if (!manifest.open(QIODevice::WriteOnly) || manifest.write(bytes) != bytes.size() || !manifest.flush()) {
        errors << "cannot write " << arguments.at(3) << ": " << manifest.errorString() << Qt::endl;
        return 1;
    }
    return 0;
}
