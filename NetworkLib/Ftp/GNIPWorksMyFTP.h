#pragma once

#include "Foundation/Core/GHashSet.h"
#include "NetworkLib/Kit/GNKit.h"

#include <QDate>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class GNFtpItemCallback;
class GNIPWorksFTPConnectionImp;

// The listener of the FTP component: routes trail and progress to the connection, and lists a folder:
// the long listing, and the names-only listing only when a line's name needs it (a line that cannot
// tell where its name begins, a link's name holding " -> ", a name that may begin with blanks the
// line's padding hides), whose exact names then tell, with the listing's layout, those of the long
// listing; then it dates the entries. The lines are split by the kit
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
    // listing that fails, or that the server cut, costs only the mending of names. Where the server
    // said that it sent only part of the folder (GNKit::FtpRole::ListingCut), the callback hears so
    // after the entries.
    int list(const GBuffer& folder, GNFtpItemCallback* callback);

    // What a listing's lines become, for a given names-only result; public for the tests.
    struct Line
    {
        GBuffer rawLine;
        GBuffer name;
        GBuffer timeText;
        std::int64_t size = 0;
        // Where the name begins in the raw line, -1 when the line does not hold it as it stands.
        int nameStart = -1;
        // Where the name may begin at the earliest when the line alone cannot tell; else -1.
        int nameFrom = -1;
        // Where the name may end at the latest (blanks padded after it) when the line alone cannot
        // tell; else -1.
        int nameTo = -1;
        // The reader's family of the line (GNKit::DirEntry::family).
        int family = -1;
        bool isFolder = false;
        bool isLink = false;
        bool skip = false;
        // With nameTo: padded to a column there, not with the same blanks after every name
        // (GNKit::DirEntry::nameToColumn).
        bool nameToColumn = false;
        // Its name, read after the blanks its family pads the column before it with, begins in the
        // listing's name column (applyNameColumn): the listing pads names to that column.
        bool paddedToColumn = false;
    };
    // ".", ".." and "._" names are skipped (and added to the names).
    static Line lineOf(const GNKit::DirEntry& entry, GHashSet& names);

    // A line's name is its own reading, wherever the line tells it. Where it cannot (GNKit::DirEntry's
    // nameFrom and nameTo), the listing tells in two steps, and no step gives a line a name its own
    // reading rules out, nor one that another line tells as its own:
    // 1. applyNameColumn: where the lines of a family that tell their names show where names begin
    //    (as far after a size or a date as theirs, or in one column, moved on each line by the fields
    //    before its name that are wider than their columns), a line whose name may begin with the
    //    blanks before it and reads it from there tells it; once one read after padding does, the
    //    names that begin later begin there, their blanks their own.
    // 2. applyLineNames, only when a line still cannot tell (needsNames): the listing's layout and the
    //    names-only listing's names, each serving one line, chosen for all lines at once.
    template <class Lines>
    static void applyNameColumn(Lines& lines);
    // Whether a line's name may still differ from what the line gives: one that cannot tell where
    // its name begins or ends, or a link whose line holds " -> " again after the cut.
    template <class Lines>
    static bool needsNames(const Lines& lines);
    // The names of the lines that cannot tell theirs, for all of them at once, so that the order of
    // the lines changes none. A line may take a name of the names-only listing that its line holds
    // where its name may lie: from where the name may begin (after a blank) to where the reader's
    // ends, or for a name padded after its text with no more blanks than the line has there; a link,
    // any that its line holds from there up to its first " -> " or a later one (the reader cuts a
    // link's line at its first, which may lie inside the name). The listing's layout tells which:
    // where each line's name begins (as in applyNameColumn; where no line tells it, where most of
    // the names-only listing's names begin, what the lines show deciding a tie) and the blanks a
    // family writes after every name (likewise); each line expects the name from there. Each name
    // serves one line: a line takes its expected name where the names-only listing holds it, else
    // its longest other one; where lines want the same name, the one that expects it, then the one
    // with no other, takes it, and a tie leaves it nobody's. A line whose placed name the names-only
    // listing lacks (its file removed between the two listings) keeps it where the layout shows it,
    // not only guesses it, whatever twin of it was made meanwhile; a line with none keeps its
    // expected name. Each takes the time its line gives for its name. With an empty names-only
    // listing (refused), the layout alone tells. Linear in the lines' and the names' lengths.
    template <class Lines>
    static void applyLineNames(Lines& lines, const GHashSet& names);

    void directoryEntry(const GNKit::DirEntry& entry) override;
    void trailLine(const GBuffer& line) override;
    void transferred(std::int64_t bytesSoFar) override;

private:
    enum class Routing { None, Long, Names };

    // The bytes of a listing's lines (raw lines, names, time texts), kept in blocks that never move
    // and lent to the lines, so that a line costs no allocation of its own; given back after the
    // listing, once no line borrows them.
    class KeptBytes
    {
    public:
        // A copy of the bytes, lent to `into`; where they are the kept bytes at `from` (a name
        // within its raw line), those are lent.
        void keep(const GBuffer& bytes, GBuffer& into);
        void lend(const GBuffer& kept, int from, int count, GBuffer& into);
        void clear();

    private:
        std::vector<std::unique_ptr<char[]>> m_blocks;
        int m_used = 0;
        int m_size = 0;
    };

    // As lineOf, into a line of the listing in place; with `kept`, its bytes lent from there.
    static void lineInto(const GNKit::DirEntry& entry, GHashSet& names, Line& line, KeptBytes* kept);

    GNKit::Ftp& m_kit;
    GNIPWorksFTPConnectionImp& m_connection;
    Routing m_routing = Routing::None;
    // A deque: lines are never moved (copies of byte strings are deep).
    std::deque<Line> m_lines;
    KeptBytes m_kept;
    // Whether a line of the listing may not tell its name (where it may begin or end, a link's):
    // only then is there a name to place or to ask for.
    bool m_uncertain = false;
    // Made for a listing and dropped after it, so that its storage goes back.
    std::optional<GHashSet> m_names;
};
