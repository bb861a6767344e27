#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNFtpLineFields.h"
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Ftp/GNRemotePath.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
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

// Where the line's name may begin at the earliest, and end at the latest.
int earliest(const GNIPWorksMyFTP::Line& line)
{
    return line.nameFrom >= 1 ? line.nameFrom : line.nameStart;
}

int latest(const GNIPWorksMyFTP::Line& line)
{
    return std::max(nameEnd(line), line.nameTo);
}

// A name read from after the blanks a family pads before it: those blanks lie from where the name
// may begin to where the reader's begins, which is no blank.
bool readAfterPadding(const GNIPWorksMyFTP::Line& line)
{
    return line.nameFrom >= 1 && line.nameFrom < line.nameStart && paddedStart(line) == line.nameStart;
}

// A name that may begin with blanks: read after blanks that may be padding, or beginning with them.
bool beginsWithBlanks(const GNIPWorksMyFTP::Line& line)
{
    return readAfterPadding(line) || GNFtpLine::isBlank(line.rawLine.constData()[line.nameStart]);
}

// Whether a name of the line may begin at byte `at`: from where it may begin to the reader's
// start, or on through the blanks the reader's name begins with, after a blank; with a byte of
// the name after it.
bool admitsStart(const GNIPWorksMyFTP::Line& line, int at)
{
    const char* raw = line.rawLine.constData();
    const int from = earliest(line);
    const int reach = latest(line);
    int blanksEnd = line.nameStart;
    while (blanksEnd < reach && GNFtpLine::isBlank(raw[blanksEnd]))
        ++blanksEnd;
    return at >= from && at <= blanksEnd && at < reach && (at == from || GNFtpLine::isBlank(raw[at - 1]));
}

// ---- Where a line's columns stand -----------------------------------------------------------------
// Servers write these families with minimum widths: a field wider than its column (a size, an owner,
// a year) pushes the rest of its line, its name too, to the right; a name beginning with blanks
// pushes nothing. A line's push is how far its columns before the name stand to the right of where
// most lines put them: where its last field before the name stands against where the field before
// it stands on most lines, and how far apart the two stand on most lines of that last field's shape
// (the field before moves with a push from further left, the distance with the last field's own
// width). A field that begins with a digit (a size, a year, a clock, a date of numbers) stands where
// it ends, as printf aligns numbers; any other ("<DIR>", "Mar-14-2021") where it begins. A column
// read from the lines moves with each line's push.

// A field before the name: where it lies, where it stands, and its shape: the family that read its
// line, how many fields stand before the name's last one, and its runs of digits and of letters
// each taken as one '9' or 'a' ("09:26" is "9:9", "<DIR>" is "<a>"), so that fields of one column
// compare whatever their numbers and names; as one number (FNV-1a).
struct ColumnField
{
    int start = -1;
    int end = -1;
    int at = -1;
    std::uint64_t shape = 0;
};

std::uint64_t withByte(std::uint64_t hash, unsigned char byte)
{
    return (hash ^ byte) * 0x100000001b3ULL;
}

ColumnField columnField(const char* raw, int start, int end, std::uint64_t column)
{
    ColumnField field{start, end, end, column};
    const std::string_view text(raw + start, std::size_t(end - start));
    const std::size_t first = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (!GNFtpLine::startsWithDigit(text.substr(first)))
        field.at = start;
    constexpr int longest = 16;
    int kinds = 0;
    char last = '\0';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char kind = c >= '0' && c <= '9' ? '9' : (byte >= 0x80 || std::isalpha(byte)) ? 'a' : c;
        if ((kind == '9' || kind == 'a') && kind == last)
            continue;
        if (kinds++ == longest)
            break;
        field.shape = withByte(field.shape, static_cast<unsigned char>(kind));
        last = kind;
    }
    return field;
}

// The last field before where the line's name may begin, and the one before it; start -1 where none.
struct ColumnFields
{
    ColumnField last;
    ColumnField before;
};

ColumnFields fieldsBeforeName(const GNIPWorksMyFTP::Line& line)
{
    ColumnFields fields;
    if (!holdsName(line))
        return fields;
    const char* raw = line.rawLine.constData();
    // Where the two fields lie, from the name back.
    int bounds[2][2] = {{-1, -1}, {-1, -1}};
    int end = earliest(line);
    for (auto& field : bounds) {
        while (end > 0 && GNFtpLine::isBlank(raw[end - 1]))
            --end;
        if (end == 0)
            break;
        int start = end;
        while (start > 0 && !GNFtpLine::isBlank(raw[start - 1]))
            --start;
        field[0] = start;
        field[1] = end;
        end = start;
    }
    if (bounds[0][0] < 0)
        return fields;
    // Fields of one shape are one column's where the same family read them and as many fields stand
    // before them (a family's variants write other columns).
    int count = 0;
    for (int at = 0; at < bounds[0][0]; ++at)
        count += !GNFtpLine::isBlank(raw[at]) && (at == 0 || GNFtpLine::isBlank(raw[at - 1])) ? 1 : 0;
    std::uint64_t column = 0xcbf29ce484222325ULL;
    for (const int part : {line.family, count})
        for (int shift = 0; shift < 32; shift += 8)
            column = withByte(column, static_cast<unsigned char>(unsigned(part) >> shift));
    fields.last = columnField(raw, bounds[0][0], bounds[0][1], column);
    if (bounds[1][0] >= 0)
        fields.before = columnField(raw, bounds[1][0], bounds[1][1], withByte(column, 1));
    return fields;
}

