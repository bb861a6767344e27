#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNFtpLineFields.h"
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Ftp/GNRemotePath.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <optional>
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

int nameEnd(const GNIPWorksMyFTP::Line& line)
{
    return line.nameStart + line.name.length();
}

// Whether the line holds its name where the reader says (host systems' names are not looked at).
bool holdsName(const GNIPWorksMyFTP::Line& line)
{
    return !line.skip && line.nameStart >= 0 && nameEnd(line) <= line.rawLine.length();
}

// Whether the line tells where its name begins and ends.
bool tellsName(const GNIPWorksMyFTP::Line& line)
{
    return line.nameFrom < 0 && line.nameTo < 0;
}

// Where a name of a line that may begin with the blanks before it has its first byte that is no
// blank (its end for a name of blanks alone): a name padded before, or one that begins with blanks.
// -1 for any other line.
int paddedStart(const GNIPWorksMyFTP::Line& line)
{
    if (!holdsName(line) || line.nameFrom < 1 || line.nameFrom > line.nameStart)
        return -1;
    const char* raw = line.rawLine.constData();
    int at = line.nameFrom;
    while (at < nameEnd(line) && GNFtpLine::isBlank(raw[at]))
        ++at;
    return at > line.nameFrom && at >= line.nameStart ? at : -1;
}

// Whether the line's name may be another than the one its line gives: a line that cannot tell where
// its name begins or ends, or a link whose line holds " -> " after the one it was cut at (a later
// arrow may share the blank that ends the first: "a -> -> b" is "a ->" linked to "b"). The one home
// of what needsNames and applyLineNames ask of a line.
bool mayBeOtherName(const GNIPWorksMyFTP::Line& line)
{
    if (!holdsName(line))
        return false;
    const int end = nameEnd(line);
    if ((line.nameFrom >= 1 && line.nameStart >= line.nameFrom) ||
        (line.nameTo > end && line.nameTo <= line.rawLine.length()))
        return true;
    const std::string_view raw = nameBytes(line.rawLine);
    return line.isLink && line.nameStart >= 1 && raw.substr(std::size_t(end), kLinkArrow.size()) == kLinkArrow &&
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
    line.nameTo = entry.nameTo;
    line.skip = GNRemotePath::isHiddenName(line.name);
    if (line.skip)
        names.insert(line.name);
}

template <class Lines>
void GNIPWorksMyFTP::applyNameColumn(Lines& lines)
{
    // The column is the one where every line that tells its name begins it; none when they differ.
    int column = -1;
    for (const Line& line : lines) {
        if (!holdsName(line) || !tellsName(line))
            continue;
        if (column >= 0 && line.nameStart != column)
            return;
        column = line.nameStart;
    }
    if (column < 1)
        return;
    // A line that may begin its name with blanks and reads it from the column tells it. The column is
    // the padded names' only where one of them is read from it: a server may pad another column to
    // another width ("<DIR>" to where names begin, sizes to one blank before them); then the names
    // that begin after it begin in it.
    bool padsToColumn = false;
    for (Line& line : lines) {
        if (paddedStart(line) >= 0 && line.nameStart == column) {
            line.nameFrom = -1;
            padsToColumn = true;
        }
    }
    for (Line& line : lines) {
        const int core = paddedStart(line);
        if (!padsToColumn || core < 0 || line.nameFrom > column || column > core || column >= nameEnd(line))
            continue;
        line.rawLine.midInto(column, nameEnd(line) - column, line.name);
        line.nameStart = column;
        line.nameFrom = -1;
    }
}

