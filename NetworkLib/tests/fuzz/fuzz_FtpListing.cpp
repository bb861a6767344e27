// libFuzzer entry point: the text of one long listing, as any server may send it, and after a line
// "NLST" the names-only listing that goes with it. Cut into lines anywhere, the lines are the same;
// no line is longer than the cap; a line read alone or in the listing's order gives an entry with a
// name (where the line holds it as it stands, at its place in the line), a size of at least 0 and a
// time text of a shape read without the format parser; the names mended from the names-only listing
// are among those names and within their lines.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"
#include "NetworkLib/Ftp/GNListingLines.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>

#include <vector>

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

bool holds(const GBuffer& line, const GBuffer& part, int at)
{
    return at >= 0 && at + part.length() <= line.length() && line.mid(at, part.length()) == part;
}

void checkEntry(const GNKit::DirEntry& entry)
{
    FUZZ_CHECK(!entry.name.isEmpty());
    FUZZ_CHECK(entry.size >= 0);
    FUZZ_CHECK(entry.name.indexOf('\n', 0) < 0);
    FUZZ_CHECK(entry.nameStart < 0 || holds(entry.rawLine, entry.name, entry.nameStart));
    QDateTime time;
    FUZZ_CHECK(entry.timeText.isEmpty() || GNFtpListing::readCommonTime(entry.timeText, QDate(2026, 12, 14), time));
    GNFtpListing::readTime(entry.timeText, QDate(2026, 12, 14));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // What a listing skips is logged; millions of inputs need no log.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("torvex.network.ftp.warning=false"));
        return true;
    }();
    (void)quiet;
    if (size > 64 * 1024)
        size = 64 * 1024;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const Split whole = splitAt(text, 0);
    const Split cut = splitAt(text, size > 0 ? qsizetype(data[0]) % qsizetype(size) : 0);
    FUZZ_CHECK(whole.lines == cut.lines && whole.skipped == cut.skipped);

    GNFtpListing::Reader reader;
    std::vector<GNIPWorksMyFTP::Line> listed;
    GHashSet names;
    bool namesOnly = false;
    for (const QByteArray& line : whole.lines) {
        FUZZ_CHECK(!line.isEmpty() && line.size() <= kCap && !line.contains('\n'));
        // An exact-size copy, so a read past the line's end is caught.
        const GBuffer bytes(line.constData(), int(line.size()));
        if (namesOnly) {
            names.insert(bytes);
            continue;
        }
        if (line == "NLST") {
            namesOnly = true;
            continue;
        }
        GNKit::DirEntry alone;
        if (GNFtpListing::parseLongLine(bytes, alone)) {
            checkEntry(alone);
            FUZZ_CHECK(alone.rawLine == bytes);
        }
        GNKit::DirEntry entry;
        if (reader.line(bytes, entry)) {
            checkEntry(entry);
            listed.push_back(GNIPWorksMyFTP::lineOf(entry, names));
        }
    }
    reader.finish();

    // The names-only listing mends names only with names it holds, found within their lines.
    std::vector<GNIPWorksMyFTP::Line> mended = listed;
    GNIPWorksMyFTP::needsNames(mended);
    GNIPWorksMyFTP::applyNameColumn(mended, names);
    GNIPWorksMyFTP::applyLinkNames(mended, names);
    for (std::size_t i = 0; i < mended.size(); ++i) {
        const GBuffer& name = mended[i].name;
        FUZZ_CHECK(name == listed[i].name || (names.contains(name) && mended[i].rawLine.find(name, 0, false) >= 0));
    }
    return 0;
}
