// libFuzzer entry point: the text of one long listing, as any server may send it, and after a line
// "NLST" the names-only listing that goes with it. Cut into lines anywhere, the lines are the same
// (with a small cap, so that lines over it are tried too); no line is longer than the cap; a line
// read alone or in the listing's order (lines as long as the kit takes them) gives an entry with a
// name (where the line holds it as it stands, at its place in the line, and where it may begin no
// later), a size of at least 0 and a time text of a shape read without the format parser; the names
// given to the lines that cannot tell theirs (from the listing's layout and the names-only listing)
// are held by their lines where those lines say a name may lie, their time texts of such a shape
// too, and a line that tells its name keeps it. Run it with long inputs: -max_len=65536.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"
#include "NetworkLib/Ftp/GNListingLines.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype kSmallCap = 512;

struct Split
{
    QList<QByteArray> lines;
    QList<qsizetype> skipped;
};

Split splitAt(const QByteArray& text, qsizetype cut, qsizetype cap)
{
    Split split;
    GNListingLines lines(cap);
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

void checkTime(const GBuffer& timeText)
{
    QDateTime time;
    FUZZ_CHECK(timeText.isEmpty() || GNFtpListing::readCommonTime(timeText, QDate(2026, 12, 14), time));
    GNFtpListing::readTime(timeText, QDate(2026, 12, 14));
}

void checkEntry(const GNKit::DirEntry& entry)
{
    FUZZ_CHECK(!entry.name.isEmpty());
    FUZZ_CHECK(entry.size >= 0);
    FUZZ_CHECK(entry.name.indexOf('\n', 0) < 0);
    FUZZ_CHECK(entry.nameStart < 0 || holds(entry.rawLine, entry.name, entry.nameStart));
    FUZZ_CHECK(entry.nameFrom < 0 || (entry.nameStart >= entry.nameFrom && entry.nameFrom > 0));
    FUZZ_CHECK(entry.nameTo < 0 ||
               (entry.nameTo >= entry.nameStart + entry.name.length() && entry.nameTo <= entry.rawLine.length()));
    checkTime(entry.timeText);
}

bool onlyBlanksMoved(const GNIPWorksMyFTP::Line& listed, const GNIPWorksMyFTP::Line& placed)
{
    const int from = std::min(listed.nameStart, placed.nameStart);
    const int to = std::max(listed.nameStart, placed.nameStart);
    for (int at = from; at < to; ++at)
        if (!GNFtpLine::isBlank(listed.rawLine.constData()[at]))
            return false;
    return listed.nameFrom >= 1 && placed.nameStart >= listed.nameFrom &&
           placed.nameStart + placed.name.length() == listed.nameStart + listed.name.length() &&
           holds(placed.rawLine, placed.name, placed.nameStart);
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
    const qsizetype at = size > 0 ? qsizetype(data[0]) % qsizetype(size) : 0;
    for (const qsizetype cap : {kSmallCap, qsizetype(GNFtpListing::MaxLineBytes)}) {
        const Split whole = splitAt(text, 0, cap);
        const Split cut = splitAt(text, at, cap);
        FUZZ_CHECK(whole.lines == cut.lines && whole.skipped == cut.skipped);
        for (const QByteArray& line : whole.lines)
            FUZZ_CHECK(!line.isEmpty() && line.size() <= cap && !line.contains('\n'));
    }
    const Split whole = splitAt(text, 0, GNFtpListing::MaxLineBytes);

    GNFtpListing::Reader reader;
    std::vector<GNIPWorksMyFTP::Line> listed;
    GHashSet names;
    bool namesOnly = false;
    for (const QByteArray& line : whole.lines) {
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

    // The names the lines that cannot tell theirs get lie within their lines, where the lines say a
    // name may; a line that cannot tell asks for the names-only listing. Refused, the names-only
    // listing leaves the listing's layout alone to tell.
    for (const GHashSet& given : {names, GHashSet()}) {
        std::vector<GNIPWorksMyFTP::Line> mended = listed;
        GNIPWorksMyFTP::applyNameColumn(mended);
        std::vector<GNIPWorksMyFTP::Line> placed = mended;
        const bool asked = GNIPWorksMyFTP::needsNames(mended);
        GNIPWorksMyFTP::applyLineNames(mended, given);
        for (std::size_t i = 0; i < mended.size(); ++i) {
            const GNIPWorksMyFTP::Line& line = mended[i];
            const GNIPWorksMyFTP::Line& before = placed[i];
            // The column only moves where a name that may begin with blanks begins, within those
            // blanks; a line that tells its name keeps it.
            FUZZ_CHECK(before.name == listed[i].name || onlyBlanksMoved(listed[i], before));
            // A line the column leaves unable to tell its name asks for the names-only listing.
            FUZZ_CHECK(listed[i].skip ||
                       (before.nameFrom < 0 && before.nameTo <= before.nameStart + before.name.length()) || asked);
            if (line.name != before.name) {
                const int earliest = before.nameFrom >= 1 ? before.nameFrom : before.nameStart;
                const int latest = std::max(before.nameStart + before.name.length(), before.nameTo);
                FUZZ_CHECK(!line.name.isEmpty() && holds(line.rawLine, line.name, line.nameStart));
                FUZZ_CHECK(line.nameStart >= earliest && before.nameStart >= 0);
                // A link's name may run on to a later " -> ".
                FUZZ_CHECK(before.isLink || line.nameStart + line.name.length() <= latest);
                FUZZ_CHECK(before.nameFrom >= 1 || before.nameTo >= 1 || before.isLink);
            }
            checkTime(line.timeText);
        }
    }
    return 0;
}
