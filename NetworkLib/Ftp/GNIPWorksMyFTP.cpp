#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNFtpLineFields.h"
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Ftp/GNRemotePath.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kLinkArrow(" -> ");

std::string_view nameBytes(const GBuffer& bytes)
{
    return {bytes.constData(), std::size_t(bytes.length())};
}

// Whether the line's name may be another than the one its line gives: a line that cannot tell where
// its name begins, or a link whose line holds " -> " after the one it was cut at (a later arrow may
// share the blank that ends the first: "a -> -> b" is "a ->" linked to "b"). The one home of what
// needsNames and applyLineNames ask of a line.
bool mayBeOtherName(const GNIPWorksMyFTP::Line& line)
{
    const int end = line.nameStart + line.name.length();
    if (line.skip || line.nameStart < 1 || end > line.rawLine.length())
        return false;
    if (line.nameFrom >= 1 && line.nameStart >= line.nameFrom)
        return true;
    const std::string_view raw = nameBytes(line.rawLine);
    return line.isLink && raw.substr(std::size_t(end), kLinkArrow.size()) == kLinkArrow &&
           raw.find(kLinkArrow, std::size_t(end) + 1) != std::string_view::npos;
}

// Two polynomial hashes modulo the prime 2^31 - 1, on bases drawn once per process, so that no server
// can choose names that collide.
constexpr std::uint64_t kPrime = 0x7fffffff;

// Below 2^63 to below the prime, without a division.
std::uint64_t reduce(std::uint64_t x)
{
    x = (x & kPrime) + (x >> 31);
    x = (x & kPrime) + (x >> 31);
    return x >= kPrime ? x - kPrime : x;
}

struct Bases
{
    std::uint64_t a;
    std::uint64_t b;
};

const Bases& bases()
{
    static const Bases drawn{257 + QRandomGenerator::system()->bounded(quint64(kPrime - 300)),
                             257 + QRandomGenerator::system()->bounded(quint64(kPrime - 300))};
    return drawn;
}

// The hash of a byte string that its prefixes extend one byte at a time.
class PrefixHash
{
public:
    void add(unsigned char byte)
    {
        m_a = reduce(m_a * bases().a + byte + 1);
        m_b = reduce(m_b * bases().b + byte + 1);
    }
    std::uint64_t value() const { return m_a << 32 | m_b; }
    static std::uint64_t of(std::string_view bytes)
    {
        PrefixHash hash;
        for (const char c : bytes)
            hash.add(static_cast<unsigned char>(c));
        return hash.value();
    }

private:
    std::uint64_t m_a = 0;
    std::uint64_t m_b = 0;
};

// The same hash, built from a byte string's last byte back to its first: a line's suffixes, one byte
// longer at each step.
class SuffixHash
{
public:
    void prepend(unsigned char byte)
    {
        m_a = reduce(m_a + (byte + 1) * m_powerA);
        m_b = reduce(m_b + (byte + 1) * m_powerB);
        m_powerA = reduce(m_powerA * bases().a);
        m_powerB = reduce(m_powerB * bases().b);
    }
    std::uint64_t value() const { return m_a << 32 | m_b; }

private:
    std::uint64_t m_a = 0;
    std::uint64_t m_b = 0;
    std::uint64_t m_powerA = 1;
    std::uint64_t m_powerB = 1;
};

// Names by their hash, for the byte strings of a line hashed one byte at a time: 16 bytes a name.
class HashedNames
{
public:
    template <class Keep>
    HashedNames(const GHashSet& names, Keep keep)
    {
        names.forEach([&](const GBuffer& name) {
            if (keep(nameBytes(name)))
                m_names.emplace_back(PrefixHash::of(nameBytes(name)), &name);
        });
        std::sort(m_names.begin(), m_names.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    }
    bool empty() const { return m_names.empty(); }
    bool holds(std::uint64_t hash) const
    {
        const auto at = std::lower_bound(m_names.begin(), m_names.end(), hash, below);
        return at != m_names.end() && at->first == hash;
    }
    // Whether a name of this hash has these bytes.
    bool holds(std::uint64_t hash, std::string_view bytes) const
    {
        for (auto at = std::lower_bound(m_names.begin(), m_names.end(), hash, below);
             at != m_names.end() && at->first == hash; ++at)
            if (nameBytes(*at->second) == bytes)
                return true;
        return false;
    }

private:
    using Entry = std::pair<std::uint64_t, const GBuffer*>;
    static bool below(const Entry& entry, std::uint64_t hash) { return entry.first < hash; }

    std::vector<Entry> m_names;
};

} // namespace

GNIPWorksMyFTP::GNIPWorksMyFTP(GNKit::Ftp& kit, GNIPWorksFTPConnectionImp& connection)
    : m_kit(kit), m_connection(connection)
{
}

