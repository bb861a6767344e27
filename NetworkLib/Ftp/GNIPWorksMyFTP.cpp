#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Ftp/GNRemotePath.h"

#include <QHash>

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
    line.skip = GNRemotePath::isHiddenName(line.name);
    if (line.skip)
        names.insert(line.name);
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
    static const QByteArray kArrow(" -> ");
    GBuffer candidate;
    for (Line& line : lines) {
        if (line.skip || !line.isLink || names.contains(line.name))
            continue;
        const QByteArray raw = QByteArray::fromRawData(line.rawLine.constData(), line.rawLine.length());
        const QByteArray cut = QByteArray::fromRawData(line.name.constData(), line.name.length()) + kArrow;
        const qsizetype start = raw.indexOf(cut);
        if (start < 0)
            continue;
        qsizetype end = -1;
        for (qsizetype arrow = raw.indexOf(kArrow, start + line.name.length() + 1); arrow >= 0;
             arrow = raw.indexOf(kArrow, arrow + 1)) {
            // Looked up in place, without a copy.
            candidate.borrow(raw.constData() + start, int(arrow - start), int(arrow - start));
            if (names.contains(candidate))
                end = arrow;
        }
        if (end > 0)
            line.rawLine.midInto(int(start), int(end - start), line.name);
    }
}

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
    int code = m_kit.run(GNKit::FtpMethod::ListLong);
    if (code == GNKit::Code::Success) {
        m_routing = Routing::Names;
        code = m_kit.run(GNKit::FtpMethod::ListNames);
    }
    if (code != GNKit::Code::Success)
        return code;
    m_routing = done.saved;
    applyNameColumn(m_lines, *m_names);
    applyLinkNames(m_lines, *m_names);
    const QDate today = QDate::currentDate();
    std::deque<Line> lines;
    lines.swap(m_lines);
    m_names.reset();
    // Listings repeat their time texts; each distinct one is read once (reading is costly).
    QHash<QByteArray, QDateTime> times;
    // One item for all: the lines give up their names, and the callback copies what it keeps.
    GNFtpItem item;
    item.path = listed;
    for (Line& line : lines) {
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
