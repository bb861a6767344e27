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
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kLinkArrow(" -> ");

std::string_view nameBytes(const GBuffer& bytes)
{
    return {bytes.constData(), std::size_t(bytes.length())};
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
        if (line.nameFrom >= 0)
            return true;
        const std::string_view raw = nameBytes(line.rawLine);
        const std::string_view after = raw.substr(std::size_t(line.nameStart + line.name.length()));
        // A later arrow may share the blank that ends the first: "a -> -> b" is "a ->" linked to "b".
        if (line.isLink && after.find(kLinkArrow, 1) != std::string_view::npos)
            return true;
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
    applyLineNames(lines, names);
    applyNameColumn(lines, names);
    applyLinkNames(lines, names);
}

template <class Lines>
void GNIPWorksMyFTP::applyLineNames(Lines& lines, const GHashSet& names)
{
    // Made when a line needs it: every name by its hash. Each line is then read once, from the end of
    // its name back to where the name may begin, its suffix hashed at each blank and looked up; of
    // those found, the one that begins first is verified byte by byte.
    std::optional<HashedNames> hashed;
    std::vector<std::pair<int, std::uint64_t>> hits;
    for (Line& line : lines) {
        const int end = line.nameStart + line.name.length();
        if (line.skip || line.nameFrom < 1 || line.nameStart < line.nameFrom || end > line.rawLine.length() ||
            names.contains(line.name))
            continue;
        if (!hashed)
            hashed.emplace(names, [](std::string_view) { return true; });
        const std::string_view raw = nameBytes(line.rawLine);
        hits.clear();
        SuffixHash hash;
        for (int at = end - 1; at >= line.nameFrom; --at) {
            hash.prepend(static_cast<unsigned char>(raw[std::size_t(at)]));
            if (GNFtpLine::isBlank(raw[std::size_t(at) - 1]) && hashed->holds(hash.value()))
                hits.emplace_back(at, hash.value());
        }
        for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
            const int at = hit->first;
            if (!hashed->holds(hit->second, raw.substr(std::size_t(at), std::size_t(end - at))))
                continue;
            line.rawLine.midInto(at, end - at, line.name);
            // Only a name that takes or gives up more than blanks changes what the date's columns are.
            const std::string_view between = raw.substr(std::size_t(std::min(at, line.nameStart)),
                                                         std::size_t(std::abs(at - line.nameStart)));
            if (std::any_of(between.begin(), between.end(), [](char c) { return !GNFtpLine::isBlank(c); }))
                line.timeText = GNFtpListing::timeForName(line.rawLine, at);
            line.nameStart = at;
            break;
        }
    }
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
    for (Line& line : lines)
        if (inColumn(line))
            line.rawLine.midInto(column, line.rawLine.length() - column, line.name);
}

template <class Lines>
void GNIPWorksMyFTP::applyLinkNames(Lines& lines, const GHashSet& names)
{
    // Only a name that holds " -> " can be one that a line was cut inside; each line is then read
    // once, its prefix hashed up to every later " -> " and looked up among those names. Of the
    // prefixes whose hash they hold, the longest whose bytes match is the name.
    const HashedNames arrowNames(names,
                                 [](std::string_view name) { return name.find(kLinkArrow) != std::string_view::npos; });
    if (arrowNames.empty())
        return;
    std::vector<std::pair<std::size_t, std::uint64_t>> hits;
    for (Line& line : lines) {
        if (line.skip || !line.isLink || line.nameStart < 0 || names.contains(line.name))
            continue;
        const std::string_view raw = nameBytes(line.rawLine);
        const std::size_t start = std::size_t(line.nameStart);
        const std::size_t cut = start + std::size_t(line.name.length());
        if (cut > raw.size() || raw.substr(cut, kLinkArrow.size()) != kLinkArrow)
            continue;
        hits.clear();
        PrefixHash hash;
        for (std::size_t at = start; at < raw.size(); ++at) {
            if (at > cut && raw[at] == ' ' && raw.substr(at, kLinkArrow.size()) == kLinkArrow &&
                arrowNames.holds(hash.value()))
                hits.emplace_back(at, hash.value());
            hash.add(static_cast<unsigned char>(raw[at]));
        }
        for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
            const std::string_view candidate = raw.substr(start, hit->first - start);
            if (arrowNames.holds(hit->second, candidate)) {
                line.rawLine.midInto(int(start), int(candidate.size()), line.name);
                break;
            }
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
template void GNIPWorksMyFTP::applyLinkNames(std::vector<Line>&, const GHashSet&);
template void GNIPWorksMyFTP::applyLinkNames(std::deque<Line>&, const GHashSet&);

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
