#pragma once

#include "NetworkLib/Kit/GNKit.h"

#include <QDate>
#include <QDateTime>

// Reading FTP folder listings: the split of one long-listing line into the kit's fields, and the
// reading of a listing's time text.
namespace GNFtpListing {

// Unix "ls -l" lines (a link's " -> target" is cut from its name), DOS lines ("MM-dd-yy hh:mmAP"
// followed by "<DIR>" or a size) and lines whose second field is the word "folder". The time text is
// the line's own text from the month (or date) to the time or year, blanks as they stand. False for
// lines that describe no entry ("total 12", blank lines, anything else).
bool parseLongLine(const GBuffer& line, GNKit::DirEntry& entry);

// Tries the listing's date formats in order on the text with runs of blanks collapsed. A date
// without a year takes today's year, or the previous year when it would lie more than a day after
// today; a two-digit year of 69-99 means 19xx and 00-68 means 20xx. Invalid when no format reads it.
QDateTime readTime(const GBuffer& timeText, const QDate& today);
// The number of formats, and one of them, in the order they are tried.
int formatCount();
const char* format(int index);

} // namespace GNFtpListing