// Where the fields of each shape stand on most lines (the leftmost of places as common: a push only
// moves a field to the right), kept as they are added.
class ShapePlaces
{
public:
    void add(std::uint64_t shape, int place)
    {
        const int count = ++m_counts[Key{shape, place}];
        Best& best = m_best[shape];
        if (count > best.count || (count == best.count && place < best.place))
            best = Best{place, count};
    }
    int place(std::uint64_t shape) const
    {
        const auto found = m_best.find(shape);
        return found == m_best.end() ? 0 : found->second.place;
    }

private:
    struct Key
    {
        std::uint64_t shape;
        int place;
        bool operator==(const Key& other) const { return shape == other.shape && place == other.place; }
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const
        {
            return std::size_t(key.shape ^ (std::uint64_t(std::uint32_t(key.place)) * 0x9e3779b97f4a7c15ULL));
        }
    };
    struct Best
    {
        int place = 0;
        int count = 0;
    };
    std::unordered_map<Key, int, KeyHash> m_counts;
    std::unordered_map<std::uint64_t, Best> m_best;
};

// Where a line shows its name beginning at the latest: where the line tells it, or where the reader
// reads it after the blanks its family pads the column before it with (which may be the name's);
// -1 where the line shows none (a name of blanks alone, one whose reading begins with blanks, one
// that a clock taken as the date's may begin).
int shownStart(const GNIPWorksMyFTP::Line& line)
{
    if (!holdsName(line))
        return -1;
    return line.nameFrom < 0 ? line.nameStart : readAfterPadding(line) ? line.nameStart : -1;
}

// The listing's layout of names, for each family that read its lines: where each line's name begins
// by the layout, where the layout shows it. A line whose last field before the name is of a shape
// that lines telling where their names begin end with (a size, a year) has its name as far after
// that field as they have theirs: "ls" and IIS write one blank after the size or date, however wide
// it is. Any other line has it in the family's column moved by its push; the column, each line's push
// taken off, is the leftmost place a line shows its name beginning at, as a name may begin with
// blanks and a push moves it to the right, never to the left.
class NameLayout
{
public:
    template <class Lines>
    explicit NameLayout(const Lines& lines)
    {
        std::vector<ColumnFields> fields;
        fields.reserve(lines.size());
        ShapePlaces last;
        ShapePlaces before;
        // How far a last field of each shape stands from the field before it.
        ShapePlaces distance;
        for (const GNIPWorksMyFTP::Line& line : lines) {
            fields.push_back(fieldsBeforeName(line));
            const ColumnFields& read = fields.back();
            if (read.last.start >= 0)
                last.add(read.last.shape, read.last.at);
            if (read.before.start >= 0) {
                before.add(read.before.shape, read.before.at);
                distance.add(read.last.shape, read.last.at - read.before.at);
            }
        }
        m_pushes.assign(fields.size(), 0);
        // Where the lines telling where their names begin have them after each shape of last field.
        std::unordered_map<std::uint64_t, int> after;
        std::size_t i = 0;
        for (const GNIPWorksMyFTP::Line& line : lines) {
            const ColumnFields& read = fields[i];
            int& push = m_pushes[i++];
            if (read.before.start >= 0)
                push = read.last.at - before.place(read.before.shape) - distance.place(read.last.shape);
            else if (read.last.start >= 0)
                push = read.last.at - last.place(read.last.shape);
            const int shown = shownStart(line);
            if (shown < 0)
                continue;
            Family& family = familyOf(line.family);
            if (line.nameFrom < 0) {
                ++family.told;
                if (read.last.start >= 0) {
                    const auto [at, added] = after.emplace(read.last.shape, shown - read.last.at);
                    if (!added)
                        at->second = std::min(at->second, shown - read.last.at);
                }
            }
            if (shown - push >= 1 && (family.column < 0 || shown - push < family.column))
                family.column = shown - push;
        }
        m_columns.assign(fields.size(), -1);
        i = 0;
        for (const GNIPWorksMyFTP::Line& line : lines) {
            const ColumnField& field = fields[i].last;
            const auto told = field.start >= 0 ? after.find(field.shape) : after.end();
            const int column = familyOf(line.family).column;
            if (told != after.end())
                m_columns[i] = field.at + told->second;
            else if (column >= 0)
                m_columns[i] = column + m_pushes[i];
            ++i;
        }
    }

    // Where the name of the line of this place in the lines' order begins by the layout; -1 where it
    // shows none.
    int column(std::size_t index) const { return m_columns[index]; }
    int push(std::size_t index) const { return m_pushes[index]; }
    // How many lines of the family tell where their names begin.
    int told(int family) const
    {
        const std::size_t at = std::size_t(family + 1);
        return at < m_families.size() ? m_families[at].told : 0;
    }

private:
    struct Family
    {
        int column = -1;
        int told = 0;
    };
    // The families by their number (-1: none), as many as lines name.
    Family& familyOf(int family)
    {
        const std::size_t at = std::size_t(family + 1);
        if (at >= m_families.size())
            m_families.resize(at + 1);
        return m_families[at];
    }

    std::vector<int> m_columns;
    std::vector<int> m_pushes;
    std::vector<Family> m_families;
};