template <class Lines>
bool GNIPWorksMyFTP::needsNames(const Lines& lines)
{
    return std::any_of(lines.begin(), lines.end(), mayBeOtherName);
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

// The blanks at the start and the end of a byte string, and the hash of what lies between.
struct Core
{
    int leading = 0;
    int trailing = 0;
    std::uint64_t hash = 0;

    explicit Core(std::string_view bytes)
    {
        int end = int(bytes.size());
        while (leading < end && GNFtpLine::isBlank(bytes[std::size_t(leading)]))
            ++leading;
        while (end > leading && GNFtpLine::isBlank(bytes[std::size_t(end) - 1]))
            --end;
        trailing = int(bytes.size()) - end;
        hash = PrefixHash::of(bytes.substr(std::size_t(leading), std::size_t(end - leading)));
    }
};

// The names-only listing's names matched to the lines that cannot tell theirs (applyLineNames).
// Each such line is read from the end of its name back to where the name may begin, its suffix
// hashed at each blank and looked up; a link's line is also read forward from each place its name
// may begin, its prefix looked up at every later " -> "; a name padded at both ends is looked up by
// its text without those blanks. Only the name a line takes is compared byte by byte.
class LineNameMender
{
public:
    explicit LineNameMender(const GHashSet& names) : m_names(names), m_hashed(names, [](std::string_view) { return true; })
    {
        names.forEach([&](const GBuffer& name) {
            m_arrowNames = m_arrowNames || nameBytes(name).find(kLinkArrow) != std::string_view::npos;
        });
    }

    // Every line of the listing in order: a line that tells its name takes it from the others, one
    // that cannot gathers the names it may have.
    void read(GNIPWorksMyFTP::Line& line)
    {
        if (line.skip)
            return;
        if (!mayBeOtherName(line)) {
            m_claimed.insert(PrefixHash::of(nameBytes(line.name)));
            return;
        }
        const std::size_t first = m_candidates.size();
        if (line.nameTo > nameEnd(line)) {
            paddedNames(line);
        } else {
            suffixNames(line);
            linkNames(line);
        }
        std::sort(m_candidates.begin() + std::ptrdiff_t(first), m_candidates.end(),
                  [](const Candidate& a, const Candidate& b) {
                      return a.end - a.start != b.end - b.start ? a.end - a.start > b.end - b.start : a.start < b.start;
                  });
        m_choices.push_back({&line, first, m_candidates.size() - first});
    }

    // Each name serves one line: a line that has one name no other line has taken takes it; then, in
    // order, each line takes the longest of its names that is still free. A line none of whose names
    // is free (the listings disagree) keeps its own when the names hold it, else takes the longest.
    void choose()
    {
        const Candidate* longest = nullptr;
        for (Choice& choice : m_choices)
            if (freeNames(choice, longest) == 1)
                take(choice, *longest);
        for (Choice& choice : m_choices) {
            if (choice.taken || choice.count == 0)
                continue;
            if (freeNames(choice, longest) > 0)
                take(choice, *longest);
            else if (const Candidate* own = ownOrAny(choice))
                take(choice, *own);
        }
    }

private:
    std::string_view bytesOf(const Choice& choice, const Candidate& candidate) const
    {
        return nameBytes(choice.line->rawLine)
            .substr(std::size_t(candidate.start), std::size_t(candidate.end - candidate.start));
    }

    // The names that end where the reader's does and begin after a blank from where the name may.
    void suffixNames(const GNIPWorksMyFTP::Line& line)
    {
        const std::string_view raw = nameBytes(line.rawLine);
        const int end = nameEnd(line);
        const int from = line.nameFrom >= 1 ? line.nameFrom : line.nameStart;
        SuffixHash suffix;
        for (int at = end - 1; at >= from; --at) {
            suffix.prepend(static_cast<unsigned char>(raw[std::size_t(at)]));
            if (startsName(line, at) && m_hashed.holds(suffix.value()))
                m_candidates.push_back({at, end, suffix.value()});
        }
    }

    // A link's names that run on past its first " -> " up to a later one, from the reader's start,
    // where the name may begin, or the end of the blanks it begins with.
    void linkNames(const GNIPWorksMyFTP::Line& line)
    {
        const std::string_view raw = nameBytes(line.rawLine);
        const int end = nameEnd(line);
        if (!line.isLink || !m_arrowNames || raw.substr(std::size_t(end), kLinkArrow.size()) != kLinkArrow)
            return;
        int afterBlanks = line.nameStart;
        while (afterBlanks < end && GNFtpLine::isBlank(raw[std::size_t(afterBlanks)]))
            ++afterBlanks;
        const int from = line.nameFrom >= 1 ? line.nameFrom : line.nameStart;
        for (int start = from; start <= afterBlanks; ++start) {
            if (!startsName(line, start) || (start > line.nameStart && start < afterBlanks))
                continue;
            PrefixHash prefix;
            for (std::size_t at = std::size_t(start); at < raw.size(); ++at) {
                if (at > std::size_t(end) && raw.substr(at, kLinkArrow.size()) == kLinkArrow &&
                    m_hashed.holds(prefix.value()))
                    m_candidates.push_back({start, int(at), prefix.value()});
                prefix.add(static_cast<unsigned char>(raw[at]));
            }
        }
    }

    // A name padded at both ends: the names whose text without blanks at either end is the reader's
    // name, with no more blanks before and after it than the line has there. At most as many looked
    // at as the line has bytes.
    void paddedNames(const GNIPWorksMyFTP::Line& line)
    {
        if (!m_cores) {
            m_cores.emplace();
            m_names.forEach([&](const GBuffer& name) {
                const Core core(nameBytes(name));
                if (core.leading < name.length())
                    m_cores->emplace(core.hash, std::make_pair(core, PrefixHash::of(nameBytes(name))));
            });
        }
        const Core own(nameBytes(line.name));
        const int coreStart = line.nameStart + own.leading;
        const int coreEnd = nameEnd(line) - own.trailing;
        const int leadRoom = coreStart - (line.nameFrom >= 1 ? line.nameFrom : line.nameStart);
        const int trailRoom = line.nameTo - coreEnd;
        int looked = 0;
        const auto range = m_cores->equal_range(own.hash);
        for (auto at = range.first; at != range.second && looked < line.rawLine.length(); ++at, ++looked) {
            const Core& core = at->second.first;
            if (core.leading <= leadRoom && core.trailing <= trailRoom)
                m_candidates.push_back({coreStart - core.leading, coreEnd + core.trailing, at->second.second});
        }
    }

    // Whether a name may begin at this byte of the line: where the reader's does, or after a blank
    // from where the line says it may.
    static bool startsName(const GNIPWorksMyFTP::Line& line, int at)
    {
        return at == line.nameStart ||
               (line.nameFrom >= 1 && at >= line.nameFrom && GNFtpLine::isBlank(line.rawLine.constData()[at - 1]));
    }

    // The free names of a choice, the first of them (the longest) verified byte by byte.
    std::size_t freeNames(const Choice& choice, const Candidate*& longest) const
    {
        std::size_t count = 0;
        longest = nullptr;
        for (std::size_t i = choice.first; i < choice.first + choice.count; ++i) {
            const Candidate& candidate = m_candidates[i];
            if (m_claimed.count(candidate.hash) ||
                (!longest && !m_hashed.holds(candidate.hash, bytesOf(choice, candidate))))
                continue;
            if (!longest)
                longest = &candidate;
            ++count;
        }
        return count;
    }

    // For a line none of whose names is free: its own when the names hold it, else the longest.
    const Candidate* ownOrAny(const Choice& choice) const
    {
        const GNIPWorksMyFTP::Line& line = *choice.line;
        const std::size_t last = choice.first + choice.count;
        for (std::size_t i = choice.first; i < last; ++i)
            if (m_candidates[i].start == line.nameStart && m_candidates[i].end == nameEnd(line))
                return &m_candidates[i];
        for (std::size_t i = choice.first; i < last; ++i)
            if (m_hashed.holds(m_candidates[i].hash, bytesOf(choice, m_candidates[i])))
                return &m_candidates[i];
        return nullptr;
    }

    void take(Choice& choice, const Candidate& candidate)
    {
        GNIPWorksMyFTP::Line& line = *choice.line;
        choice.taken = true;
        m_claimed.insert(candidate.hash);
        if (candidate.start == line.nameStart && candidate.end == nameEnd(line))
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
    }

    const GHashSet& m_names;
    const HashedNames m_hashed;
    bool m_arrowNames = false;
    std::vector<Candidate> m_candidates;
    std::vector<Choice> m_choices;
    // The names that lines have taken: those of the lines that tell their names, then those chosen.
    std::unordered_set<std::uint64_t> m_claimed;
    // The names by the hash of their text without blanks at either end, for names padded at both
    // ends; made when the first such line is read. Names of blanks alone are no such names.
    std::optional<std::unordered_multimap<std::uint64_t, std::pair<Core, std::uint64_t>>> m_cores;
};

} // namespace

template <class Lines>
void GNIPWorksMyFTP::applyLineNames(Lines& lines, const GHashSet& names)
{
    if (!needsNames(lines))
        return;
    LineNameMender mender(names);
    for (Line& line : lines)
        mender.read(line);
    mender.choose();
}

template void GNIPWorksMyFTP::applyNameColumn(std::vector<Line>&);
template void GNIPWorksMyFTP::applyNameColumn(std::deque<Line>&);
template bool GNIPWorksMyFTP::needsNames(const std::vector<Line>&);
template bool GNIPWorksMyFTP::needsNames(const std::deque<Line>&);
template void GNIPWorksMyFTP::applyLineNames(std::vector<Line>&, const GHashSet&);
template void GNIPWorksMyFTP::applyLineNames(std::deque<Line>&, const GHashSet&);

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
    applyNameColumn(m_lines);
    bool named = false;
    if (needsNames(m_lines) && !m_connection.isAborted()) {
        m_routing = Routing::Names;
        named = m_kit.run(GNKit::FtpMethod::ListNames) == GNKit::Code::Success;
    }
    m_routing = done.saved;
    if (m_connection.isAborted())
        return GNKit::Code::Interrupted;
    if (named)
        applyLineNames(m_lines, *m_names);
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