GNIPWorksMyFTP::Line GNIPWorksMyFTP::lineOf(const GNKit::DirEntry& entry, GHashSet& names)
{
    Line line;
    lineInto(entry, names, line);
    return line;
}

void GNIPWorksMyFTP::lineInto(const GNKit::DirEntry& entry, GHashSet& names, Line& line)
{
    line.rawLine = entry.rawLine;
    line.name = entry.name;
    line.isFolder = entry.isFolder;
    line.isLink = entry.isLink;
    line.size = entry.size;
    line.timeText = entry.timeText;
    line.nameStart = entry.nameStart;
    line.nameFrom = entry.nameFrom;
    line.skip = GNRemotePath::isHiddenName(line.name);
    if (line.skip)
        names.insert(line.name);
}

template <class Lines>
bool GNIPWorksMyFTP::needsNames(const Lines& lines)
{
    int plainColumn = INT_MAX;
    int paddedColumn = INT_MAX;
    int lastPadded = -1;
    for (const Line& line : lines) {
        if (line.skip || line.nameStart < 0 || line.nameStart + line.name.length() > line.rawLine.length())
            continue;
        if (mayBeOtherName(line))
            return true;
        const std::string_view raw = nameBytes(line.rawLine);
        const int at = line.nameStart;
        if (at >= 2 && GNFtpLine::isBlank(raw[std::size_t(at) - 1]) && GNFtpLine::isBlank(raw[std::size_t(at) - 2])) {
            paddedColumn = std::min(paddedColumn, at);
            lastPadded = std::max(lastPadded, at);
        } else {
            plainColumn = std::min(plainColumn, at);
        }
    }
    return lastPadded > (plainColumn != INT_MAX ? plainColumn : paddedColumn);
}

template <class Lines>
void GNIPWorksMyFTP::mendNames(Lines& lines, const GHashSet& names)
{
    applyNameColumn(lines, names);
    applyLineNames(lines, names);
}

