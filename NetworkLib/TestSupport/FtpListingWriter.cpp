#include "NetworkLib/TestSupport/FtpListingWriter.h"

#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace NetworkTest::FtpListingWriter {

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QByteArray two(int value)
{
    return QByteArray::number(value).rightJustified(2, '0');
}

QByteArray number(qint64 value, int width = 0)
{
    return QByteArray::number(value).rightJustified(width, ' ');
}

// The year the line writes: past 9999 for a date the reader cannot place.
int writtenYear(const Entry& entry)
{
    return entry.modified.date().year() + (entry.pastLastYear ? 10000 : 0);
}

QByteArray clockText(const QTime& time, bool seconds)
{
    return two(time.hour()) + ':' + two(time.minute()) + (seconds ? ':' + two(time.second()) : QByteArray());
}

enum class Precision { Day, Minute, Second };

// The time a reader gives back for a date written to this precision.
QDateTime truncated(const QDateTime& time, Precision precision)
{
    const QTime clock = time.time();
    switch (precision) {
    case Precision::Day: return QDateTime(time.date(), QTime(0, 0));
    case Precision::Minute: return QDateTime(time.date(), QTime(clock.hour(), clock.minute()));
    case Precision::Second: break;
    }
    return time;
}

// What a writer asks of an entry: which kinds its lines show, whether they hold a two-digit year
// only, the precision of its times; and the names they cannot carry.
struct Rules
{
    bool folders = true;
    bool links = false;
    bool files = true;
    // How it writes years: as they are; with two digits (1969 to 2068), none past 9999; or with two
    // digits but those past 9999 with all of theirs.
    enum class Years { AsTheyAre, TwoDigits, TwoDigitsOrPast9999 };
    Years years = Years::AsTheyAre;
    Precision precision = Precision::Second;
    // Where the family writes a name with a blank or tab in it at all.
    bool blanks = true;
    // Its folders' sizes are read as none.
    bool folderSizeNone = false;
    // Sizes it writes in its own units, or none at all.
    std::function<qint64(const Entry&)> size;
};

std::optional<Entry> carried(const Entry& entry, const Rules& rules, QByteArray& why)
{
    if ((entry.kind == Kind::Folder && !rules.folders) || (entry.kind == Kind::Link && !rules.links) ||
        (entry.kind == Kind::File && !rules.files)) {
        why = "its lines show no entries of this kind";
        return std::nullopt;
    }
    if (!rules.blanks && (entry.name.contains(' ') || entry.name.contains('\t'))) {
        why = "its names are fields, with no blanks";
        return std::nullopt;
    }
    const int year = entry.modified.date().year();
    const bool pastTwoDigits = entry.pastLastYear ? rules.years == Rules::Years::TwoDigits : year < 1969 || year > 2068;
    if (rules.years != Rules::Years::AsTheyAre && pastTwoDigits) {
        why = "its years have two digits";
        return std::nullopt;
    }
    Entry carried = entry;
    carried.modified = entry.pastLastYear ? QDateTime() : truncated(entry.modified, rules.precision);
    if (rules.size)
        carried.size = rules.size(entry);
    if (entry.kind == Kind::Folder && rules.folderSizeNone)
        carried.size = 0;
    carried.pastLastYear = false;
    return carried;
}

// The families' columns as their servers write them, with printf's minimum widths: a field is
// padded to its column's width, and one wider than it (a size, an owner, a year) pushes the rest of
// its line, the name too, to the right.
QByteArray right(const QByteArray& field, int width)
{
    return field.rightJustified(width, ' ');
}

QByteArray left(const QByteArray& field, int width)
{
    return field.leftJustified(width, ' ');
}

// The owner a line shows: the family's own, or the entry's where it has one (wider than the column).
QByteArray ownerOf(const Entry& entry, const char* usual)
{
    return entry.owner.isEmpty() ? QByteArray(usual) : entry.owner;
}

// ---- "ls -l" and the families that write its date columns -------------------------------------

// Whether "ls" writes the date with its clock and no year: within the last half year.
bool recent(const Entry& entry, const QDate& today)
{
    const QDate date = entry.modified.date();
    return !entry.pastLastYear && date <= today && date > today.addDays(-180);
}

// "Mar 14 09:26" or "Mar 14  2021", twelve characters either way.
QByteArray lsDate(const Entry& entry, const QDate& today)
{
    const QDate date = entry.modified.date();
    const QByteArray day = QByteArray(kMonths[date.month() - 1]) + ' ' + number(date.day(), 2) + ' ';
    return recent(entry, today) ? day + clockText(entry.modified.time(), false) : day + number(writtenYear(entry), 5);
}

QByteArray permissions(Kind kind)
{
    return kind == Kind::Folder ? "drwxr-xr-x" : kind == Kind::Link ? "lrwxrwxrwx" : "-rw-r--r--";
}

// A link's name and its target; a link whose name holds " -> " cannot be told from one linked to a
// target that holds it, so such names are carried only by families that write no target.
QByteArray nameAndTarget(const Entry& entry)
{
    return entry.kind == Kind::Link ? entry.name + " -> target" : entry.name;
}

