// Kitwrangler's resource tree: its pictures, and nothing of the client's.
#include "ResourceChecks.h"

#include <QSize>
#include <QTest>

namespace {

struct KitwranglerPicture
{
    const char* path;
    int side;
};

// The placeholder pack icon has a pack's default icon size; the sources list shows 32-pixel
// icons; the status dots sit in a 20-pixel slot that does not enlarge them.
const KitwranglerPicture kKitwranglerPictures[] = {
    {":/Images/img_zelpack.png", 32},
    {":/Images/img_Installed.png", 32},
    {":/Images/img_Web.png", 32},
    {":/Images/img_Local.png", 32},
    {":/Images/img_Green.png", 16},
    {":/Images/img_Orange.png", 16},
    {":/Images/img_Grey.png", 16},
};

} // namespace

class tst_KitwranglerResources : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void treeHoldsOnlyTheseFiles();
};

void tst_KitwranglerResources::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("side");
    for (const KitwranglerPicture& picture : kKitwranglerPictures)
        QTest::newRow(picture.path) << QString::fromLatin1(picture.path) << picture.side;
}

void tst_KitwranglerResources::pictures()
{
    QFETCH(QString, path);
    QFETCH(int, side);
    RESOURCE_VERIFY(ResourceChecks::pictureProblem(path, QSize(side, side)));
}

void tst_KitwranglerResources::treeHoldsOnlyTheseFiles()
{
    QStringList listed;
    for (const KitwranglerPicture& picture : kKitwranglerPictures)
        listed << QString::fromLatin1(picture.path);
    RESOURCE_VERIFY(ResourceChecks::treeProblem(QStringLiteral(TORVEX_KITWRANGLER_TREE), listed));
}

QTEST_GUILESS_MAIN(tst_KitwranglerResources)
#include "tst_KitwranglerResources.moc"
