#pragma once

#include "Foundation/Core/GHashSet.h"
#include "NetworkLib/Kit/GNKit.h"

#include <QDate>

#include <deque>
#include <vector>

class GNFtpItemCallback;
class GNIPWorksFTPConnectionImp;

// The listener of the FTP component: routes trail and progress to the connection, and lists a folder
// twice (long and names only), repairing the kit's fields from the raw lines and dating the entries.
class GNIPWorksMyFTP : public GNKit::FtpListener
{
public:
    GNIPWorksMyFTP(GNKit::Ftp& kit, GNIPWorksFTPConnectionImp& connection);

    // The kit's remote path is set and its remote file empty. Answers 0 or the code of the first
    // listing that failed; entries reach the callback only when both listings succeeded.
    int list(const GBuffer& folder, GNFtpItemCallback* callback);

    // What a listing's lines become, for a given names-only result; public for the tests.
    struct Line
    {
        GBuffer rawLine;
        GBuffer name;
        bool isFolder = false;
        std::int64_t size = 0;
        GBuffer timeText;
        bool skip = false;
    };
    static Line repair(const GNKit::DirEntry& entry, GHashSet& names);
    template <class Lines>
    static void applyNameColumn(Lines& lines, const GHashSet& names);

    void directoryEntry(const GNKit::DirEntry& entry) override;
    void trailLine(const GBuffer& line) override;
    void transferred(std::int64_t bytesSoFar) override;

private:
    enum class Routing { None, Long, Names };

    // As repair, into a line of the listing in place.
    static void repairInto(const GNKit::DirEntry& entry, GHashSet& names, Line& line);

    GNKit::Ftp& m_kit;
    GNIPWorksFTPConnectionImp& m_connection;
    Routing m_routing = Routing::None;
    // A deque: lines are never moved (copies of byte strings are deep).
    std::deque<Line> m_lines;
    GHashSet m_names;
};