bool arrowInLinkName(const Entry& entry, QByteArray& why)
{
    if (entry.kind == Kind::Link && entry.name.contains(" -> ")) {
        why = "a link whose name holds \" -> \" reads as linked to what follows it";
        return true;
    }
    return false;
}

// "ls -l" as servers with fixed widths write it: owner and group of eight, the size of eight, the
// date twelve characters, one blank before the name.
QList<QByteArray> writeUnix(const QList<Entry>& entries, const std::function<QByteArray(const Entry&)>& date)
{
    QList<QByteArray> lines;
    for (const Entry& entry : entries)
        lines.append(permissions(entry.kind) + ' ' + number(entry.kind == Kind::Folder ? 2 : 1, 4) + ' ' +
                     left(ownerOf(entry, "owner"), 8) + ' ' + left("group", 8) + ' ' + number(entry.size, 8) + ' ' +
                     date(entry) + ' ' + nameAndTarget(entry));
    return lines;
}

// An "ls -l" family whose dates the given function writes, to its precision: files, folders and
// links.
Family lsFamily(const char* name, Precision (*precision)(const Entry&, const QDate&),
                QByteArray (*date)(const Entry&, const QDate&))
{
    return {name,
            [precision](const Entry& entry, const QDate& today, QByteArray& why) -> std::optional<Entry> {
                if (arrowInLinkName(entry, why))
                    return std::nullopt;
                Rules rules;
                rules.links = true;
                rules.precision = precision(entry, today);
                return carried(entry, rules, why);
            },
            [date](const QList<Entry>& entries, const QDate& today) {
                return writeUnix(entries, [&](const Entry& entry) { return date(entry, today); });
            }};
}

Precision minutes(const Entry&, const QDate&)
{
    return Precision::Minute;
}

Family unixFamily()
{
    return lsFamily(
        "unix", [](const Entry& entry, const QDate& today) { return recent(entry, today) ? Precision::Minute : Precision::Day; },
        lsDate);
}

// Servers that write the clock after the year on every line: "Mar 14  2021 09:26".
Family unixYearAndClock()
{
    return lsFamily("unix year and clock", minutes, [](const Entry& entry, const QDate&) {
        const QDate date = entry.modified.date();
        return QByteArray(kMonths[date.month() - 1]) + ' ' + number(date.day(), 2) + ' ' + number(writtenYear(entry), 5) +
               ' ' + clockText(entry.modified.time(), false);
    });
}

// ISO dates with the clock: "2021-03-14 09:26".
Family unixIso()
{
    return lsFamily("unix iso", minutes, [](const Entry& entry, const QDate&) {
        const QDate date = entry.modified.date();
        return number(writtenYear(entry), 5) + '-' + two(date.month()) + '-' + two(date.day()) + ' ' +
               clockText(entry.modified.time(), false);
    });
}

// East Asian servers: the year first with the marks of year, month and day, then the clock.
Family unixEastAsian()
{
    return lsFamily("unix east asian", minutes, [](const Entry& entry, const QDate&) {
        const QDate date = entry.modified.date();
        return number(writtenYear(entry), 5) + "\xe5\xb9\xb4 " + number(date.month(), 2) + "\xe6\x9c\x88 " +
               number(date.day(), 2) + "\xe6\x97\xa5 " + clockText(entry.modified.time(), false);
    });
}

// VShell's dates, "Mar 14, 2021 09:26".
QByteArray vshellDate(const Entry& entry)
{
    const QDate date = entry.modified.date();
    return QByteArray(kMonths[date.month() - 1]) + ' ' + number(date.day(), 2) + ", " + number(writtenYear(entry), 5) +
           ' ' + clockText(entry.modified.time(), false);
}

Family vshell()
{
    return lsFamily("vshell", minutes, [](const Entry& entry, const QDate&) { return vshellDate(entry); });
}

// VShell's older form: no permissions, folders written "name/".
Family vshellPlain()
{
    return {"vshell plain",
            [](const Entry& entry, const QDate&, QByteArray& why) {
                Rules rules;
                rules.precision = Precision::Minute;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries)
                    lines.append(number(entry.size, 14) + "  " + vshellDate(entry) + ' ' + entry.name +
                                 (entry.kind == Kind::Folder ? "/" : ""));
                return lines;
            }};
}

// The servers that write the word "folder" for the link count: folders only, with a blank after the
// name.
Family folderWord()
{
    return {"folder word",
            [](const Entry& entry, const QDate&, QByteArray& why) {
                Rules rules;
                rules.files = false;
                rules.precision = Precision::Day;
                rules.size = [](const Entry&) { return qint64(0); };
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries) {
                    const QDate date = entry.modified.date();
                    lines.append("drwxrwxrwx   folder        0 " + QByteArray(kMonths[date.month() - 1]) + ' ' +
                                 number(date.day(), 2) + ' ' + number(writtenYear(entry), 4) + ' ' + entry.name + ' ');
                }
                return lines;
            }};
}