// Where the layout that lines telling where their names begin show begins the name of a line that
// may begin it with blanks (the line of this place in the lines' order); -1 for any other line.
int toldColumn(const NameLayout& layout, const GNIPWorksMyFTP::Line& line, std::size_t index)
{
    return paddedStart(line) >= 0 && layout.told(line.family) > 0 ? layout.column(index) : -1;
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

// Names by their hash, for the byte strings of a line hashed one byte at a time: an open table of
// 16 bytes a slot, at most half full, so that a lookup costs the same in a folder of any size.
class HashedNames
{
public:
    explicit HashedNames(const GHashSet& names)
    {
        const std::size_t count = std::size_t(names.count());
        std::size_t capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        m_slots.assign(capacity, Entry{0, nullptr});
        m_mask = capacity - 1;
        names.forEach([&](const GBuffer& name) {
            const std::uint64_t hash = PrefixHash::of(nameBytes(name));
            std::size_t at = slot(hash);
            while (m_slots[at].second)
                at = (at + 1) & m_mask;
            m_slots[at] = Entry{hash, &name};
        });
    }
    bool holds(std::uint64_t hash) const
    {
        for (std::size_t at = slot(hash); m_slots[at].second; at = (at + 1) & m_mask)
            if (m_slots[at].first == hash)
                return true;
        return false;
    }
    // Whether a name of this hash has these bytes.
    bool holds(std::uint64_t hash, std::string_view bytes) const
    {
        for (std::size_t at = slot(hash); m_slots[at].second; at = (at + 1) & m_mask)
            if (m_slots[at].first == hash && nameBytes(*m_slots[at].second) == bytes)
                return true;
        return false;
    }

private:
    using Entry = std::pair<std::uint64_t, const GBuffer*>;
    // The hashes are of bases no server knows: their low bits are spread.
    std::size_t slot(std::uint64_t hash) const { return std::size_t(hash ^ (hash >> 32)) & m_mask; }

    std::vector<Entry> m_slots;
    std::size_t m_mask = 0;
};

// Name hashes, each with how often it was added: an open table at most half full, which a folder of
// any size reaches in the same few steps.
class HashCounts
{
public:
    std::uint32_t count(std::uint64_t hash) const
    {
        const std::uint64_t key = hash ? hash : 1;
        if (m_slots.empty())
            return 0;
        for (std::size_t at = slot(key); m_slots[at].first; at = (at + 1) & (m_slots.size() - 1))
            if (m_slots[at].first == key)
                return m_slots[at].second;
        return 0;
    }
    bool contains(std::uint64_t hash) const { return count(hash) > 0; }
    void insert(std::uint64_t hash)
    {
        if (2 * (m_used + 1) > m_slots.size())
            grow();
        add(hash ? hash : 1, 1);
    }
    void clear()
    {
        if (m_used)
            std::fill(m_slots.begin(), m_slots.end(), Slot{0, 0});
        m_used = 0;
    }

private:
    using Slot = std::pair<std::uint64_t, std::uint32_t>;
    std::size_t slot(std::uint64_t key) const { return std::size_t(key ^ (key >> 32)) & (m_slots.size() - 1); }
    void add(std::uint64_t key, std::uint32_t times)
    {
        std::size_t at = slot(key);
        for (; m_slots[at].first; at = (at + 1) & (m_slots.size() - 1)) {
            if (m_slots[at].first == key) {
                m_slots[at].second += times;
                return;
            }
        }
        m_slots[at] = Slot{key, times};
        ++m_used;
    }
    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(16, m_slots.size() * 2), Slot{0, 0});
        old.swap(m_slots);
        m_used = 0;
        for (const Slot& entry : old)
            if (entry.first)
                add(entry.first, entry.second);
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

} // namespace

GNIPWorksMyFTP::GNIPWorksMyFTP(GNKit::Ftp& kit, GNIPWorksFTPConnectionImp& connection)
    : m_kit(kit), m_connection(connection)
{
}

GNIPWorksMyFTP::Line GNIPWorksMyFTP::lineOf(const GNKit::DirEntry& entry, GHashSet& names)
{
    Line line;
    lineInto(entry, names, line, nullptr);
    return line;
}

void GNIPWorksMyFTP::KeptBytes::keep(const GBuffer& bytes, GBuffer& into)
{
    const int count = bytes.length();
    if (count == 0) {
        into.clear();
        return;
    }
    if (m_blocks.empty() || m_size - m_used < count) {
        // Blocks of 256 KB, or one of a line's length past that (up to the cap on lines).
        m_size = std::max(256 * 1024, count);
        // Not zeroed: every byte lent is written first.
        m_blocks.push_back(std::unique_ptr<char[]>(new char[std::size_t(m_size)]));
        m_used = 0;
    }
    char* at = m_blocks.back().get() + m_used;
    std::memcpy(at, bytes.constData(), std::size_t(count));
    m_used += count;
    into.borrow(at, count, count);
}

void GNIPWorksMyFTP::KeptBytes::lend(const GBuffer& kept, int from, int count, GBuffer& into)
{
    if (count == 0)
        into.clear();
    else
        into.borrow(kept.constData() + from, count, count);
}

void GNIPWorksMyFTP::KeptBytes::clear()
{
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_used = m_size = 0;
}

void GNIPWorksMyFTP::lineInto(const GNKit::DirEntry& entry, GHashSet& names, Line& line, KeptBytes* kept)
{
    const int nameLength = entry.name.length();
    if (kept) {
        kept->keep(entry.rawLine, line.rawLine);
        // The name is most often its raw line's bytes at its start.
        if (entry.nameStart >= 0 && entry.nameStart + nameLength <= entry.rawLine.length() &&
            std::memcmp(entry.rawLine.constData() + entry.nameStart, entry.name.constData(), std::size_t(nameLength)) == 0)
            kept->lend(line.rawLine, entry.nameStart, nameLength, line.name);
        else
            kept->keep(entry.name, line.name);
        kept->keep(entry.timeText, line.timeText);
    } else {
        line.rawLine = entry.rawLine;
        line.name = entry.name;
        line.timeText = entry.timeText;
    }
    line.isFolder = entry.isFolder;
    line.isLink = entry.isLink;
    line.size = entry.size;
    line.nameStart = entry.nameStart;
    line.nameFrom = entry.nameFrom;
    line.nameTo = entry.nameTo;
    line.nameToColumn = entry.nameToColumn;
    line.family = entry.family;
    line.skip = GNRemotePath::isHiddenName(line.name);
    if (line.skip)
        names.insert(line.name);
}

