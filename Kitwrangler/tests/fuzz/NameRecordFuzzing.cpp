#include "NameRecordFuzzing.h"

#include "Kitwrangler/Zip/ZipEntryName.h"

#include <QByteArray>

namespace {

bool hasForbiddenCharacter(const QString& name)
{
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        if (unit < 32 || unit == 127 || unit == 0xFFFD || unit == 0xFFFC || QStringLiteral("*?\"<>|").contains(c))
            return true;
    }
    return false;
}

} // namespace

bool checkArbitraryNameRecord(const std::uint8_t* data, std::size_t size, QString* problem)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Korvane::ZipNameRecord record = Korvane::ParseZipNameRecord(bytes);
    QString found;
    if (record.found && (!bytes.contains("\xD3\xD7") || !bytes.contains("\xEF\xBB\xBF")))
        found = QStringLiteral("a name record without its tag or mark");
    const QString name = Korvane::DecodeZipEntryName(bytes, bytes);
    if (found.isEmpty() && hasForbiddenCharacter(name))
        found = QStringLiteral("a character that should have been replaced: ") + name;
    if (found.isEmpty() && name != name.normalized(QString::NormalizationForm_C))
        found = QStringLiteral("a name that is not composed: ") + name;
    // The extra field is walked record by record: standard records in front (times, zip64) change
    // nothing of what the records behind them give.
    const QByteArray standard(
        "\x55\x54\x05\x00\x03\x00\x00\x00\x00\x01\x00\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00", 21);
    if (found.isEmpty() && Korvane::DecodeZipEntryName(bytes, standard + bytes) != name)
        found = QStringLiteral("a name that standard records in front of its records change: ") + name;
    if (problem)
        *problem = found;
    return found.isEmpty();
}