// A mailbox server's batches: files only, "ls" columns after the batch's own.
Family mailbox()
{
    return {"mailbox",
            [](const Entry& entry, const QDate& today, QByteArray& why) {
                Rules rules;
                rules.folders = false;
                rules.precision = recent(entry, today) ? Precision::Minute : Precision::Day;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate& today) {
                QList<QByteArray> lines;
                int batch = 4711;
                for (const Entry& entry : entries)
                    lines.append("-C--E-----FTP A MBX042 " + number(batch++, 10) + ' ' + number(entry.size, 10) + ' ' +
                                 lsDate(entry, today) + ' ' + entry.name);
                return lines;
            }};
}

// Octal mode, owner, group, size and seconds since 1970, seven blanks before the name.
Family numeric()
{
    return {"numeric",
            [](const Entry& entry, const QDate&, QByteArray& why) {
                Rules rules;
                rules.links = true;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                // Seconds no date has: beyond 64 bits, before 1970, past the last day of 9999.
                static const char* const unplaced[] = {"18446744073709551616", "-1", "253402300800"};
                QList<QByteArray> lines;
                int index = 0;
                for (const Entry& entry : entries) {
                    const QByteArray mode = entry.kind == Kind::Folder ? "040755" : entry.kind == Kind::Link ? "0120777"
                                                                                                            : "0100644";
                    const QByteArray seconds = entry.pastLastYear ? QByteArray(unplaced[index++ % 3])
                                                                  : QByteArray::number(entry.modified.toSecsSinceEpoch());
                    // A user of a long name is shown by a number of ten digits.
                    const QByteArray user = entry.owner.isEmpty() ? QByteArray("500") : QByteArray("4294967294");
                    lines.append(left(mode, 7) + ' ' + right(user, 5) + ' ' + right("101", 4) + ' ' + number(entry.size, 10) +
                                 "  " + right(seconds, 12) + "       " + entry.name);
                }
                return lines;
            }};
}

Family netWare()
{
    return {"netware",
            [](const Entry& entry, const QDate& today, QByteArray& why) {
                Rules rules;
                rules.precision = recent(entry, today) ? Precision::Minute : Precision::Day;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate& today) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries)
                    lines.append(QByteArray(entry.kind == Kind::Folder ? "d" : "-") + " [RWCEAFMS] " +
                                 left(ownerOf(entry, "supervisor"), 16) + ' ' + number(entry.size, 10) + "       " +
                                 lsDate(entry, today) + "    " + entry.name);
                return lines;
            }};
}

// "03-14-21  09:26AM", or with the year's four digits (five past 9999).
QByteArray dosDate(const Entry& entry, bool fourDigits)
{
    const QDate date = entry.modified.date();
    const QTime time = entry.modified.time();
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QByteArray year = fourDigits ? QByteArray::number(writtenYear(entry)) : two(date.year() % 100);
    return two(date.month()) + '-' + two(date.day()) + '-' + year + "  " + two(hour) + ':' + two(time.minute()) +
           (time.hour() < 12 ? "AM" : "PM");
}

// IIS's layout with a size column of twelve: sizes end one blank before the names' column, "<DIR>" is
// padded to it; a year of five digits pushes the rest of its line.
Family dos(bool fourDigits)
{
    return {fourDigits ? "dos four-digit" : "dos",
            [fourDigits](const Entry& entry, const QDate&, QByteArray& why) {
                Rules rules;
                rules.years = fourDigits ? Rules::Years::AsTheyAre : Rules::Years::TwoDigits;
                rules.precision = Precision::Minute;
                rules.folderSizeNone = true;
                return carried(entry, rules, why);
            },
            [fourDigits](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries)
                    lines.append(dosDate(entry, fourDigits) +
                                 (entry.kind == Kind::Folder ? QByteArray("     <DIR>    ") : "  " + number(entry.size, 12)) + ' ' +
                                 entry.name);
                return lines;
            }};
}

Family os2()
{
    return {"os2",
            [](const Entry& entry, const QDate&, QByteArray& why) -> std::optional<Entry> {
                // Years count from 1900: two digits before 2000, three after, which a year before
                // 1969 would read as one of this century.
                if (!entry.pastLastYear && entry.modified.date().year() < 1969) {
                    why = "its years count from 1900, two digits before 2000";
                    return std::nullopt;
                }
                Rules rules;
                rules.precision = Precision::Minute;
                rules.folderSizeNone = true;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries) {
                    const QDate date = entry.modified.date();
                    // "03-14-121" for 2021, and a year past 9999 as it is.
                    const QByteArray year = entry.pastLastYear ? QByteArray::number(writtenYear(entry))
                                                               : two(date.year() - 1900);
                    lines.append(number(entry.kind == Kind::Folder ? 0 : entry.size, 8) +
                                 (entry.kind == Kind::Folder ? "           DIR   " : "      A          ") + two(date.month()) +
                                 '-' + two(date.day()) + '-' + year + "   " + clockText(entry.modified.time(), false) + "  " +
                                 entry.name);
                }
                return lines;
            }};
}

// Seconds since 1970 for the UTC stamps; one that no date has for a date past 9999.
QByteArray stamp(const Entry& entry)
{
    return entry.pastLastYear ? QByteArray("253402300800") : QByteArray::number(entry.modified.toSecsSinceEpoch());
}

