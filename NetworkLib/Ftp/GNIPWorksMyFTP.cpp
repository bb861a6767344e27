#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Ftp/GNRemotePath.h"

#include <QHash>

#include <cstring>

namespace {

struct RepairField
{
    int start;
    int length;
};

// Up to `most` blank-separated fields from the start of the line; answers how many there are.
int leadingFields(const GBuffer& line, RepairField* fields, int most)
{
    const char* bytes = line.constData();
    const int n = line.length();
    int count = 0;
    int i = 0;
    while (count < most) {
        while (i < n && bytes[i] == ' ')
            ++i;
        if (i >= n)
            break;
        const int start = i;
        while (i < n && bytes[i] != ' ')
            ++i;
        fields[count++] = RepairField{start, i - start};
    }
    return count;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool hasPrefix(const GBuffer& text, const char* prefix)
{
    const int n = int(std::strlen(prefix));
    return text.length() >= n && std::memcmp(text.constData(), prefix, std::size_t(n)) == 0;
}

GBuffer trimmed(const GBuffer& text)
{
    static const char blanks[] = {8, 9, 10, 11, 13, 32};
    const int start = text.indexOfNotAny(blanks, int(sizeof blanks), 0);
    if (start < 0)
        return GBuffer();
    int end = text.length();
    while (end > start && std::memchr(blanks, text.constData()[end - 1], sizeof blanks))
        --end;
    return text.mid(start, end - start);
}

// RAII routing of the kit's events, restored in every case.
template <class T>
struct Restore
{
    T& slot;
    T saved;
    ~Restore() { slot = saved; }
};

} // namespace

GNIPWorksMyFTP::GNIPWorksMyFTP(GNKit::Ftp& kit, GNIPWorksFTPConnectionImp& connection)
    : m_kit(kit), m_connection(connection)
{
}

GNIPWorksMyFTP::Line GNIPWorksMyFTP::repair(const GNKit::DirEntry& entry, GHashSet& names)
{
    Line line;
    repairInto(entry, names, line);
    return line;
}

void GNIPWorksMyFTP::repairInto(const GNKit::DirEntry& entry, GHashSet& names, Line& line)
{
    line.rawLine = entry.rawLine;
    line.name = entry.name;
    line.isFolder = entry.isFolder;
    line.size = entry.size;
    line.timeText = entry.timeText;
    line.skip = false;
    RepairField fields[6];
    const int count = leadingFields(entry.rawLine, fields, 6);
    const char* raw = entry.rawLine.constData();
    if (count >= 2 && raw[fields[0].start] == 'd' && fields[1].length == 6 &&
        std::memcmp(raw + fields[1].start, "folder", 6) == 0) {
        // Servers of this family write "folder" where others write the link count.
        if (count <= 5) {
            line.skip = true;
        } else {
            GBuffer time(raw + fields[3].start, fields[3].length);
            time.appendByte(' ');
            if (fields[4].length == 1)
                time.appendByte(' ');
            time.append(raw + fields[4].start, fields[4].length);
            time.appendByte(' ');
            time.append(raw + fields[5].start, fields[5].length);
            line.timeText = time;
            const int at = entry.rawLine.find(time, 0, false);
            if (at < 0) {
                line.skip = true;
            } else {
                const int from = at + time.length();
                line.name = trimmed(entry.rawLine.mid(from, entry.rawLine.length() - from));
                line.skip = line.name.isEmpty();
            }
        }
    } else if (line.timeText.indexOf(':', 0) < 0 && line.name.length() > 6) {
        const char* n = line.name.constData();
        // The kit took the time of day into the name.
        if (isDigit(n[0]) && isDigit(n[1]) && n[2] == ':' && isDigit(n[3]) && isDigit(n[4]) && n[5] == ' ') {
            line.timeText.appendByte(' ');
            line.timeText += line.name.mid(0, 5);
            line.name.remove(0, 6);
        }
    }
    if (!line.skip && (line.name == GBuffer(".") || line.name == GBuffer("..") || hasPrefix(line.name, "._"))) {
        line.skip = true;
        names.insert(line.name);
    }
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

template void GNIPWorksMyFTP::applyNameColumn(std::vector<Line>&, const GHashSet&);
template void GNIPWorksMyFTP::applyNameColumn(std::deque<Line>&, const GHashSet&);

int GNIPWorksMyFTP::list(const GBuffer& folder, GNFtpItemCallback* callback)
{
    const GBuffer listed = GNRemotePath::join(m_kit.text(GNKit::FtpRole::RemotePath), folder);
    m_lines.clear();
    m_names.clear();
    Restore<Routing> restore{m_routing, m_routing};
    m_routing = Routing::Long;
    int code = m_kit.run(GNKit::FtpMethod::ListLong);
    if (code == GNKit::Code::Success) {
        m_routing = Routing::Names;
        code = m_kit.run(GNKit::FtpMethod::ListNames);
    }
    if (code != GNKit::Code::Success) {
        // The lines a failed listing gave are dropped now, not kept until the next listing.
        m_lines.clear();
        m_names.clear();
        return code;
    }
    m_routing = restore.saved;
    applyNameColumn(m_lines, m_names);
    const QDate today = QDate::currentDate();
    std::deque<Line> lines;
    lines.swap(m_lines);
    m_names.clear();
    // Listings repeat their time texts; each distinct one is read once (reading is costly).
    QHash<QByteArray, QDateTime> times;
    // One item for all: the lines give up their names, and the callback copies what it keeps.
    GNFtpItem item;
    item.path = listed;
    for (Line& line : lines) {
        if (line.skip)
            continue;
        item.isFolder = line.isFolder;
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
    if (m_routing == Routing::Long)
        repairInto(entry, m_names, m_lines.emplace_back());
    else if (m_routing == Routing::Names)
        m_names.insert(entry.name);
}

void GNIPWorksMyFTP::trailLine(const GBuffer& line)
{
    m_connection.trailLine(line);
}

void GNIPWorksMyFTP::transferred(std::int64_t bytesSoFar)
{
    m_connection.transferred(bytesSoFar);
}
