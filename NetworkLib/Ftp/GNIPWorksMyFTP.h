#pragma once

#include "Foundation/Core/GHashSet.h"
#include "NetworkLib/Kit/GNKit.h"

#include <QDate>

#include <deque>
#include <optional>
#include <vector>

class GNFtpItemCallback;
class GNIPWorksFTPConnectionImp;

// The listener of the FTP component: routes trail and progress to the connection, and lists a folder
// twice (long and names only), takes exact names from the names-only listing where the two agree,
// finds which links lead to folders and dates the entries. The lines are split by the kit
// (GNFtpListing, the one place for every family); nothing here splits them again.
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
        bool isLink = false;
        std::int64_t size = 0;
        GBuffer timeText;
        bool skip = false;
    };
    // ".", ".." and "._" names are skipped (and added to the names).
    static Line lineOf(const GNKit::DirEntry& entry, GHashSet& names);
    template <class Lines>
    static void applyNameColumn(Lines& lines, const GHashSet& names);

    void directoryEntry(const GNKit::DirEntry& entry) override;
    void trailLine(const GBuffer& line) override;
    void transferred(std::int64_t bytesSoFar) override;

private:
    enum class Routing { None, Long, Names };

    // As lineOf, into a line of the listing in place.
    static void lineInto(const GNKit::DirEntry& entry, GHashSet& names, Line& line);
    // A link is a folder when a change of folder into it succeeds; the kit's folder is set back.
    void resolveLinks(const GBuffer& listed);

    GNKit::Ftp& m_kit;
    GNIPWorksFTPConnectionImp& m_connection;
    Routing m_routing = Routing::None;
    // A deque: lines are never moved (copies of byte strings are deep).
    std::deque<Line> m_lines;
    // Made for a listing and dropped after it, so that its storage goes back.
    std::optional<GHashSet> m_names;
};