Family eplf()
{
    return {"eplf",
            [](const Entry& entry, const QDate&, QByteArray& why) {
                Rules rules;
                rules.folderSizeNone = true;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                int index = 1;
                for (const Entry& entry : entries)
                    lines.append("+i" + QByteArray::number(index++) + ",m" + stamp(entry) +
                                 (entry.kind == Kind::Folder ? QByteArray(",/,") : ",r,s" + QByteArray::number(entry.size) + ",") +
                                 '\t' + entry.name);
                return lines;
            }};
}

Family facts()
{
    return {"mlsd",
            [](const Entry& entry, const QDate&, QByteArray& why) {
                Rules rules;
                rules.links = true;
                rules.folderSizeNone = true;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries) {
                    const QDateTime utc = entry.modified.toUTC();
                    const QByteArray modify = QByteArray::number(writtenYear(entry) - entry.modified.date().year() +
                                                                 utc.date().year()) +
                                              two(utc.date().month()) + two(utc.date().day()) + two(utc.time().hour()) +
                                              two(utc.time().minute()) + two(utc.time().second());
                    const QByteArray type = entry.kind == Kind::Folder ? "type=dir;"
                                            : entry.kind == Kind::Link ? "type=OS.unix=slink:/target;size=" + QByteArray::number(entry.size) + ';'
                                                                       : "type=file;size=" + QByteArray::number(entry.size) + ';';
                    lines.append(type + "modify=" + modify + "; " + entry.name);
                }
                return lines;
            }};
}

// "    2048    Mar-14-2021  09:26:00   name", the size right-aligned in eight; a folder's name padded
// to the column of "<DIR>".
Family vxWorks()
{
    return {"vxworks",
            [](const Entry& entry, const QDate&, QByteArray& why) -> std::optional<Entry> {
                if (entry.kind == Kind::Folder && (entry.name.trimmed().isEmpty() || entry.name.back() == ' ' ||
                                                   entry.name.back() == '\t')) {
                    why = "a folder's name is padded to the column of \"<DIR>\", which hides the blanks it ends with";
                    return std::nullopt;
                }
                Rules rules;
                rules.folderSizeNone = true;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                qsizetype widest = 0;
                for (const Entry& entry : entries)
                    if (entry.kind == Kind::Folder)
                        widest = std::max(widest, entry.name.size());
                QList<QByteArray> lines;
                for (const Entry& entry : entries) {
                    const QDate date = entry.modified.date();
                    lines.append(number(entry.kind == Kind::Folder ? 512 : entry.size, 8) + "    " +
                                 kMonths[date.month() - 1] + '-' + two(date.day()) + '-' +
                                 QByteArray::number(writtenYear(entry)) + "  " + clockText(entry.modified.time(), true) +
                                 "   " + (entry.kind == Kind::Folder ? left(entry.name, int(widest) + 2) + "<DIR>" : entry.name));
                }
                return lines;
            }};
}

// The name first, two blanks after it, the day of the week before the clock.
Family wfFtp()
{
    return {"wfftp",
            [](const Entry& entry, const QDate&, QByteArray& why) {
                Rules rules;
                rules.folders = false;
                rules.years = Rules::Years::TwoDigits;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                static const char* const days[] = {"Mon.", "Tue.", "Wed.", "Thu.", "Fri.", "Sat.", "Sun."};
                QList<QByteArray> lines;
                for (const Entry& entry : entries) {
                    const QDate date = entry.modified.date();
                    lines.append(entry.name + "  " + QByteArray::number(entry.size) + "  " + two(date.month()) + '/' +
                                 two(date.day()) + '/' + two(date.year() % 100) + "  " + days[date.dayOfWeek() - 1] +
                                 "   " + clockText(entry.modified.time(), true));
                }
                return lines;
            }};
}

Family os9()
{
    return {"os9",
            [](const Entry& entry, const QDate&, QByteArray& why) {
                Rules rules;
                rules.years = Rules::Years::TwoDigits;
                rules.precision = Precision::Minute;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries) {
                    const QDate date = entry.modified.date();
                    const QTime time = entry.modified.time();
                    lines.append("0.0 " + two(date.year() % 100) + '/' + two(date.month()) + '/' + two(date.day()) + ' ' +
                                 two(time.hour()) + two(time.minute()) +
                                 (entry.kind == Kind::Folder ? " d-ewrewr " : " ----r-wr ") + "2650 " +
                                 QByteArray::number(entry.size) + ' ' + entry.name);
                }
                return lines;
            }};
}

// ---- host systems: names are fields -------------------------------------------------------------

bool hasOnly(const QByteArray& text, const char* allowed)
{
    for (const char c : text)
        if (!std::strchr(allowed, c) || c == '\0')
            return false;
    return true;
}