template <class Lines>
void GNIPWorksMyFTP::applyNameColumn(Lines& lines)
{
    // A listing whose lines all tell where their names begin has nothing to place.
    if (std::none_of(lines.begin(), lines.end(), [](const Line& line) { return paddedStart(line) >= 0; }))
        return;
    // Where the lines of a family that tell where their names begin show them beginning (moved by
    // each line's push): a line that may begin its name with blanks and reads it from there tells it;
    // once a name read after padding begins there, the family pads names to it, and the names that
    // begin later begin there, their blanks their own. Otherwise the names-only listing tells.
    const NameLayout layout(lines);
    std::unordered_set<int> padded;
    std::size_t i = 0;
    for (Line& line : lines) {
        const int column = toldColumn(layout, line, i++);
        if (column < 0 || line.nameStart != column)
            continue;
        if (readAfterPadding(line)) {
            line.paddedToColumn = true;
            padded.insert(line.family);
        }
        line.nameFrom = -1;
    }
    i = 0;
    for (Line& line : lines) {
        const int column = toldColumn(layout, line, i++);
        if (column < 0 || !padded.count(line.family) || !admitsStart(line, column))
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

// Where a name would begin and end in its line.
struct Span
{
    int start = -1;
    int end = -1;

    bool operator==(const Span& other) const { return start == other.start && end == other.end; }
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

// The item whose score is the highest when no other has it too; null where none has.
template <class Items, class Score>
const typename Items::value_type* alone(const Items& items, Score score)
{
    const typename Items::value_type* best = nullptr;
    int highest = 0;
    bool shared = false;
    for (const auto& item : items) {
        const int value = score(item);
        if (!best || value > highest) {
            best = &item;
            highest = value;
            shared = false;
        } else if (value == highest) {
            shared = true;
        }
    }
    return shared ? nullptr : best;
}

// Whether a name of the line may begin at this byte: where the reader's does, or after a blank from
// where the line says it may.
bool startsName(const GNIPWorksMyFTP::Line& line, int at)
{
    return at == line.nameStart ||
           (line.nameFrom >= 1 && at >= line.nameFrom && GNFtpLine::isBlank(line.rawLine.constData()[at - 1]));
}

// The end of what the line holds from `from` to where its name may end, without the blanks at its
// end; `from` where it holds blanks alone.
int coreEnd(const GNIPWorksMyFTP::Line& line, int from)
{
    const char* raw = line.rawLine.constData();
    int end = latest(line);
    while (end > from && GNFtpLine::isBlank(raw[end - 1]))
        --end;
    return end;
}

// A name that a family pads after with the same blanks on every line (not to a column).
bool gapAfter(const GNIPWorksMyFTP::Line& line)
{
    return line.nameTo >= 1 && !line.nameToColumn;
}

// The names of the lines that cannot tell theirs, chosen for the whole listing at once
// (applyLineNames), so that no line's name depends on the order of the lines:
// 1. Each such line's candidates: the names-only listing's names that its line admits. Its line is
//    read from the end of its name back to where the name may begin, its suffix hashed at each
//    blank and looked up; a link's line also forward from each place its name may begin, its prefix
//    looked up at every later " -> "; a name padded after is looked up by its text without the
//    blanks at either end. Names the lines that tell theirs have are no line's candidates.
// 2. The listing's layout, for each family that read its lines (NameLayout): where each line's name
//    begins, as far after its last field before the name as the lines telling theirs have theirs
//    after a field of that shape, else in the family's column moved by the line's push; where no line
//    of the family tells where its name begins, where most of its candidates begin (each line's push
//    taken off), the column its lines show (a guess, too far right where every name begins with a
//    blank) deciding only a tie. A column where no line that cannot tell may begin its name places
//    none. Likewise the blanks a family writes after every name (not padding to a column): those
//    after most candidates, the fewest a name the lines show ends with deciding a tie.
// 3. Each line's expected name: from its column where the line admits it (a name that may begin with
//    blanks, where lines of its family tell theirs, only where it begins one blank after the line's
//    columns, or such a name shows that names are padded to the column, or the names-only listing is
//    refused or holds no name of the line that begins there or where its reading does), to the
//    blanks after it; else the reader's. Where the layout shows where the name begins (or ends) and
//    places a name that the names-only listing lacks, the line keeps to the names that begin (and
//    end) there: its own, its file removed between the two listings; a twin made meanwhile moves it
//    not. A place only guessed holds no line to a name the names-only listing lacks.
// 4. Each name serves one line, in rounds that settle every contested name at once: a line wants
//    its expected name where the names-only listing holds it, else the longest of its other
//    candidates; a name one line wants is its; of the lines that want the same name, the one whose
//    expected name it is, then the one with no other candidate, takes it; where that leaves a tie,
//    the name is nobody's. The others want their next.
// 5. A line that wants none (the listings disagree: a file made or removed between them) keeps its
//    expected name, or the reader's where a line took that one.
// Linear in the lines' and the names' lengths; only the names taken are compared byte by byte.
class ListingNames
{
public:
    explicit ListingNames(const GHashSet& names) : m_names(names), m_hashed(names), m_refused(names.count() == 0)
    {
        names.forEach([&](const GBuffer& name) {
            m_arrowNames = m_arrowNames || nameBytes(name).find(kLinkArrow) != std::string_view::npos;
        });
    }

    template <class Lines>
    void name(Lines& lines)
    {
        const NameLayout layout(lines);
        std::size_t i = 0;
        for (GNIPWorksMyFTP::Line& line : lines) {
            read(line, layout.column(i), layout.push(i), layout.told(line.family) > 0);
            ++i;
        }
        chooseColumn();
        chooseGap();
        for (Choice& choice : m_choices)
            expect(choice);
        assign();
        fallBack();
        for (Choice& choice : m_choices)
            apply(choice);
    }

private:
    struct Choice
    {
        GNIPWorksMyFTP::Line* line = nullptr;
        // Where the layout begins its name (-1: nowhere), how far its columns stand right of where
        // most lines put them, and whether lines of its family tell where their names begin
        // (NameLayout).
        int column = -1;
        int push = 0;
        bool told = false;
        // Whether the layout shows the column rather than guesses it, and whether a name that may
        // begin with blanks begins in it (chooseColumn).
        bool columnShown = false;
        bool padded = false;
        // Its candidates in m_candidates, longest first.
        std::size_t first = 0;
        std::size_t count = 0;
        // The first it has not given up.
        std::size_t next = 0;
        Span expected;
        std::uint64_t expectedHash = 0;
        // Whether the expected name is among its candidates and not given up.
        bool expectedOpen = false;
        bool gaveUpExpected = false;
        // The name it wants now.
        Span wanted;
        std::uint64_t wantedHash = 0;
        bool wantsExpected = false;
        // The name it gets, once chosen.
        Span result;
    };

    std::string_view bytesOf(const GNIPWorksMyFTP::Line& line, const Span& span) const
    {
        return nameBytes(line.rawLine).substr(std::size_t(span.start), std::size_t(span.end - span.start));
    }

    bool closed(std::uint64_t hash) const { return m_taken.contains(hash) || m_nobodys.contains(hash); }

    void read(GNIPWorksMyFTP::Line& line, int column, int push, bool told)
    {
        if (line.skip)
            return;
        if (holdsName(line) && line.nameFrom < 0 && line.paddedToColumn)
            m_paddedFamilies.insert(line.family);
        if (!mayBeOtherName(line)) {
            m_taken.insert(PrefixHash::of(nameBytes(line.name)));
            return;
        }
        const std::size_t first = m_candidates.size();
        if (line.nameTo >= 1) {
            paddedNames(line);
        } else {
            suffixNames(line);
            linkNames(line);
        }
        std::sort(m_candidates.begin() + std::ptrdiff_t(first), m_candidates.end(),
                  [](const Candidate& a, const Candidate& b) {
                      return a.end - a.start != b.end - b.start ? a.end - a.start > b.end - b.start : a.start < b.start;
                  });
        Choice& choice = m_choices.emplace_back();
        choice.line = &line;
        choice.column = column;
        choice.push = push;
        choice.told = told;
        choice.first = choice.next = first;
        choice.count = m_candidates.size() - first;
    }

    // The names that end where the reader's does and begin after a blank from where the name may.
    void suffixNames(const GNIPWorksMyFTP::Line& line)
    {
        const std::string_view raw = nameBytes(line.rawLine);
        const int end = nameEnd(line);
        const int from = earliest(line);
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
        const int from = earliest(line);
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

    // A name padded after (nameTo): the names whose text without blanks at either end is the line's
    // from a place the name may begin (after a blank, or after the blanks it begins with) to the end
    // of the reader's name, with no more blanks before and after it than the line has there. At most
    // as many names looked at as the line has bytes. A name of blanks alone: the names of blanks it
    // begins with.
    void paddedNames(const GNIPWorksMyFTP::Line& line)
    {
        const std::string_view raw = nameBytes(line.rawLine);
        const int from = earliest(line);
        const int end = coreEnd(line, from);
        if (end == from) {
            PrefixHash prefix;
            for (int at = line.nameStart; at < latest(line); ++at) {
                prefix.add(static_cast<unsigned char>(raw[std::size_t(at)]));
                if (m_hashed.holds(prefix.value()))
                    m_candidates.push_back({line.nameStart, at + 1, prefix.value()});
            }
            return;
        }
        if (!m_cores) {
            m_cores.emplace();
            m_names.forEach([&](const GBuffer& name) {
                const Core core(nameBytes(name));
                if (core.leading < name.length())
                    m_cores->emplace(core.hash, std::make_pair(core, PrefixHash::of(nameBytes(name))));
            });
        }
        const int trailRoom = latest(line) - end;
        int looked = 0;
        SuffixHash suffix;
        for (int at = end - 1; at >= from && looked < line.rawLine.length(); --at) {
            suffix.prepend(static_cast<unsigned char>(raw[std::size_t(at)]));
            // A name's text begins where the name may, or after the blanks it begins with.
            if (GNFtpLine::isBlank(raw[std::size_t(at)]) ||
                (!startsName(line, at) && (at == 0 || !GNFtpLine::isBlank(raw[std::size_t(at) - 1]))))
                continue;
            const auto range = m_cores->equal_range(suffix.value());
            for (auto it = range.first; it != range.second && looked < line.rawLine.length(); ++it, ++looked) {
                const Core& core = it->second.first;
                const int start = at - core.leading;
                if (start >= from && startsName(line, start) && core.trailing <= trailRoom)
                    m_candidates.push_back({start, end + core.trailing, it->second.second});
            }
        }
    }

    // The most voted-for place, when one has more votes than the layout's own (-1: none); else the
    // layout's.
    static int voted(const std::unordered_map<int, int>& votes, int layout)
    {
        const auto* best = alone(votes, [](const std::pair<const int, int>& place) { return place.second; });
        const auto own = votes.find(layout);
        return best && best->second > (own == votes.end() ? 0 : own->second) ? best->first : layout;
    }

    // A line's votes for the places its candidates put something, one for each place.
    template <class Place>
    void vote(const Choice& choice, std::unordered_map<int, int>& votes, Place place)
    {
        m_places.clear();
        for (std::size_t i = choice.first; i < choice.first + choice.count; ++i)
            m_places.push_back(place(m_candidates[i]));
        std::sort(m_places.begin(), m_places.end());
        m_places.erase(std::unique(m_places.begin(), m_places.end()), m_places.end());
        for (const int at : m_places)
            ++votes[at];
    }

    // Whether the names-only listing holds a name of the line that begins at this byte.
    bool holdsNameFrom(const Choice& choice, int at) const
    {
        for (std::size_t i = choice.first; i < choice.first + choice.count; ++i)
            if (m_candidates[i].start == at)
                return true;
        return false;
    }

    // Where each line's name begins by the layout, whether the layout shows it there, and whether
    // one that may begin with blanks begins there.
    void chooseColumn()
    {
        // Where no line of a family tells where its name begins, the family's column is a guess: the
        // leftmost place a name read after padding begins at, too far right in a folder whose every
        // name begins with a blank. There the names-only listing's names vote, for every line, the
        // guess deciding only what they leave tied; where no line shows a column at all (names of
        // blanks alone, clocks that may begin them), they alone.
        std::unordered_map<int, std::unordered_map<int, int>> votes;
        std::unordered_map<int, int> guesses;
        for (const Choice& choice : m_choices) {
            if (choice.told && choice.column >= 0)
                continue;
            const int family = choice.line->family;
            if (choice.column >= 0)
                guesses.emplace(family, choice.column - choice.push);
            vote(choice, votes[family], [&](const Candidate& candidate) { return candidate.start - choice.push; });
        }
        std::unordered_map<int, int> votedColumns;
        for (const auto& [family, places] : votes) {
            const auto guess = guesses.find(family);
            votedColumns[family] = voted(places, guess == guesses.end() ? -1 : guess->second);
        }
        // A column where no line of the family that cannot tell may begin its name (an IBM i path's
        // last part) tells none of them.
        std::unordered_set<int> admitting;
        for (Choice& choice : m_choices) {
            const auto found = votedColumns.find(choice.line->family);
            if ((!choice.told || choice.column < 0) && found != votedColumns.end() && found->second >= 0) {
                choice.column = found->second + choice.push;
                choice.told = false;
            }
            if (choice.column >= 0 && admitsStart(*choice.line, choice.column))
                admitting.insert(choice.line->family);
        }
        // The layout shows the column where lines of the family tell where their names begin, or
        // where a line's reading begins in it and so does a name of the names-only listing. A column
        // only guessed places no name that the names-only listing lacks: it may leave out the blanks
        // a name begins with.
        std::unordered_set<int> shown;
        for (const Choice& choice : m_choices) {
            const GNIPWorksMyFTP::Line& line = *choice.line;
            if (choice.told || (line.nameStart == choice.column && holdsNameFrom(choice, line.nameStart)))
                shown.insert(line.family);
        }
        // Whether names are padded to it: where a name read after padding begins (one that
        // applyNameColumn placed, or one here), or the names-only listing has one of a line whose
        // name begins with blanks that begins there; without the names-only listing, or where no line
        // of the family tells where its name begins, the column the lines show is all there is to
        // tell, as it is for a line of which the names-only listing holds no name that begins there
        // or where the line's reading does.
        for (const Choice& choice : m_choices) {
            const GNIPWorksMyFTP::Line& line = *choice.line;
            if (choice.column < 0 || m_paddedFamilies.count(line.family))
                continue;
            bool padded = readAfterPadding(line) && line.nameStart == choice.column;
            for (std::size_t i = choice.first; !padded && beginsWithBlanks(line) && i < choice.first + choice.count; ++i)
                padded = m_candidates[i].start == choice.column && m_candidates[i].start != line.nameStart;
            if (padded)
                m_paddedFamilies.insert(line.family);
        }
        for (Choice& choice : m_choices) {
            const GNIPWorksMyFTP::Line& line = *choice.line;
            if (!admitting.count(line.family))
                choice.column = -1;
            choice.columnShown = shown.count(line.family) > 0;
            choice.padded = m_refused || !choice.told || m_paddedFamilies.count(line.family) ||
                            (choice.column >= 0 && !holdsNameFrom(choice, choice.column) &&
                             !holdsNameFrom(choice, line.nameStart));
        }
    }

    void chooseGap()
    {
        std::unordered_map<int, int> all;
        int layout = -1;
        for (const Choice& choice : m_choices) {
            const GNIPWorksMyFTP::Line& line = *choice.line;
            if (!gapAfter(line))
                continue;
            const int from = earliest(line);
            const int end = coreEnd(line, from);
            if (end > from)
                layout = layout < 0 ? latest(line) - end : std::min(layout, latest(line) - end);
            vote(choice, all, [&](const Candidate& candidate) { return latest(line) - candidate.end; });
        }
        // The fewest blanks a name the lines show ends with is a guess as well, too many in a folder
        // whose every name ends with a blank: the names-only listing's names vote, the guess deciding
        // only a tie. It is shown where a name of the names-only listing ends there where its line's
        // text does, without blanks after it.
        m_gap = voted(all, layout);
        m_gapShown = false;
        for (const Choice& choice : m_choices) {
            const GNIPWorksMyFTP::Line& line = *choice.line;
            const int end = coreEnd(line, earliest(line));
            if (m_gap < 0 || !gapAfter(line) || latest(line) - end != m_gap)
                continue;
            for (std::size_t i = choice.first; !m_gapShown && i < choice.first + choice.count; ++i)
                m_gapShown = m_candidates[i].end == end;
        }
    }

    void expect(Choice& choice)
    {
        const GNIPWorksMyFTP::Line& line = *choice.line;
        Span span{line.nameStart, nameEnd(line)};
        const int column = choice.column;
        bool placedStart = false;
        bool placedEnd = false;
        if (column >= 0 && admitsStart(line, column) &&
            (choice.padded || !beginsWithBlanks(line) || column == line.nameFrom)) {
            span.start = column;
            placedStart = true;
        }
        if (m_gap >= 0 && gapAfter(line) && latest(line) - m_gap > span.start &&
            coreEnd(line, span.start) <= latest(line) - m_gap) {
            span.end = latest(line) - m_gap;
            placedEnd = true;
        }
        if (span.end <= span.start) {
            span = Span{line.nameStart, nameEnd(line)};
            placedStart = placedEnd = false;
        }
        choice.expected = span;
        choice.expectedHash = PrefixHash::of(bytesOf(line, span));
        for (std::size_t i = choice.first; i < choice.first + choice.count; ++i) {
            const Candidate& candidate = m_candidates[i];
            if (candidate.start == span.start && candidate.end == span.end &&
                m_hashed.holds(candidate.hash, bytesOf(line, span)))
                choice.expectedOpen = true;
        }
        // Where the layout shows where the name begins (or ends) and the names-only listing lacks the
        // name it places, the name is the line's own, its file removed between the two listings: of
        // the names-only listing's, the line may take only those that begin (and end) there too. One
        // begun elsewhere is another file's, made between them, perhaps a twin that differs only in
        // its blanks. (Where the names-only listing holds the placed name and another line takes it,
        // the line takes another.) A place only guessed keeps no name.
        const bool keepStart = placedStart && choice.columnShown;
        const bool keepEnd = placedEnd && m_gapShown;
        if ((keepStart || keepEnd) && !choice.expectedOpen) {
            std::size_t kept = choice.first;
            for (std::size_t i = choice.first; i < choice.first + choice.count; ++i)
                if ((!keepStart || m_candidates[i].start == span.start) && (!keepEnd || m_candidates[i].end == span.end))
                    m_candidates[kept++] = m_candidates[i];
            choice.count = kept - choice.first;
        }
    }

    // The name the line wants now: its expected one while it may have it, else the first of its
    // candidates that is free; false when none is.
    bool want(Choice& choice)
    {
        if (choice.expectedOpen && !closed(choice.expectedHash)) {
            choice.wanted = choice.expected;
            choice.wantedHash = choice.expectedHash;
            choice.wantsExpected = true;
            return true;
        }
        choice.wantsExpected = false;
        for (; choice.next < choice.first + choice.count; ++choice.next) {
            const Candidate& candidate = m_candidates[choice.next];
            const Span span{candidate.start, candidate.end};
            if (closed(candidate.hash) || (choice.gaveUpExpected && candidate.hash == choice.expectedHash) ||
                !m_hashed.holds(candidate.hash, bytesOf(*choice.line, span)))
                continue;
            choice.wanted = span;
            choice.wantedHash = candidate.hash;
            return true;
        }
        return false;
    }

    void giveUp(Choice& choice)
    {
        if (choice.wantsExpected) {
            choice.expectedOpen = false;
            choice.gaveUpExpected = true;
        } else {
            ++choice.next;
        }
    }

    // Whether the line may have a name other than the one it wants.
    bool hasOther(const Choice& choice) const
    {
        if (!choice.wantsExpected && choice.expectedOpen && !closed(choice.expectedHash))
            return true;
        for (std::size_t i = choice.next; i < choice.first + choice.count; ++i) {
            const Candidate& candidate = m_candidates[i];
            if (candidate.hash != choice.wantedHash && !closed(candidate.hash) &&
                !(choice.gaveUpExpected && candidate.hash == choice.expectedHash))
                return true;
        }
        return false;
    }

    // Of the lines that want one name: the one whose expected name it is, then the one with no other;
    // none where that leaves a tie.
    Choice* strongest(const std::vector<Choice*>& contenders) const
    {
        Choice* const* best = alone(contenders, [&](const Choice* choice) {
            return (choice->wantsExpected ? 2 : 0) + (hasOther(*choice) ? 0 : 1);
        });
        return best ? *best : nullptr;
    }

    void assign()
    {
        std::vector<Choice*> active;
        for (Choice& choice : m_choices)
            if (want(choice))
                active.push_back(&choice);
        std::vector<Choice*> contenders;
        std::vector<Choice*> losers;
        while (!active.empty()) {
            // A name one line wants is its; the lines that want one name alike side by side, each
            // name settled on its own.
            m_wanting.clear();
            for (const Choice* choice : active)
                m_wanting.insert(choice->wantedHash);
            std::size_t contested = 0;
            for (Choice* choice : active) {
                if (m_wanting.count(choice->wantedHash) == 1) {
                    choice->result = choice->wanted;
                    m_taken.insert(choice->wantedHash);
                } else {
                    active[contested++] = choice;
                }
            }
            active.resize(contested);
            std::sort(active.begin(), active.end(),
                      [](const Choice* a, const Choice* b) { return a->wantedHash < b->wantedHash; });
            losers.clear();
            for (std::size_t first = 0; first < active.size();) {
                const std::uint64_t hash = active[first]->wantedHash;
                contenders.clear();
                for (; first < active.size() && active[first]->wantedHash == hash; ++first)
                    contenders.push_back(active[first]);
                Choice* winner = contenders.size() == 1 ? contenders.front() : strongest(contenders);
                if (winner) {
                    winner->result = winner->wanted;
                    m_taken.insert(hash);
                } else {
                    m_nobodys.insert(hash);
                }
                for (Choice* choice : contenders)
                    if (choice != winner)
                        losers.push_back(choice);
            }
            active.clear();
            for (Choice* choice : losers) {
                giveUp(*choice);
                if (want(*choice))
                    active.push_back(choice);
            }
        }
    }

    void fallBack()
    {
        std::unordered_map<std::uint64_t, int> expecting;
        for (const Choice& choice : m_choices)
            if (choice.result.start < 0)
                ++expecting[choice.expectedHash];
        for (Choice& choice : m_choices) {
            if (choice.result.start >= 0)
                continue;
            const GNIPWorksMyFTP::Line& line = *choice.line;
            const Span own{line.nameStart, nameEnd(line)};
            if (!m_taken.contains(choice.expectedHash) && expecting[choice.expectedHash] == 1)
                choice.result = choice.expected;
            else if (!m_taken.contains(PrefixHash::of(bytesOf(line, own))))
                choice.result = own;
            else
                choice.result = choice.expected;
        }
    }

    void apply(Choice& choice)
    {
        GNIPWorksMyFTP::Line& line = *choice.line;
        const Span& span = choice.result;
        if (span == Span{line.nameStart, nameEnd(line)})
            return;
        const std::string_view raw = nameBytes(line.rawLine);
        const int nameStart = line.nameStart;
        line.rawLine.midInto(span.start, span.end - span.start, line.name);
        // Only a name that takes or gives up more than blanks changes what the date's columns are.
        const std::string_view between = raw.substr(std::size_t(std::min(span.start, nameStart)),
                                                     std::size_t(std::abs(span.start - nameStart)));
        if (std::any_of(between.begin(), between.end(), [](char c) { return !GNFtpLine::isBlank(c); }))
            line.timeText = GNFtpListing::timeForName(line.rawLine, span.start);
        line.nameStart = span.start;
    }

    const GHashSet& m_names;
    const HashedNames m_hashed;
    bool m_arrowNames = false;
    std::vector<Candidate> m_candidates;
    std::vector<Choice> m_choices;
    std::vector<int> m_places;
    // Without the names-only listing (refused): the listing's layout alone tells.
    const bool m_refused;
    // The families whose lines show that names that may begin with blanks begin in the column.
    std::unordered_set<int> m_paddedFamilies;
    // The blanks after every name; -1 where none shows; whether a line shows it rather than a guess.
    int m_gap = -1;
    bool m_gapShown = false;
    // The names lines have: those of the lines that tell theirs, then those chosen; and the names
    // that lines wanted alike, which none has.
    HashCounts m_taken;
    HashCounts m_nobodys;
    // How many lines want each name in a round.
    HashCounts m_wanting;
    // The names by the hash of their text without blanks at either end, for names padded after; made
    // when the first such line is read. Names of blanks alone are no such names.
    std::optional<std::unordered_multimap<std::uint64_t, std::pair<Core, std::uint64_t>>> m_cores;
};

} // namespace

template <class Lines>
void GNIPWorksMyFTP::applyLineNames(Lines& lines, const GHashSet& names)
{
    if (!needsNames(lines))
        return;
    ListingNames(names).name(lines);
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
    m_uncertain = false;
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
            self.m_kept.clear();
        }
    } done{*this, m_routing};
    m_routing = Routing::Long;
    const int code = m_kit.run(GNKit::FtpMethod::ListLong);
    if (code != GNKit::Code::Success)
        return code;
    // The server may have sent only part of the folder, and said so.
    const GBuffer cut = m_kit.text(GNKit::FtpRole::ListingCut);
    // A server that refuses the names alone (some answer 550 for an empty folder), or fails on
    // them, costs only the mending of names: the lines keep the names the listing's layout gives
    // them, as where the names-only listing lacks a line's name. A names-only listing the server
    // cut is no set of the folder's names (a name it lacks would read as one removed meanwhile): it
    // counts as refused.
    // A listing whose every line tells its name (most Unix listings) has nothing to place or ask.
    if (m_uncertain)
        applyNameColumn(m_lines);
    const bool asks = m_uncertain && needsNames(m_lines);
    bool named = false;
    if (asks && !m_connection.isAborted()) {
        m_routing = Routing::Names;
        named = m_kit.run(GNKit::FtpMethod::ListNames) == GNKit::Code::Success
            && m_kit.text(GNKit::FtpRole::ListingCut).isEmpty();
    }
    m_routing = done.saved;
    if (m_connection.isAborted())
        return GNKit::Code::Interrupted;
    if (asks)
        applyLineNames(m_lines, named ? *m_names : GHashSet());
    const QDate today = QDate::currentDate();
    std::deque<Line> lines;
    lines.swap(m_lines);
    m_names.reset();
    // Listings repeat their time texts; each distinct one is read once. The keys are the lines' own
    // texts, which stay while the lines do, hashed with this process's own bases: the texts are the
    // server's, and a hash it could predict would let it put them all in one bucket.
    struct TimeHash
    {
        // One of the two polynomials is enough to spread a map's keys, at half the cost, over three
        // bytes at a time (a number below 2^24, whose product with the base stays below 2^63).
        std::size_t operator()(std::string_view text) const
        {
            const std::uint64_t base = bases().a;
            const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
            const std::size_t size = text.size();
            std::uint64_t hash = size;
            std::size_t at = 0;
            for (; at + 3 <= size; at += 3)
                hash = reduce(hash * base + (std::uint64_t(bytes[at]) << 16 | std::uint64_t(bytes[at + 1]) << 8 | bytes[at + 2]) + 1);
            for (; at < size; ++at)
                hash = reduce(hash * base + bytes[at] + 1);
            return std::size_t(hash);
        }
    };
    std::unordered_map<std::string_view, QDateTime, TimeHash> times;
    // One item for all, its name written over for each line (the lines' bytes go after the listing),
    // and the callback copies what it keeps.
    GNFtpItem item;
    item.path = listed;
    for (Line& line : lines) {
        if (m_connection.isAborted())
            return GNKit::Code::Interrupted;
        if (line.skip)
            continue;
        item.isFolder = line.isFolder;
        item.isLink = line.isLink;
        item.name.assign(line.name.constData(), line.name.length());
        item.size = line.size;
        const std::string_view key(line.timeText.constData(), std::size_t(line.timeText.length()));
        auto known = times.find(key);
        if (known == times.end())
            known = times.emplace(key, GNFtpListing::readTime(line.timeText, today)).first;
        item.modified = known->second;
        if (callback)
            callback->item(item);
    }
    if (!cut.isEmpty() && callback)
        callback->listingCut(cut);
    return code;
}

void GNIPWorksMyFTP::directoryEntry(const GNKit::DirEntry& entry)
{
    if (!m_names)
        return;
    if (m_routing == Routing::Long) {
        lineInto(entry, *m_names, m_lines.emplace_back(), &m_kept);
        m_uncertain = m_uncertain || entry.nameFrom >= 1 || entry.nameTo >= 1 || entry.isLink;
    }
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
