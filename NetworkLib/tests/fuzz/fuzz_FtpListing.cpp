// libFuzzer entry point: the text of one long listing, as any server may send it. Cut into lines
// anywhere, the lines are the same; no line is longer than the cap; a line read alone or in the
// listing's order gives an entry with a name, a size of at least 0 and a time text that reads
// without harm, and a line read alone keeps its raw text.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNListingLines.h"

#include <QByteArray>
#include <QList>

namespace {

constexpr qsizetype kCap = 512;

struct Split
{
    QList<QByteArray> lines;
    QList<qsizetype> skipped;
};

Split splitAt(const QByteArray& text, qsizetype cut)
{
    Split split;
    GNListingLines lines(kCap);
    const auto take = [&](const char* bytes, qsizetype count) { split.lines.append(QByteArray(bytes, count)); };
    const auto skip = [&](qsizetype count) { split.skipped.append(count); };
    lines.feed(text.constData(), cut, take, skip);
    lines.feed(text.constData() + cut, text.size() - cut, take, skip);
    lines.finish(take, skip);
    return split;
}

void checkEntry(const GNKit::DirEntry& entry)
{
    FUZZ_CHECK(!entry.name.isEmpty());
    FUZZ_CHECK(entry.size >= 0);
    FUZZ_CHECK(entry.name.indexOf('\n', 0) < 0);
    GNFtpListing::readTime(entry.timeText, QDate(2026, 12, 14));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        size = 64 * 1024;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const Split whole = splitAt(text, 0);
    const Split cut = splitAt(text, size > 0 ? qsizetype(data[0]) % qsizetype(size) : 0);
    FUZZ_CHECK(whole.lines == cut.lines && whole.skipped == cut.skipped);

    GNFtpListing::Reader reader;
    for (const QByteArray& line : whole.lines) {
        FUZZ_CHECK(!line.isEmpty() && line.size() <= kCap && !line.contains('\n'));
        // An exact-size copy, so a read past the line's end is caught.
        const GBuffer bytes(line.constData(), int(line.size()));
        GNKit::DirEntry alone;
        if (GNFtpListing::parseLongLine(bytes, alone)) {
            checkEntry(alone);
            FUZZ_CHECK(alone.rawLine == bytes);
        }
        GNKit::DirEntry entry;
        if (reader.line(bytes, entry))
            checkEntry(entry);
    }
    reader.clear();
    return 0;
}