const char kFieldBytes[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-$#@";

QByteArray upperMonth(int month)
{
    return QByteArray(kMonths[month - 1]).toUpper();
}

// "14-MAR-2021 09:26:03"; "14-Mar-21 09:26:03" with a two-digit year.
QByteArray dayMonthYear(const Entry& entry, bool upper, bool twoDigits)
{
    const QDate date = entry.modified.date();
    const QByteArray year = twoDigits && !entry.pastLastYear ? two(date.year() % 100) : QByteArray::number(writtenYear(entry));
    return QByteArray::number(date.day()) + '-' + (upper ? upperMonth(date.month()) : QByteArray(kMonths[date.month() - 1])) +
           '-' + year + ' ' + clockText(entry.modified.time(), true);
}

Family vms()
{
    return {"vms",
            [](const Entry& entry, const QDate&, QByteArray& why) -> std::optional<Entry> {
                if (entry.name.isEmpty() || !hasOnly(entry.name, kFieldBytes) || entry.name.toUpper().endsWith(".DIR")) {
                    why = "its names are a field of letters, digits and \"._-$#@\", folders ending \".DIR\"";
                    return std::nullopt;
                }
                Rules rules;
                rules.blanks = false;
                rules.folderSizeNone = true;
                // Blocks of 512 bytes.
                rules.size = [](const Entry& e) { return (e.size + 511) / 512 * 512; };
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries) {
                    const qint64 blocks = (entry.size + 511) / 512;
                    const QByteArray name = entry.name + (entry.kind == Kind::Folder ? ".DIR;1" : ";1");
                    lines.append(name.leftJustified(20, ' ') + ' ' + QByteArray::number(blocks) + '/' +
                                 QByteArray::number(blocks + 1) + "  " + dayMonthYear(entry, true, false) +
                                 "  [GROUP,OWNER]  (RWED,RWED,RE,)");
                }
                return lines;
            }};
}

// "QUSER             4096 03/14/21 09:26:00 *STMF      name", folders "*DIR       name/": the owner in
// ten, a blank, the size right-aligned in eleven, the type in eleven.
Family ibmI()
{
    return {"ibm i",
            [](const Entry& entry, const QDate&, QByteArray& why) -> std::optional<Entry> {
                if (entry.name.contains('/')) {
                    why = "a name is the last part of a path";
                    return std::nullopt;
                }
                Rules rules;
                rules.years = Rules::Years::TwoDigitsOrPast9999;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries) {
                    const QDate date = entry.modified.date();
                    const QByteArray year = entry.pastLastYear ? QByteArray::number(writtenYear(entry))
                                                               : two(date.year() % 100);
                    lines.append(left(ownerOf(entry, "QUSER"), 10) + ' ' + number(entry.size, 11) + ' ' + two(date.month()) + '/' +
                                 two(date.day()) + '/' + year + ' ' + clockText(entry.modified.time(), true) + ' ' +
                                 left(entry.kind == Kind::Folder ? "*DIR" : "*STMF", 11) + entry.name +
                                 (entry.kind == Kind::Folder ? "/" : ""));
                }
                return lines;
            }};
}

Family nonStop()
{
    return {"nonstop",
            [](const Entry& entry, const QDate&, QByteArray& why) -> std::optional<Entry> {
                if (entry.name.isEmpty() || !hasOnly(entry.name, kFieldBytes)) {
                    why = "its names are a field of letters, digits and \"._-$#@\"";
                    return std::nullopt;
                }
                Rules rules;
                rules.years = Rules::Years::TwoDigitsOrPast9999;
                rules.folders = false;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries)
                    lines.append(entry.name.leftJustified(10, ' ') + "  101 " + number(entry.size, 14) + "  " +
                                 dayMonthYear(entry, false, true) + " 255, 0 \"oooo\"");
                return lines;
            }};
}

// "2021-03-14 09:26:03", the year first.
QByteArray isoDateTime(const Entry& entry)
{
    const QDate date = entry.modified.date();
    return QByteArray::number(writtenYear(entry)) + '-' + two(date.month()) + '-' + two(date.day()) + ' ' +
           clockText(entry.modified.time(), true);
}

// Files "FN FT", records of one byte; folders of the shared file system "FN DIR".
Family zvm()
{
    return {"zvm",
            [](const Entry& entry, const QDate&, QByteArray& why) -> std::optional<Entry> {
                const QList<QByteArray> parts = entry.name.split('.');
                const bool file = parts.size() == 2 && !parts[0].isEmpty() && !parts[1].isEmpty() &&
                                  hasOnly(entry.name, kFieldBytes) && parts[1] != "DIR";
                const bool folder = parts.size() == 1 && !entry.name.isEmpty() && hasOnly(entry.name, kFieldBytes);
                if ((entry.kind == Kind::Folder && !folder) || (entry.kind != Kind::Folder && !file)) {
                    why = "a file's name is its two fields \"FN.FT\", a folder's one";
                    return std::nullopt;
                }
                Rules rules;
                rules.folderSizeNone = true;
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries) {
                    if (entry.kind == Kind::Folder) {
                        lines.append(entry.name.leftJustified(8, ' ') + " DIR      -          -          -          - " +
                                     isoDateTime(entry) + " -");
                        continue;
                    }
                    const QList<QByteArray> parts = entry.name.split('.');
                    lines.append(parts[0].leftJustified(8, ' ') + ' ' + parts[1].leftJustified(8, ' ') + " F " +
                                 number(1, 10) + ' ' + number(entry.size, 14) + ' ' + number(1, 10) + ' ' +
                                 isoDateTime(entry) + " USER01");
                }
                return lines;
            }};
}