namespace {

// A name of the names-only listing that a line holds: its bytes in the line and its hash.
struct Candidate
{
    int start;
    int end;
    std::uint64_t hash;
};

// The names one line may have, longest first, in a slice of the candidates of all lines.
struct Choice
{
    GNIPWorksMyFTP::Line* line;
    std::size_t first;
    std::size_t count;
    bool taken = false;
};

// GNIPWorksMyFTP::applyLineNames over the lines of any container.
void mendLineNames(const std::vector<GNIPWorksMyFTP::Line*>& lines, const GHashSet& names)
{
    // Every name by its hash. Each such line is read from the end of its name back to where the name
    // may begin, its suffix hashed at each blank and looked up; a link's line is also read forward
    // from each place its name may begin (a few: the reader's, a clock's before it, the end of the
    // blanks it begins with), its prefix looked up at every later " -> ". Linear in the lines'
    // lengths; only the name a line takes is compared byte by byte.
    const HashedNames hashed(names, [](std::string_view) { return true; });
    bool arrowNames = false;
    names.forEach([&](const GBuffer& name) {
        arrowNames = arrowNames || nameBytes(name).find(kLinkArrow) != std::string_view::npos;
    });
    std::vector<Candidate> candidates;
    std::vector<Choice> choices;
    // The names that lines have taken: those of the lines that tell their names, then those chosen.
    std::unordered_set<std::uint64_t> claimed;
    for (GNIPWorksMyFTP::Line* each : lines) {
        GNIPWorksMyFTP::Line& line = *each;
        if (line.skip)
            continue;
        if (!mayBeOtherName(line)) {
            claimed.insert(PrefixHash::of(nameBytes(line.name)));
            continue;
        }
        const std::string_view raw = nameBytes(line.rawLine);
        const int end = line.nameStart + line.name.length();
        const int from = line.nameFrom >= 1 ? line.nameFrom : line.nameStart;
        const std::size_t first = candidates.size();
        const auto startsName = [&](int at) {
            return at == line.nameStart || (line.nameFrom >= 1 && GNFtpLine::isBlank(raw[std::size_t(at) - 1]));
        };
        SuffixHash suffix;
        for (int at = end - 1; at >= from; --at) {
            suffix.prepend(static_cast<unsigned char>(raw[std::size_t(at)]));
            if (startsName(at) && hashed.holds(suffix.value()))
                candidates.push_back({at, end, suffix.value()});
        }
        if (line.isLink && arrowNames && raw.substr(std::size_t(end), kLinkArrow.size()) == kLinkArrow) {
            int afterBlanks = line.nameStart;
            while (afterBlanks < end && GNFtpLine::isBlank(raw[std::size_t(afterBlanks)]))
                ++afterBlanks;
            for (int start = from; start <= afterBlanks; ++start) {
                if (!startsName(start) || (start > line.nameStart && start < afterBlanks))
                    continue;
                PrefixHash prefix;
                for (std::size_t at = std::size_t(start); at < raw.size(); ++at) {
                    if (at > std::size_t(end) && raw[at] == ' ' && raw.substr(at, kLinkArrow.size()) == kLinkArrow &&
                        hashed.holds(prefix.value()))
                        candidates.push_back({start, int(at), prefix.value()});
                    prefix.add(static_cast<unsigned char>(raw[at]));
                }
            }
        }
        std::sort(candidates.begin() + std::ptrdiff_t(first), candidates.end(),
                  [](const Candidate& a, const Candidate& b) {
                      return a.end - a.start != b.end - b.start ? a.end - a.start > b.end - b.start : a.start < b.start;
                  });
        choices.push_back({&line, first, candidates.size() - first});
    }
    const auto bytesOf = [&](const Choice& choice, const Candidate& candidate) {
        return nameBytes(choice.line->rawLine)
            .substr(std::size_t(candidate.start), std::size_t(candidate.end - candidate.start));
    };
    const auto take = [&](Choice& choice, const Candidate& candidate) {
        GNIPWorksMyFTP::Line& line = *choice.line;
        choice.taken = true;
        claimed.insert(candidate.hash);
        if (candidate.start == line.nameStart && candidate.end == line.nameStart + line.name.length())
            return;
        const std::string_view raw = nameBytes(line.rawLine);
        const int nameStart = line.nameStart;
        line.rawLine.midInto(candidate.start, candidate.end - candidate.start, line.name);
        // Only a name that takes or gives up more than blanks changes what the date's columns are.
        const std::string_view between = raw.substr(std::size_t(std::min(candidate.start, nameStart)),
                                                     std::size_t(std::abs(candidate.start - nameStart)));
        if (std::any_of(between.begin(), between.end(), [](char c) { return !GNFtpLine::isBlank(c); }))
            line.timeText = GNFtpListing::timeForName(line.rawLine, candidate.start);
        line.nameStart = candidate.start;
    };
    // The free names of a choice, the first of them (the longest) verified byte by byte.
    const auto freeNames = [&](const Choice& choice, const Candidate*& longest) {
        std::size_t count = 0;
        longest = nullptr;
        for (std::size_t i = choice.first; i < choice.first + choice.count; ++i) {
            const Candidate& candidate = candidates[i];
            if (claimed.count(candidate.hash) || (!longest && !hashed.holds(candidate.hash, bytesOf(choice, candidate))))
                continue;
            if (!longest)
                longest = &candidate;
            ++count;
        }
        return count;
    };
    // Each name serves one line: a line that has one name no other line has taken takes it; then, in
    // order, each line takes the longest of its names that is still free. A line none of whose names
    // is free (the listings disagree) keeps its own when the names hold it, else takes the longest.
    const Candidate* longest = nullptr;
    for (Choice& choice : choices)
        if (freeNames(choice, longest) == 1)
            take(choice, *longest);
    for (Choice& choice : choices) {
        if (choice.taken || choice.count == 0)
            continue;
        if (freeNames(choice, longest) > 0) {
            take(choice, *longest);
            continue;
        }
        const GNIPWorksMyFTP::Line& line = *choice.line;
        const int end = line.nameStart + line.name.length();
        const Candidate* own = nullptr;
        for (std::size_t i = choice.first; i < choice.first + choice.count && !own; ++i)
            if (candidates[i].start == line.nameStart && candidates[i].end == end)
                own = &candidates[i];
        for (std::size_t i = choice.first; i < choice.first + choice.count && !own; ++i)
            if (hashed.holds(candidates[i].hash, bytesOf(choice, candidates[i])))
                own = &candidates[i];
        if (own)
            take(choice, *own);
    }
}

} // namespace

template <class Lines>
void GNIPWorksMyFTP::applyLineNames(Lines& lines, const GHashSet& names)
{
    if (std::none_of(lines.begin(), lines.end(), mayBeOtherName))
        return;
    std::vector<Line*> all;
    all.reserve(lines.size());
    for (Line& line : lines)
        all.push_back(&line);
    mendLineNames(all, names);
}

template <class Lines>
void GNIPWorksMyFTP::applyNameColumn(Lines& lines, const GHashSet& names)
{
    // Lines that cannot tell where their names begin take theirs one by one (applyLineNames).
    const auto inColumn = [](const Line& line) { return !line.skip && line.nameFrom < 0; };
    int longestLine = 0;
    for (const Line& line : lines)
        if (inColumn(line))
            longestLine = std::max(longestLine, line.rawLine.length());
    int longestName = 0;
    names.forEach([&](const GBuffer& name) { longestName = std::max(longestName, name.length()); });
    const int column = longestLine - longestName;
    if (column < 1)
        return;
    GBuffer tail;
    for (const Line& line : lines) {
        if (!inColumn(line))
            continue;
        if (line.rawLine.length() < column)
            return;
        // Looked up in place, without a copy.
        tail.borrow(line.rawLine.constData() + column, line.rawLine.length() - column,
                    line.rawLine.length() - column);
        if (!names.contains(tail))
            return;
    }
    for (Line& line : lines) {
        if (inColumn(line)) {
            line.rawLine.midInto(column, line.rawLine.length() - column, line.name);
            line.nameStart = column;
        }
    }
}

