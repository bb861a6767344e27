#pragma once

#include "NetworkLib/Ftp/GNFtpLineFields.h"
#include "NetworkLib/Kit/GNKit.h"

#include <QDate>
#include <QDateTime>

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
// written out as "Mar 14 2021 09:26[:03]" (UTC stamps as local time). False for lines that describe
// no entry ("total 12", headers, blank lines, anything else). Lines are read one by one.
bool parseLongLine(const GBuffer& line, GNKit::DirEntry& entry);

// The lines of one listing in order: as parseLongLine, and an OpenVMS name too long for its column,
// which stands alone on its line, is joined with the details on the next; of the versions of one
// OpenVMS file, listed newest first, the newest is named "A.TXT" and the older ones "A.TXT;1".
class Reader
{
public:
    bool line(const GBuffer& line, GNKit::DirEntry& entry);
    // Forgets a waiting name and gives back the storage.
    void clear();

private:
    void versions(const GNFtpLine::Line& fields, GNKit::DirEntry& entry);

    GBuffer m_pending;
    // The name of the last OpenVMS entry, without its version.
    GBuffer m_lastVmsName;
    GNFtpLine::Line m_fields;
};

// Tries the listing's date formats in order on the text with runs of blanks collapsed. A date
// without a year takes today's year, or the previous year when it would lie more than a day after
// today; a two-digit year of 69-99 means 19xx and 00-68 means 20xx. Invalid when no format reads it.
QDateTime readTime(const GBuffer& timeText, const QDate& today);
// The number of formats, and one of them, in the order they are tried.
int formatCount();
const char* format(int index);

} // namespace GNFtpListing