// "2021/03/14", the year first.
QByteArray slashDate(const Entry& entry)
{
    const QDate date = entry.modified.date();
    return QByteArray::number(writtenYear(entry)) + '/' + two(date.month()) + '/' + two(date.day());
}

// Data sets: partitioned ones are folders; no byte size.
Family zosDataSets()
{
    return {"zos data sets",
            [](const Entry& entry, const QDate&, QByteArray& why) -> std::optional<Entry> {
                if (entry.name.isEmpty() || !hasOnly(entry.name, kFieldBytes)) {
                    why = "its names are a field of letters, digits and \"._-$#@\"";
                    return std::nullopt;
                }
                Rules rules;
                rules.precision = Precision::Day;
                rules.size = [](const Entry&) { return qint64(0); };
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries)
                    lines.append("SMS003 3390   " + slashDate(entry) + "  1   45  FB      80 27920  " +
                                 (entry.kind == Kind::Folder ? "PO" : "PS") + "  " + entry.name);
                return lines;
            }};
}

// The members of a partitioned data set: names of up to eight letters, digits and national
// characters; no byte size.
Family zosMembers()
{
    return {"zos members",
            [](const Entry& entry, const QDate&, QByteArray& why) -> std::optional<Entry> {
                if (entry.name.isEmpty() || entry.name.size() > 8 || !hasOnly(entry.name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$#@") ||
                    (entry.name[0] >= '0' && entry.name[0] <= '9')) {
                    why = "a member's name is up to eight capitals, digits and national characters, not a digit first";
                    return std::nullopt;
                }
                Rules rules;
                rules.folders = false;
                rules.precision = Precision::Second;
                rules.size = [](const Entry&) { return qint64(0); };
                return carried(entry, rules, why);
            },
            [](const QList<Entry>& entries, const QDate&) {
                QList<QByteArray> lines;
                for (const Entry& entry : entries)
                    lines.append(entry.name.leftJustified(9, ' ') + "01.03 2019/05/01 " + slashDate(entry) + ' ' +
                                 clockText(entry.modified.time(), true) + "   120   100     0 CLERK");
                return lines;
            }};
}

// ---- the folders drawn -----------------------------------------------------------------------

const char* const kWords[] = {"x", "y", "report.pdf", "a b", "Job Tickets", "z9"};
const char* const kOwners[] = {"administrator.corp.example", "www-deploy-01", "backupoperator"};

QByteArray word(const Draw& draw)
{
    return kWords[draw(std::size(kWords))];
}

QByteArray blanks(const Draw& draw)
{
    return QByteArray(int(1 + draw(3)), ' ');
}

// A name of one of the shapes; `folder` holds the names drawn so far, whose twins it may draw.
QByteArray shapedName(const Draw& draw, const QList<Entry>& folder)
{
    static const char* const clocks[] = {"12:00", "09:26", "24:00", "23:59"};
    static const char* const dates[] = {"Mar 14 2021", "2021-03-14", "03-14-21", "14-MAR-2021", "Mar 14 09:26"};
    static const char* const numbers[] = {"2021", "12345", "0", "10000"};
    static const char* const hosts[] = {"DATA.TXT", "README.TXT", "2021.TXT", "A1", "MEMBER1", "$LOAD#2", "USER.PDS.LIB"};
    switch (draw(12)) {
    case 0: return word(draw);
    case 1: return blanks(draw);
    case 2: return blanks(draw) + word(draw);
    case 3: return word(draw) + blanks(draw);
    case 4: return blanks(draw) + word(draw) + blanks(draw);
    case 5: return clocks[draw(std::size(clocks))] + (draw(2) ? ' ' + word(draw) : QByteArray());
    case 6: return dates[draw(std::size(dates))] + (draw(2) ? ' ' + word(draw) : QByteArray());
    case 7: return numbers[draw(std::size(numbers))] + (draw(2) ? ' ' + word(draw) : QByteArray());
    case 8: return word(draw) + " -> " + word(draw);
    case 9: {
        static const char* const tabbed[] = {"a\tb", "\tx", "x\t", "\t", " \t ", "tab\t end"};
        return tabbed[draw(std::size(tabbed))];
    }
    case 10: {
        // A twin of a name drawn before: the same with other blanks before or after it.
        if (folder.isEmpty())
            return word(draw);
        const QByteArray core = folder[int(draw(quint32(folder.size())))].name.trimmed();
        const QByteArray base = core.isEmpty() ? QByteArray(" ") : core;
        switch (draw(4)) {
        case 0: return ' ' + base;
        case 1: return base + ' ';
        case 2: return "  " + base;
        default: return base;
        }
    }
    default: return hosts[draw(std::size(hosts))];
    }
}

QDateTime drawnTime(const Draw& draw, const QDate& today, bool& pastLastYear)
{
    const quint32 kind = draw(10);
    pastLastYear = kind == 0;
    QDate date;
    if (kind <= 3)
        date = today.addDays(-qint64(draw(170)));
    else
        date = QDate(1970 + int(draw(90)), 1 + int(draw(12)), 1 + int(draw(28)));
    return QDateTime(date, QTime(int(draw(24)), int(draw(60)), int(draw(60))));
}

bool holds(const QList<Entry>& folder, const QByteArray& name)
{
    return std::any_of(folder.begin(), folder.end(), [&](const Entry& entry) { return entry.name == name; });
}

qsizetype leadingBlanks(const QByteArray& name)
{
    qsizetype count = 0;
    while (count < name.size() && (name[count] == ' ' || name[count] == '\t'))
        ++count;
    return count;
}

qsizetype trailingBlanks(const QByteArray& name)
{
    qsizetype count = 0;
    while (count < name.size() && (name[name.size() - 1 - count] == ' ' || name[name.size() - 1 - count] == '\t'))
        ++count;
    return count;
}

bool beginsWithBlank(const Entry& entry)
{
    return entry.name.startsWith(' ');
}

// Whether a name of the folder is the name's text with other blanks before or after it.
bool holdsText(const QList<Entry>& folder, const QByteArray& name)
{
    const QByteArray core = name.trimmed();
    return std::any_of(folder.begin(), folder.end(), [&](const Entry& entry) { return entry.name.trimmed() == core; });
}

// Whether the name's text without blanks at either end is part of a name of the folder (blanks alone
// are part of any), or holds the text of one: a line of that name could hold it too.
bool sharesText(const QList<Entry>& folder, const QByteArray& name)
{
    const QByteArray core = name.trimmed();
    return std::any_of(folder.begin(), folder.end(), [&](const Entry& entry) {
        const QByteArray other = entry.name.trimmed();
        return other.contains(core) || (!other.isEmpty() && core.contains(other));
    });
}

QByteArray quoted(const QByteArray& name)
{
    QByteArray text = "\"";
    for (const char c : name)
        text += c == '\t' ? QByteArray("\\t") : QByteArray(1, c);
    return text + '"';
}

} // namespace

