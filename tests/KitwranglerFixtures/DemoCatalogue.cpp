/*
 * Builds the demo packs as in-memory blueprints and writes them out as one flat folder of pack
 * files, icons and two XML lists. DemoPacks assembles the listed packs and stamps each with its
 * addresses, and WriteDemoCatalogue writes those packs and the older French one, then the icons,
 * then the lists. Addresses and written files agree because both take the pack file names from
 * DemoPackFileName. The addresses point below "/files/" while the files lie directly in the served
 * folder, so the server has to map one to the other. Translations are read from Qt resources,
 * pictures are drawn on the spot.
 */
#include "tests/KitwranglerFixtures/DemoCatalogue.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace KitwranglerFixtures {

namespace {

// One icon to draw: the name is the file name without ".png", the colour fills the square.
struct DemoPicture
{
    QString name;
    QColor colour;
};

// A square of the colour with a lighter disc: no text, so no font is needed to draw it.
QByteArray demoPicturePng(const QColor& colour, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    {
        // The inner scope destroys the painter before the image is saved, so no painting is still
        // active on it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour.lighter(160));
        // The disc leaves a margin of a fifth on each side: for side 32 it starts at 6.4 and is
        // 19.2 wide.
        painter.drawEllipse(QRectF(side * 0.2, side * 0.2, side * 0.6, side * 0.6));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix from which Qt could tell it.
    image.save(&buffer, "PNG");
    return bytes;
}

const QString kDemoClientVersion = QStringLiteral("10");

// The programs' translation files of a language, as the catalogue's build made them.
QByteArray demoTranslation(const QString& fileName)
{
    // A resource that cannot be opened gives an empty array, which demoLanguagePack packs under
    // the same name.
    QFile file(QStringLiteral(":/demo-translations/") + fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A language pack as a real one is: the client's texts in the language (the files the client reads
// from the language folder's "Strings": "Common_<code>.qm" names the language, "qt_<code>.qm" holds
// Qt's own texts such as the standard buttons), Kitwrangler's (read from its "i18n" folder when it is
// started in that language, with Qt's own) and the help pages.
PackBlueprint demoLanguagePack(
    const QString& language, const QString& description, const QString& home, int packVersion = 1)
{
    // The "10" in this path is written out, while TargetVersion below takes kDemoClientVersion, so
    // a new client version means changing both, and the path in demoFrenchPack too.
    const QString folder = QStringLiteral("Korvane/TorvexClient/10/") + language;
    PackBlueprint pack = PackBlueprint::languagePack(QStringLiteral("lang_") + language, language, packVersion)
                             .withField(QStringLiteral("TargetVersion"), kDemoClientVersion)
                             .withField(QStringLiteral("Description"), description)
                             .withFile(folder + QStringLiteral("/Docs/home.htm"), home.toUtf8());
    // For frFR the first name is "Common_frFR.qm"; the same name serves as resource name and as
    // file name in the pack.
    for (const char* part : {"Common", "GuiCommon", "Client", "qt"}) {
        const QString name = QString::fromLatin1(part) + QLatin1Char('_') + language + QStringLiteral(".qm");
        pack.withFile(folder + QStringLiteral("/Strings/") + name, demoTranslation(name));
    }
    const QString kitwranglerStrings = QStringLiteral("Korvane/Kitwrangler/i18n/") + language + QStringLiteral("/Strings/");
    for (const char* part : {"Kitwrangler", "qt"}) {
        const QString name = QString::fromLatin1(part) + QLatin1Char('_') + language + QStringLiteral(".qm");
        pack.withFile(kitwranglerStrings + name, demoTranslation(name));
    }
    return pack;
}

// Returns the first manifest field with exactly this name, or an empty string when there is none.
QString packField(const PackBlueprint& pack, const QString& name)
{
    for (const auto& field : pack.manifest) {
        if (field.first == name)
            return field.second;
    }
    return QString();
}

// The French pack in its two versions: version 2 writes the help page anew, adds a quick start and
// drops the page on what was new in version 1, so updating to it leaves that page to be removed.
PackBlueprint demoFrenchPack(int packVersion)
{
    const QString docs = QStringLiteral("Korvane/TorvexClient/10/frFR/Docs/");
    // Version 1 relies on the default packVersion of demoLanguagePack; another number gets the
    // newer contents and is passed on as the pack's version.
    if (packVersion == 1) {
        return demoLanguagePack(QStringLiteral("frFR"), QStringLiteral("French texts and help"),
            QStringLiteral("<html><body><p>Torvex Client : aide</p></body></html>"))
            .withFile(docs + QStringLiteral("nouveautes.htm"),
                "<html><body><p>Nouveaut&eacute;s de la version 1</p></body></html>");
    }
    return demoLanguagePack(QStringLiteral("frFR"), QStringLiteral("French texts and help, with a quick start"),
        QStringLiteral("<html><body><p>Torvex Client : aide (version 2)</p></body></html>"), packVersion)
        .withFile(docs + QStringLiteral("demarrage.htm"), "<html><body><p>D&eacute;marrage rapide</p></body></html>");
}

// The icons are drawn from demoIconColours, so a pack's key needs an entry there for this name to
// exist in the served folder.
QString demoIconName(const PackBlueprint& pack)
{
    return pack.key + QStringLiteral(".png");
}

// The pack's file and icon addresses below the served folder's "files/".
PackBlueprint& withDemoAddresses(PackBlueprint& pack, const QString& baseAddress)
{
    // Needs the PackVersion field already in place, since the file name is made from it. The base
    // address comes without a trailing slash. Changes the given pack and returns that same one.
    const QString files = baseAddress + QStringLiteral("/files/");
    pack.withField(QStringLiteral("Url"), files + DemoPackFileName(pack));
    pack.withField(QStringLiteral("IconURI"), files + demoIconName(pack));
    return pack;
}

const QVector<DemoPicture>& demoIconColours()
{
    static const QVector<DemoPicture> colours {{QStringLiteral("lang_deDE"), QColor(0xd0, 0x90, 0x20)},
        {QStringLiteral("lang_frFR"), QColor(0x30, 0x60, 0xc0)}, {QStringLiteral("demo_sheets"), QColor(0x40, 0xa0, 0x60)}};
    return colours;
}

// Replaces a file already there but makes no folders. The flush counts towards success because
// write may only have filled QFile's buffer, and a disk error can show up first when it is
// emptied.
bool writeDemoFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

ApplicationBlueprint DemoClientApplication()
{
    return {QStringLiteral("Torvex Client"), QStringLiteral("TorvexClient"), kDemoClientVersion, QStringLiteral("0"),
        {{QStringLiteral("TorvexClient"), kDemoClientVersion}}};
}

QVector<PackBlueprint> DemoPacks(const QString& baseAddress)
{
    // Starts from a language pack with an empty language, then sets the fields that make it a tool
    // pack.
    PackBlueprint sheets = PackBlueprint::languagePack(QStringLiteral("demo_sheets"), QString(), 1)
                               .withField(QStringLiteral("UniqueID"), QStringLiteral("torvex-demo-sheets"))
                               .withField(QStringLiteral("Name"), QStringLiteral("Demo sheets"))
                               .withField(QStringLiteral("Type"), QStringLiteral("Configurator"))
                               .withField(QStringLiteral("TargetVersion"), kDemoClientVersion)
                               .withField(QStringLiteral("Description"), QStringLiteral("Sheet pictures for the demo flows"))
                               .withField(QStringLiteral("Compatibility"), QStringLiteral("Torvex Client 10 and later"))
                               .withFile(QStringLiteral("Korvane/Configurators/DemoSheets/sheet-a.png"),
                                   demoPicturePng(QColor(0x90, 0x40, 0xa0), 64))
                               .withFile(QStringLiteral("Korvane/Configurators/DemoSheets/sheet-b.png"),
                                   demoPicturePng(QColor(0xa0, 0x50, 0x30), 64));
    QVector<PackBlueprint> packs {
        demoLanguagePack(QStringLiteral("deDE"), QStringLiteral("German texts and help"),
            QStringLiteral("<html><body><p>Torvex Client: Hilfe</p></body></html>")),
        demoFrenchPack(2),
        sheets,
    };
    // Taken by non-const reference so the addresses land in the packs of the vector, not in
    // copies.
    for (PackBlueprint& pack : packs)
        withDemoAddresses(pack, baseAddress);
    return packs;
}

PackBlueprint DemoPackBeforeUpdate(const QString& baseAddress)
{
    PackBlueprint pack = demoFrenchPack(1);
    // The reference returned here names the local pack, and the by-value return type copies it
    // before that pack is gone.
    return withDemoAddresses(pack, baseAddress);
}

QString DemoPackFileName(const PackBlueprint& pack)
{
    // The version keeps the two French packs apart: they share a key, but their names end in
    // "_v1.zelpack" and "_v2.zelpack", so both can lie in one folder.
    return pack.key + QStringLiteral("_v") + packField(pack, QStringLiteral("PackVersion")) + QStringLiteral(".zelpack");
}

bool WriteDemoCatalogue(const QString& servedFolder, const QString& baseAddress)
{
    const QString folder = servedFolder + QLatin1Char('/');
    const QVector<PackBlueprint> packs = DemoPacks(baseAddress);
    // The older French pack joins only this temporary list. The pack list below is made from packs
    // alone, which is what keeps version 1 unlisted.
    for (const PackBlueprint& pack : packs + QVector<PackBlueprint> {DemoPackBeforeUpdate(baseAddress)}) {
        if (!WritePack(folder + DemoPackFileName(pack), pack))
            return false;
    }
    for (const DemoPicture& icon : demoIconColours()) {
        if (!writeDemoFile(folder + icon.name + QStringLiteral(".png"), demoPicturePng(icon.colour, 32)))
            return false;
    }
    // The lists come last, after the packs and icons they refer to. A failure at any step returns
    // false and leaves the files written so far in place.
    return writeDemoFile(folder + QStringLiteral("getPackInfo.xml"), PackListXml(packs))
        && writeDemoFile(folder + QStringLiteral("getAppsInfo.xml"), ApplicationListXml({DemoClientApplication()}));
}

} // namespace KitwranglerFixtures
