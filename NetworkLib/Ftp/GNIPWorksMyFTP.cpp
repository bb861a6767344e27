#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNFtpLineFields.h"
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Ftp/GNRemotePath.h"

#include <QHash>
#include <QRandomGenerator>

#include <climits>
#include <string_view>
#include <unordered_map>

namespace {

constexpr std::string_view kLinkArrow(" -> ");

std::string_view nameBytes(const GBuffer& bytes)
{
    return {bytes.constData(), std::size_t(bytes.length())};
}

// A hash that a byte string's prefixes extend one byte at a time: two polynomial hashes modulo the
// prime 2^31 - 1, on bases drawn once per process, so that no server can choose names that collide.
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
    static constexpr std::uint64_t kPrime = 0x7fffffff;
    // Below 2^63 to below the prime, without a division.
    static std::uint64_t reduce(std::uint64_t x)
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
    static const Bases& bases()
    {
        static const Bases drawn{257 + QRandomGenerator::system()->bounded(quint64(kPrime - 300)),
                                 257 + QRandomGenerator::system()->bounded(quint64(kPrime - 300))};
        return drawn;
    }

    std::uint64_t m_a = 0;
    std::uint64_t m_b = 0;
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
void GNIPWorksMyFTP::applyNameColumn(Lines& lines, const GHashSet& names)
{
    int longestLine = 0;
    for (const Line& line : lines)
        longestLine = std::max(longestLine, line.rawLine.length());
    int longestName = 0;
    names.forEach([&](const GBuffer& name) { longestName = std::max(longestName, name.length()); });
    const int column = longestLine - longestName;
    if (column < 1)
        return;
    GBuffer tail;
    for (const Line& line : lines) {
        if (line.skip)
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
        if (!line.skip)
            line.rawLine.midInto(column, line.rawLine.length() - column, line.name);
}

template <class Lines>
void GNIPWorksMyFTP::applyLinkNames(Lines& lines, const GHashSet& names)
{
    // Only a name that holds " -> " can be one that a line was cut inside; each line is then read
    // once, its prefix hashed up to every later " -> " and looked up among those names. Of the
    // prefixes whose hash they hold, the longest whose bytes match is the name.
    std::unordered_multimap<std::uint64_t, const GBuffer*> arrowNames;
    names.forEach([&](const GBuffer& name) {
        if (nameBytes(name).find(kLinkArrow) != std::string_view::npos)
            arrowNames.emplace(PrefixHash::of(nameBytes(name)), &name);
    });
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
                arrowNames.count(hash.value()) > 0)
                hits.emplace_back(at, hash.value());
            hash.add(static_cast<unsigned char>(raw[at]));
        }
        bool found = false;
        for (auto hit = hits.rbegin(); hit != hits.rend() && !found; ++hit) {
            const std::string_view candidate = raw.substr(start, hit->first - start);
            const auto same = arrowNames.equal_range(hit->second);
            for (auto name = same.first; name != same.second && !found; ++name)
                found = nameBytes(*name->second) == candidate;
            if (found)
                line.rawLine.midInto(int(start), int(candidate.size()), line.name);
        }
    }
}

template bool GNIPWorksMyFTP::needsNames(const std::vector<Line>&);
template bool GNIPWorksMyFTP::needsNames(const std::deque<Line>&);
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
    if (named) {
        applyNameColumn(m_lines, *m_names);
        applyLinkNames(m_lines, *m_names);
    }
    const QDate today = QDate::currentDate();
    std::deque<Line> lines;
    lines.swap(m_lines);
    m_names.reset();
    // Listings repeat their time texts; each distinct one is read once.
    QHash<QByteArray, QDateTime> times;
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
        const QByteArray key = QByteArray::fromRawData(line.timeText.constData(), line.timeText.length());
        auto known = times.constFind(key);
        if (known == times.constEnd())
            known = times.insert(QByteArray(key), GNFtpListing::readTime(line.timeText, today));
        item.modified = *known;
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