const QList<Family>& families()
{
    static const QList<Family> all = {
        unixFamily(), unixYearAndClock(), unixIso(), unixEastAsian(), vshell(), vshellPlain(), folderWord(),
        mailbox(), numeric(), netWare(), dos(false), dos(true), os2(), eplf(), facts(), vxWorks(), wfFtp(), os9(),
        vms(), ibmI(), nonStop(), zvm(), zosDataSets(), zosMembers(),
    };
    return all;
}

QList<Entry> drawFolder(const Draw& draw, const QDate& today)
{
    // One folder in four holds no plain name: every name begins with a blank.
    const bool blankLed = draw(4) == 1;
    QList<Entry> folder;
    const auto add = [&](QByteArray name, Kind kind, bool plain) {
        if (name.isEmpty() || holds(folder, name) || name.startsWith('.'))
            return;
        Entry entry;
        entry.name = std::move(name);
        entry.kind = kind;
        entry.size = qint64(draw(100000)) * qint64(1 + draw(100));
        // Some sizes, owners and years (past 9999) wider than the families' columns; none where
        // every name begins with a blank, where no name shows how far such a field pushed its line
        // (a file's line among folders' in IIS, whose sizes no other line has).
        if (draw(6) == 0 && !blankLed)
            entry.size = entry.size * qint64(1000 + draw(10000000)) + qint64(draw(1000));
        if (draw(6) == 0 && !blankLed)
            entry.owner = kOwners[draw(std::size(kOwners))];
        entry.modified = drawnTime(draw, today, entry.pastLastYear);
        // The plain ones with a date every family writes, as every one where no name is plain.
        if (plain || blankLed)
            entry.pastLastYear = false;
        folder.insert(int(draw(quint32(folder.size() + 1))), entry);
    };
    if (blankLed) {
        // From one name up: a folder of one such file shows no column either.
        const int count = 1 + int(draw(10));
        for (int i = 0; i < count; ++i) {
            const QByteArray name = shapedName(draw, folder);
            add(name.startsWith(' ') ? name : blanks(draw) + name, static_cast<Kind>(draw(3)), false);
        }
        return folder;
    }
    add("plain.txt", Kind::File, true);
    add("PLAIN", Kind::Folder, true);
    const int more = 2 + int(draw(9));
    for (int i = 0; i < more; ++i)
        add(shapedName(draw, folder), static_cast<Kind>(draw(3)), false);
    return folder;
}

QByteArray drawOtherName(const Draw& draw, const QList<Entry>& folder)
{
    const bool blankLed = !folder.isEmpty() && std::all_of(folder.begin(), folder.end(), beginsWithBlank);
    for (int tries = 0; tries < 20; ++tries) {
        const QByteArray name = shapedName(draw, folder);
        if (!name.isEmpty() && !holds(folder, name) && !name.startsWith('.') && !(blankLed && sharesText(folder, name)))
            return name;
    }
    return "made between";
}

