#pragma once

#include "NetworkLib/Ftp/GNFtpLineFields.h"
#include "NetworkLib/Kit/GNKit.h"

#include <QDate>
#include <QDateTime>
#include <QLoggingCategory>

// What the reading of listings logs: lines skipped, whether too long or of no family.
Q_DECLARE_LOGGING_CATEGORY(lcFtpListing)

// Reading FTP folder listings: the one place where a long-listing line is split into an entry,
// for every server family, and where a listing's time text is read.
namespace GNFtpListing {

// A line longer than this is no entry of any family: it is skipped (and logged) without being kept.
constexpr int MaxLineBytes = 64 * 1024;

// One long-listing line of any family: Unix "ls -l" and its variants (dates in the orders, locales
// and encodings servers write them, no group column, grouped sizes, sizes with units, device
// numbers, no date, "name -> target" links, the "folder" family, VShell, the numeric form), NetWare,
// DOS/IIS, OS/2, EPLF, MLSD/MLST facts, OpenVMS, IBM i, HP NonStop, z/VM, z/OS data sets and
// members, VxWorks, WfFTP and OS-9. The time text is the line's own where the listing's formats read it, else it is
// written out as "Mar 14 2021 09:26[:03]" (UTC stamps as local time); none for a date or clock that
// cannot be. Where a Unix line cannot tell where its name begins, entry.nameFrom says from where it
// may. False for lines that describe no entry ("total 12", headers, blank lines, anything else).
// Lines are read one by one.
bool parseLongLine(const GBuffer& line, GNKit::DirEntry& entry);

// The time text of a line whose name is known to begin at byte nameAt (the names-only listing tells,
// where the line alone cannot): the columns before it read with a stand-in for the name; empty when
// they read as no entry with its name there (after the blanks that end them).
GBuffer timeForName(const GBuffer& line, int nameAt);

// The lines of one listing in order: as parseLongLine, and an OpenVMS name too long for its column,
// which stands alone on its line, is joined with the details on the next line (a name whose next
// line is not its details is left unread); of the versions of one OpenVMS file, listed newest first,
// the newest is named "A.TXT" and the older ones "A.TXT;1". A line that describes an entry in no
// shape the families read is logged (lcFtpListing), the first few of a listing each with its text,
// the rest counted at its end; totals, headers and blank lines describe no entry and are not.
class Reader
{
public:
    // Lines the listing logs one by one; those past them are counted.
    static constexpr int LoggedLines = 3;

    bool line(const GBuffer& line, GNKit::DirEntry& entry);
    // The end of a listing: a name still waiting for its details is left unread, the count of lines
    // left unread past the first few is logged; then as clear.
    void finish();
    // Forgets a waiting name and the count, and gives back the storage.
    void clear();

private:
    void versions(const GNFtpLine::Line& fields, GNKit::DirEntry& entry);
    // A line no family read: logged unless it is a total, a header or blank.
    void unread(const char* bytes, int length);

    GBuffer m_pending;
    // The name of the last OpenVMS entry, without its version.
    GBuffer m_lastVmsName;
    GNFtpLine::Line m_fields;
    int m_unread = 0;
};

// Tries the listing's date formats in order on the text with runs of blanks collapsed. A date
// without a year takes today's year, or the previous year when it would lie more than a day after
// today; a two-digit year of 69-99 means 19xx and 00-68 means 20xx; "24:00" ends its day (the next
// day's 0:00, without a year the year is chosen for that moment). Invalid when no format reads it.
QDateTime readTime(const GBuffer& timeText, const QDate& today);
// The shapes every family writes, read without the format parser (which takes about a thousand
// times as long) with the formats' results: "Mar 14 09:26", "Mar 14 2021", "Mar 14 2021 09:26[:03]"
// (month names abbreviated or in full, any case), VShell's "Mar 14, 2021 09:26" and
// "03-14-21 09:26PM". Answers whether the text has one of them; the time is then its reading,
// invalid for a date or clock that does not exist.
bool readCommonTime(const GBuffer& timeText, const QDate& today, QDateTime& time);
// The number of formats, and one of them, in the order they are tried.
int formatCount();
const char* format(int index);

} // namespace GNFtpListing
