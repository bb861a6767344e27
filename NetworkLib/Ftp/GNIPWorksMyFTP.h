#pragma once

#include "Foundation/Core/GHashSet.h"
#include "NetworkLib/Kit/GNKit.h"

#include <QDate>

#include <deque>
#include <optional>
#include <vector>

class GNFtpItemCallback;
class GNIPWorksFTPConnectionImp;

// The listener of the FTP component: routes trail and progress to the connection, and lists a folder:
// the long listing, and the names-only listing only when a line's name needs it (a line that cannot
// tell where its name begins, a link's name holding " -> ", a name that may begin with blanks the
// line's padding hides), whose exact names then mend those of the long listing; then it dates the
// entries. The lines are split by the kit
// (GNFtpListing, the one place for every family); nothing here splits them again. A link is
// delivered as a link that is not known to be a folder; where it leads is found when it is opened
// (GNIPWorksFTPConnectionImp). An abort of the connection stops the reading of the listing too.
class GNIPWorksMyFTP : public GNKit::FtpListener
{
public:
    GNIPWorksMyFTP(GNKit::Ftp& kit, GNIPWorksFTPConnectionImp& connection);

    // The kit's remote path is set and its remote file empty. Answers 0, the code of the long
    // listing's failure, or Interrupted when the connection was aborted. A long listing that succeeds
    // gives its entries (none: an empty folder) whether or not the names-only listing does: a names-only
    // listing that fails costs only the mending of names.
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
        // Where the name begins in the raw line, -1 when the line does not hold it as it stands.
        int nameStart = -1;
        // Where the name may begin at the earliest when the line alone cannot tell; else -1.
        int nameFrom = -1;
    };
    // ".", ".." and "._" names are skipped (and added to the names).
    static Line lineOf(const GNKit::DirEntry& entry, GHashSet& names);
    // Whether a line's name may differ from what its line alone gives: a line that cannot tell where
    // its name begins (GNKit::DirEntry::nameFrom), a link whose line holds " -> " again after the
    // cut, or a name after a run of blanks that begins later than the listing's names do (padded
    // columns begin every name in one column; a later one may begin with blanks).
    template <class Lines>
    static bool needsNames(const Lines& lines);
    // The names the names-only listing tells: applyNameColumn, then applyLineNames.
    template <class Lines>
    static void mendNames(Lines& lines, const GHashSet& names);
    // The lines whose names may be others than they give take their names from the names: a line that
    // cannot tell where its name begins, any of them that its line holds from where the name may begin
    // to where the reader's ends (after a blank), with the time its line gives for that name; a link,
    // any that its line holds from there up to its first " -> " or a later one (the reader cuts a link's
    // line at its first, which may lie inside the name). Each name serves one line: the names of the
    // other lines are taken, a line with one free name takes it, then each in order takes the longest
    // that is free; one with none free keeps its own when the names hold it, else takes the longest.
    // Linear in the lines' lengths.
    template <class Lines>
    static void applyLineNames(Lines& lines, const GHashSet& names);
    // The other lines take the text from a column common to all of them where every such text is
    // among the names.
    template <class Lines>
    static void applyNameColumn(Lines& lines, const GHashSet& names);

    void directoryEntry(const GNKit::DirEntry& entry) override;
    void trailLine(const GBuffer& line) override;
    void transferred(std::int64_t bytesSoFar) override;

private:
    enum class Routing { None, Long, Names };

    // As lineOf, into a line of the listing in place.
    static void lineInto(const GNKit::DirEntry& entry, GHashSet& names, Line& line);

    GNKit::Ftp& m_kit;
    GNIPWorksFTPConnectionImp& m_connection;
    Routing m_routing = Routing::None;
    // A deque: lines are never moved (copies of byte strings are deep).
    std::deque<Line> m_lines;
    // Made for a listing and dropped after it, so that its storage goes back.
    std::optional<GHashSet> m_names;
};