template bool GNIPWorksMyFTP::needsNames(const std::vector<Line>&);
template bool GNIPWorksMyFTP::needsNames(const std::deque<Line>&);
template void GNIPWorksMyFTP::mendNames(std::vector<Line>&, const GHashSet&);
template void GNIPWorksMyFTP::mendNames(std::deque<Line>&, const GHashSet&);
template void GNIPWorksMyFTP::applyLineNames(std::vector<Line>&, const GHashSet&);
template void GNIPWorksMyFTP::applyLineNames(std::deque<Line>&, const GHashSet&);
template void GNIPWorksMyFTP::applyNameColumn(std::vector<Line>&, const GHashSet&);
template void GNIPWorksMyFTP::applyNameColumn(std::deque<Line>&, const GHashSet&);

int GNIPWorksMyFTP::list(const GBuffer& folder, GNFtpItemCallback* callback)
{
    const GBuffer listed = GNRemotePath::join(m_kit.text(GNKit::FtpRole::RemotePath), folder);
    m_lines.clear();
    m_names.emplace();
    // In every case the routing comes back and the listing's storage goes.
    struct Done
    {
        GNIPWorksMyFTP& self;
        Routing saved;
        ~Done()
        {
            self.m_routing = saved;
            std::deque<Line>().swap(self.m_lines);
            self.m_names.reset();
        }
    } done{*this, m_routing};
    m_routing = Routing::Long;
    const int code = m_kit.run(GNKit::FtpMethod::ListLong);
    if (code != GNKit::Code::Success)
        return code;
    // A server that refuses the names alone (some answer 550 for an empty folder), or fails on
    // them, costs only the mending of names.
    bool named = false;
    if (needsNames(m_lines) && !m_connection.isAborted()) {
        m_routing = Routing::Names;
        named = m_kit.run(GNKit::FtpMethod::ListNames) == GNKit::Code::Success;
    }
    m_routing = done.saved;
    if (m_connection.isAborted())
        return GNKit::Code::Interrupted;
    if (named)
        mendNames(m_lines, *m_names);
    const QDate today = QDate::currentDate();
    std::deque<Line> lines;
    lines.swap(m_lines);
    m_names.reset();
    // Listings repeat their time texts; each distinct one is read once. The keys are the lines' own
    // texts, which stay while the lines do, hashed with this process's own bases: the texts are the
    // server's, and a hash it could predict would let it put them all in one bucket.
    struct TimeHash
    {
        // One of the two polynomials is enough to spread a map's keys, at half the cost.
        std::size_t operator()(std::string_view text) const
        {
            const std::uint64_t base = bases().a;
            std::uint64_t hash = 0;
            for (const char c : text)
                hash = reduce(hash * base + static_cast<unsigned char>(c) + 1);
            return std::size_t(hash);
        }
    };
    std::unordered_map<std::string_view, QDateTime, TimeHash> times;
    // One item for all: the lines give up their names, and the callback copies what it keeps.
    GNFtpItem item;
    item.path = listed;
    for (Line& line : lines) {
        if (m_connection.isAborted())
            return GNKit::Code::Interrupted;
        if (line.skip)
            continue;
        item.isFolder = line.isFolder;
        item.isLink = line.isLink;
        item.name.swap(line.name);
        item.size = line.size;
        const std::string_view key(line.timeText.constData(), std::size_t(line.timeText.length()));
        auto known = times.find(key);
        if (known == times.end())
            known = times.emplace(key, GNFtpListing::readTime(line.timeText, today)).first;
        item.modified = known->second;
        if (callback)
            callback->item(item);
    }
    return code;
}

void GNIPWorksMyFTP::directoryEntry(const GNKit::DirEntry& entry)
{
    if (!m_names)
        return;
    if (m_routing == Routing::Long)
        lineInto(entry, *m_names, m_lines.emplace_back());
    else if (m_routing == Routing::Names)
        m_names->insert(entry.name);
}

void GNIPWorksMyFTP::trailLine(const GBuffer& line)
{
    m_connection.trailLine(line);
}

void GNIPWorksMyFTP::transferred(std::int64_t bytesSoFar)
{
    m_connection.transferred(bytesSoFar);
}