WrittenFolder writtenFolder(const Family& family, const Draw& draw, const QDate& today)
{
    const QList<Entry> folder = drawFolder(draw, today);
    WrittenFolder written;
    QList<Entry> entries;
    QList<QByteArray> names;
    for (const Entry& entry : folder) {
        QByteArray why;
        if (const std::optional<Entry> carried = family.carry(entry, today, why)) {
            entries.append(entry);
            written.expected.append(*carried);
            names.append(entry.name);
        }
    }
    written.lines = family.write(entries, today);
    written.namesOnly.append({"exact", names});
    // Where every name begins with a blank, no line shows where names begin (nor, where the family
    // pads after them, end): the names-only listing alone shows it, each line by its own name. So it
    // adds only a name no line could hold, and lacks none.
    const bool blankLed = !entries.isEmpty() && std::all_of(entries.begin(), entries.end(), beginsWithBlank);
    written.namesOnly.append({"with a name added", names + QList<QByteArray>{drawOtherName(draw, folder)}});
    if (!names.isEmpty() && !blankLed) {
        QList<QByteArray> removed = names;
        removed.removeAt(qsizetype(draw(quint32(names.size()))));
        written.namesOnly.append({"with a name removed", removed});
        // A name removed and its twin made: the same with a blank more or less before or after it, of
        // a shape the family's lines would tell from it (a folder's name that the family pads to a
        // column after it is told by its end only in the names-only listing): where its blanks
        // differ at the start (the end), another name shows where names begin (end) by beginning
        // (ending) with none, and no other name is its text with other blanks, else it could be the
        // line's own name, or that other line's.
        const qsizetype gone = qsizetype(draw(quint32(names.size())));
        const QByteArray& name = names[gone];
        QList<Entry> others = entries;
        others.removeAt(gone);
        const auto shown = [&](bool start) {
            return std::any_of(others.begin(), others.end(), [&](const Entry& other) {
                return !other.name.isEmpty() && (start ? leadingBlanks(other.name) : trailingBlanks(other.name)) == 0;
            });
        };
        const bool startShown = shown(true);
        const bool endShown = shown(false);
        const QByteArray twins[] = {' ' + name, name + ' ', name.trimmed(),
                                    name.startsWith(' ') ? name.mid(1) : "  " + name};
        const quint32 first = draw(std::size(twins));
        for (quint32 i = 0; i < std::size(twins); ++i) {
            const QByteArray& twin = twins[(first + i) % std::size(twins)];
            Entry made = entries[gone];
            made.name = twin;
            QByteArray why;
            if ((leadingBlanks(twin) != leadingBlanks(name) && !startShown) ||
                (trailingBlanks(twin) != trailingBlanks(name) && !endShown) || holdsText(others, twin) ||
                twin.isEmpty() || twin.startsWith('.') || holds(folder, twin) || !family.carry(made, today, why))
                continue;
            QList<QByteArray> swapped = names;
            swapped[gone] = twin;
            written.namesOnly.append({"with a name removed and its twin made", swapped});
            break;
        }
    }
    return written;
}

QList<Entry> readBack(const QList<QByteArray>& lines, const QList<QByteArray>& names, const QDate& today)
{
    GNFtpListing::Reader reader;
    GHashSet nameSet;
    std::vector<GNIPWorksMyFTP::Line> read;
    for (const QByteArray& line : lines) {
        GNKit::DirEntry entry;
        if (reader.line(GBuffer(line.constData(), int(line.size())), entry))
            read.push_back(GNIPWorksMyFTP::lineOf(entry, nameSet));
    }
    reader.finish();
    GNIPWorksMyFTP::applyNameColumn(read);
    if (GNIPWorksMyFTP::needsNames(read)) {
        for (const QByteArray& name : names)
            nameSet.insert(GBuffer(name.constData(), int(name.size())));
        GNIPWorksMyFTP::applyLineNames(read, nameSet);
    }
    QList<Entry> entries;
    for (const GNIPWorksMyFTP::Line& line : read) {
        if (line.skip)
            continue;
        Entry entry;
        entry.name = QByteArray(line.name.constData(), line.name.length());
        entry.kind = line.isLink ? Kind::Link : line.isFolder ? Kind::Folder : Kind::File;
        entry.size = line.size;
        entry.modified = GNFtpListing::readTime(line.timeText, today);
        entries.append(entry);
    }
    return entries;
}

QByteArray describe(const Entry& entry)
{
    static const char* const kinds[] = {"file", "folder", "link"};
    return quoted(entry.name) + ' ' + kinds[int(entry.kind)] + ' ' + QByteArray::number(entry.size) + ' ' +
           (entry.modified.isValid() ? entry.modified.toString(Qt::ISODate).toLatin1() : QByteArray("(no time)"));
}

QByteArray differences(const QList<Entry>& expected, const QList<Entry>& read)
{
    QByteArray text;
    const qsizetype count = std::max(expected.size(), read.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray want = i < expected.size() ? describe(expected[i]) : QByteArray("(none)");
        const QByteArray got = i < read.size() ? describe(read[i]) : QByteArray("(none)");
        if (want != got)
            text += "entry " + QByteArray::number(i) + ": expected " + want + ", read " + got + '\n';
    }
    return text;
}

} // namespace NetworkTest::FtpListingWriter
