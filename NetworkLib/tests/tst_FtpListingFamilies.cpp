// Every long-listing family the servers people run send, line by line as they write them: each
// entry with its name, folder and link flags, size and time; lines that are no entry give none.
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"
#include "NetworkLib/TestSupport/FtpListingWriter.h"
#include "NetworkLib/tests/FtpNameShapes.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

namespace {

// Feeds literal listing lines through a `GNFtpListing::Reader` and compares the entries that come
// out with hand-written or generated expectations. One reader takes a whole listing in order,
// because a line can depend on those before it: an OpenVMS name waits for its details, and a
// repeated name keeps its version. Each entry carries its time as text, which becomes a date only
// through `readTime()` with a fixed "today" of 14 December 2026, so dates without a year give the
// same result whenever the tests run. The larger tests go on to settle names over all lines
// together, with a names-only listing where the lines alone can't tell. The last two tests check
// the warnings for unread lines and the time texts themselves.
GBuffer familyBytes(const QByteArray& text)
{
    return GBuffer(text.constData(), int(text.size()));
}

// The length is passed explicitly, so a zero byte inside a value doesn't cut it short, and the
// bytes are copied, so the result doesn't depend on the buffer staying alive.
QByteArray familyText(const GBuffer& value)
{
    return QByteArray(value.constData(), value.length());
}

// The result is in local time, which is how the tests expect a listing date without a zone to be
// read. Leaving out the clock gives midnight, the expected time for a line that carries only a
// date.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// For families that send an instant instead of a wall-clock date. `utc(1615713963)` is 2021-03-14
// 09:26:03 UTC, the same instant as the fact `modify=20210314092603`, so these rows hold in
// whatever time zone the tests run.
QDateTime utc(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toLocalTime();
}

// The order of the fields matters: rows fill them by position, as in `{"dir", true, false, 4096,
// at(2021, 3, 14)}`.
struct Expected
{
    // Raw bytes, not decoded text: names in 8-bit code pages must come back byte for byte as the
    // line held them.
    QByteArray name;
    bool folder = false;
    bool link = false;
    // Signed 64-bit, which sets the limit the size rows probe. `8388608T` is 2^23 * 2^40 = 2^63,
    // one more than fits, so it is expected as 0; `8388607.5T` is 2^63 - 2^39 =
    // 9223371487098961920 and still fits.
    qint64 size = 0;
    // Left null, it means the entry must be listed without a time; it doesn't mean that the time
    // goes unchecked.
    QDateTime modified;
};

} // namespace

// QtTest stores column values as QVariant, so the type must be known to the meta-type system. The
// macro has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Expected)

class tst_FtpListingFamilies : public QObject
{
    Q_OBJECT

private slots:
    // Lines go through one reader in order (an OpenVMS entry may take two); "entries" lists what
    // they give, in order. Today is 14 December 2026.
    void families_data()
    {
        // An empty "entries" list is a real expectation: none of the row's lines may give an
        // entry.
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QList<Expected>>("entries");
        // The typed parameters are what lets rows be written as nested braces, since `<<` on a
        // test row can't deduce a list from a braced initialiser.
        const auto row = [](const char* name, QList<QByteArray> lines, QList<Expected> entries) {
            QTest::newRow(name) << lines << entries;
        };
        // Unix "ls -l" and its variants.
        row("unix", {"-rw-r--r--   1 owner group  8388608 Mar 14 09:05 big.bin"},
            {{"big.bin", false, false, 8388608, at(2026, 3, 14, 9, 5)}});
        // A year stands where the clock would be, so the time is midnight of that day. The single
        // blank inside "My Folder" belongs to the name.
        row("unix year", {"drwxr-xr-x 2 o g 4096 Dec  3  2019 My Folder"},
            {{"My Folder", true, false, 4096, at(2019, 12, 3)}});
        row("unix iso", {"-rw-r--r-- 1 user group 1024 2021-03-14 09:26 file.txt"},
            {{"file.txt", false, false, 1024, at(2021, 3, 14, 9, 26)}});
        // The fraction is dropped and the offset isn't applied: "09:26:03 ... +0100" is expected
        // as 09:26:03 local time, not shifted by an hour.
        row("unix full iso", {"-rw-r--r-- 1 u g 7 2021-03-14 09:26:03.123456789 +0100 exact.txt"},
            {{"exact.txt", false, false, 7, at(2021, 3, 14, 9, 26, 3)}});
        // The month is a plain number here, so "3 14 09:26" must be told from the size before it:
        // 1024 is the size, 3 the month and 14 the day.
        row("unix numeric month", {"-rw-r--r-- 1 user group 1024 3 14 09:26 file.txt"},
            {{"file.txt", false, false, 1024, at(2026, 3, 14, 9, 26)}});
        // The bytes after the 3 mark it as the month. The day and year then follow in the usual
        // order.
        row("unix month sign", {"drwxr-xr-x 2 user group 4096 3\xe6\x9c\x88 14 2021 dir"},
            {{"dir", true, false, 4096, at(2021, 3, 14)}});
        // With only one name between link count and size, columns can't be counted from the left:
        // 17 is the size because it stands just before the date.
        row("unix no group", {"-rw-r--r-- 1 owner 17 Feb 29 2024 leap.txt"},
            {{"leap.txt", false, false, 17, at(2024, 2, 29)}});
        // Owner and group are numbers too, so three numbers precede the date after the link count.
        // The last of them, 512, is the size.
        row("unix numeric owner", {"-rw-r--r-- 1 1000 100 512 Mar 14 09:05 n"},
            {{"n", false, false, 512, at(2026, 3, 14, 9, 5)}});
        // Commas are removed from a size grouped in threes. The first letter of the line matters
        // here: on a device line the same comma separates two device numbers.
        row("unix grouped size", {"-rw-r--r-- 1 owner group 1,234,567 Mar 14 09:05 a.bin"},
            {{"a.bin", false, false, 1234567, at(2026, 3, 14, 9, 5)}});
        // A device line has two numbers with a blank between them where others have one size. Both
        // must be consumed without moving the date or the name, and the size stays 0.
        row("unix device", {"crw-rw-rw- 1 root tty 4, 64 Mar 14 09:05 ttyS0"},
            {{"ttyS0", false, false, 0, at(2026, 3, 14, 9, 5)}});
        row("unix device glued", {"brw-rw---- 1 root disk 8,0 Mar 14 09:05 sda"},
            {{"sda", false, false, 0, at(2026, 3, 14, 9, 5)}});
        // Exactly one blank separates the clock from the name. The second one is the name's own
        // first character, and trimming it would give a name the server doesn't have.
        row("unix leading blank", {"-rw-r--r-- 1 o g 5 Jan 01 10:00  lead"},
            {{" lead", false, false, 5, at(2026, 1, 1, 10, 0)}});
        // Trailing blanks are kept for the same reason: "trail" and "trail  " are different files
        // on a Unix server.
        row("unix trailing blank", {"-rw-r--r-- 1 o g 5 Jan 01 10:00 trail  "},
            {{"trail  ", false, false, 5, at(2026, 1, 1, 10, 0)}});
        // The name is the rest of the line as it stands, so it can't be rebuilt from
        // blank-separated words, which would join "a" and "b" with one blank.
        row("unix inner blanks", {"-rw-r--r-- 1 o g 5 Jan 01 10:00 a  b"},
            {{"a  b", false, false, 5, at(2026, 1, 1, 10, 0)}});
        // The target after the arrow is cut from the name, and the link flag comes from the
        // leading "l". The size stays the 11 of the column.
        row("unix link", {"lrwxrwxrwx 1 o g 11 Jun 5 12:00 latest -> releases/v2"},
            {{"latest", false, true, 11, at(2026, 6, 5, 12, 0)}});
        // A link's name is followed by " -> ": after a date with its year, a clock that only then is
        // followed by one is the name.
        row("unix link named like a clock", {"lrwxrwxrwx   1 owner    group           7 Mar 14  2021 12:00 -> e"},
            {{"12:00", false, true, 7, at(2021, 3, 14)}});
        // The arrow separates name and target only on a line starting with "l". On a "-" line it
        // is part of the file's name.
        row("unix arrow in a file name", {"-rw-r--r-- 1 o g 3 Jun 5 12:00 a -> b"},
            {{"a -> b", false, false, 3, at(2026, 6, 5, 12, 0)}});
        // The "+" after the nine permission letters is an eleventh character of that column and
        // must not stop the line from being recognised.
        row("unix acl mark", {"drwxr-xr-x+ 3 o g 96 Jun 5 12:00 shared"},
            {{"shared", true, false, 96, at(2026, 6, 5, 12, 0)}});
        // With no year, the date is taken as the latest one that isn't in the future. 20 December
        // lies after the fixed 14 December 2026, so it becomes 2025, while 14 March in the first
        // row stays in 2026.
        row("unix year-less future", {"-rw-r--r-- 1 o g 1 Dec 20 08:00 late"},
            {{"late", false, false, 1, at(2025, 12, 20, 8, 0)}});
        row("unix total and blank", {"total 12", "", "   "}, {});
        // The word "folder" takes the place of link count, owner and group. The blank at the end
        // of the line is not kept in this family, unlike the name "trail  " above.
        row("folder family", {"drwxrwxrwx   folder        0 Mar  4 2019 Job Tickets "},
            {{"Job Tickets", true, false, 0, at(2019, 3, 4)}});
        // The line ends after the day, with neither year nor name, so there is nothing to list.
        row("folder family short", {"drwxr-xr-x folder 0 Mar 4"}, {});
        // The comma after the day announces that year and clock both follow, so 09:26 is the time
        // here and not the start of the name.
        row("vshell", {"-rwxr-xr-x    1 root     root         30 Mar 14, 2021 09:26 file.txt"},
            {{"file.txt", false, false, 30, at(2021, 3, 14, 9, 26)}});
        row("vshell folder", {"drwxr-xr-x    1 root     root          0 Nov 18, 2003 10:22 logs"},
            {{"logs", true, false, 0, at(2003, 11, 18, 10, 22)}});
        // Dates in other orders: month-day then year or time, year first with '/', day first, dotted
        // without a time, a month's name between numbers, the day before the month's name.
        row("unix month-day year", {"-rw-r--r-- 1 anna staff 2048 07-21 2019 plan.odt"},
            {{"plan.odt", false, false, 2048, at(2019, 7, 21)}});
        // The same "07-21" as above, now followed by a clock. 21 July is before the fixed today,
        // so the year is 2026.
        row("unix month-day time", {"-rw-r--r-- 1 anna staff 2048 07-21 18:04 plan.odt"},
            {{"plan.odt", false, false, 2048, at(2026, 7, 21, 18, 4)}});
        row("unix year slash", {"-rw-r--r-- 1 anna staff 99 2020/11/05 07:45 notes.txt"},
            {{"notes.txt", false, false, 99, at(2020, 11, 5, 7, 45)}});
        // 25 can't be a month, so the day comes first. The date ends after the clock, which leaves
        // the second "2022" to the name.
        row("unix day-month-year", {"drwxr-xr-x 4 anna staff 4096 25-06-2022 13:10 Fotos 2022"},
            {{"Fotos 2022", true, false, 4096, at(2022, 6, 25, 13, 10)}});
        row("unix dotted", {"-rw-r--r-- 1 anna staff 12 2018.02.09 read me.txt"},
            {{"read me.txt", false, false, 12, at(2018, 2, 9)}});
        // The two-digit year 19 is read as 2019, and the month's name is matched in lower case as
        // well.
        row("unix day-month name-year", {"-rw-r--r-- 1 anna staff 700 9-aug-19 log.1"},
            {{"log.1", false, false, 700, at(2019, 8, 9)}});
        row("unix day first", {"-rw-r--r-- 1 anna staff 300 2 Sep 2017 a.txt"},
            {{"a.txt", false, false, 300, at(2017, 9, 2)}});
        // A clock has already completed the date, so the number after it belongs to the name.
        // Reading 2019 as the year would list "Reports" with a wrong date.
        row("unix day first, name of digits", {"drwxr-xr-x 2 anna staff 512 30 Nov 08:15 2019 Reports"},
            {{"2019 Reports", true, false, 512, at(2026, 11, 30, 8, 15)}});
        // Month names of other locales, in UTF-8 and in the 8-bit code pages.
        row("unix german", {"-rw-r--r-- 1 hans users 4711 7. M\xc3\xa4rz, 16:30 Bericht.pdf"},
            {{"Bericht.pdf", false, false, 4711, at(2026, 3, 7, 16, 30)}});
        // The run of blanks after "11." is only padding. The full stops after day and month belong
        // to the date and must not end up in the name.
        row("unix german year", {"drwxr-xr-x 2 hans users 4096 11.   Dez.  2015 Archiv"},
            {{"Archiv", true, false, 4096, at(2015, 12, 11)}});
        // The month carries both a full stop and a comma. Both are passed over before the clock is
        // read.
        row("unix german dot and comma", {"-rw-r--r-- 1 hans users 8 1. Feb., 23:59 x.cfg"},
            {{"x.cfg", false, false, 8, at(2026, 2, 1, 23, 59)}});
        // The single byte `\xe4` followed by "r" isn't valid UTF-8, so the month must be matched
        // on bytes. In C++ a hex escape takes in every hex digit after it; it ends here only
        // because "r" isn't one, which matters when adding rows.
        row("unix german latin-1", {"-rw-r--r-- 1 hans users 8 28. M\xe4r 2020 alt.txt"},
            {{"alt.txt", false, false, 8, at(2020, 3, 28)}});
        row("unix hungarian", {"-rw-r--r-- 1 janos users 64 m\xc3\xa1rc 30 11:11 adat.csv"},
            {{"adat.csv", false, false, 64, at(2026, 3, 30, 11, 11)}});
        // A month's name may be longer than three letters: "szept" is matched whole, since a match
        // on its start would leave letters before the day.
        row("unix hungarian sept", {"drwxr-xr-x 3 janos users 4096 szept 9 2021 mappa"},
            {{"mappa", true, false, 4096, at(2021, 9, 9)}});
        row("unix japanese", {"-rw-r--r-- 1 taro users 1500 11\xe6\x9c\x88  5\xe6\x97\xa5 2020\xe5\xb9\xb4 \xe8\xb3\x87\xe6\x96\x99.txt"},
            {{"\xe8\xb3\x87\xe6\x96\x99.txt", false, false, 1500, at(2020, 11, 5)}});
        // The second byte of a character can fall in the ASCII range here: `\x74` and `\x40` are
        // the codes of "t" and "@". The name must therefore pass through as bytes, without any of
        // them being taken for text with a meaning.
        row("unix japanese shift-jis", {"-rw-r--r-- 1 taro users 1500 11\x8c\x8e  5\x93\xfa 10:20 \x83\x74\x83\x40.txt"},
            {{"\x83\x74\x83\x40.txt", false, false, 1500, at(2026, 11, 5, 10, 20)}});
        // Year, month and day each carry their own mark, so the order year first is read from the
        // line and not assumed.
        row("unix korean year first", {"-rw-r--r-- 1 minsu users 77 2019\xeb\x85\x84  8\xec\x9b\x94 17\xec\x9d\xbc memo.txt"},
            {{"memo.txt", false, false, 77, at(2019, 8, 17)}});
        // Here the month comes first and a clock replaces the year. 17 August is before today,
        // which gives 2026.
        row("unix korean euc-kr", {"drwxr-xr-x 2 minsu users 4096 8\xbf\xf9 17 21:05 \xb9\xae\xbc\xad"},
            {{"\xb9\xae\xbc\xad", true, false, 4096, at(2026, 8, 17, 21, 5)}});
        // Other columns: sizes with units, a long group glued to its size, no date, the numeric
        // form, an owner of many digits, midnight written "24:00".
        row("unix size with unit", {"-rw-r--r-- 1 anna staff 12.5k Mar 14 09:05 half.bin",
                                    "-rw-r--r-- 1 anna staff 3M Mar 14 09:05 three.bin"},
            {{"half.bin", false, false, 12800, at(2026, 3, 14, 9, 5)},
             {"three.bin", false, false, 3 * 1024 * 1024, at(2026, 3, 14, 9, 5)}});
        // No blank separates group and size, so the digits at the end of the word are split off:
        // "administrators87654" gives 87654.
        row("unix group glued to size", {"-rw-r--r--   1 backup   administrators87654 Jun  1 07:00 dump.sql"},
            {{"dump.sql", false, false, 87654, at(2026, 6, 1, 7, 0)}});
        // Without a date the name begins right after the size, and "a b" still keeps its blank.
        // The missing date gives an entry without a time, not one dated today.
        row("unix no date", {"drwxr-xr-x 3 anna staff 512 Pictures", "-rw-r--r-- 1 anna staff 10 a b"},
            {{"Pictures", true, false, 512, QDateTime()}, {"a b", false, false, 10, QDateTime()}});
        // The first column is the octal mode: 0100644 is a regular file, 040755 a directory.
        // Owner, group and size follow, then the time as seconds since 1970 in UTC, hence `utc()`
        // and not `at()`.
        row("unix numeric", {"0100644   500  101   31337    1615713963       data.bin",
                             "040755   0  0   0    1615713963       etc"},
            {{"data.bin", false, false, 31337, utc(1615713963)}, {"etc", true, false, 0, utc(1615713963)}});
        // 4294967294123 doesn't fit in 32 bits. It must be passed over as an owner, neither
        // wrapped nor mistaken for the size, which is 1024.
        row("unix owner of many digits", {"-rw-r--r-- 1 4294967294123 9 1024 Mar 14 09:05 big owner"},
            {{"big owner", false, false, 1024, at(2026, 3, 14, 9, 5)}});
        // 24:00 belongs to the end of the named day: 30 April 24:00 becomes 1 May 00:00, and the
        // end of 2020-12-31 carries over into 2021.
        row("unix midnight", {"-rw-r--r-- 1 anna staff 5 Apr 30 24:00 late.txt",
                              "-rw-r--r-- 1 anna staff 5 2020-12-31 24:00 eve.txt"},
            {{"late.txt", false, false, 5, at(2026, 5, 1, 0, 0)}, {"eve.txt", false, false, 5, at(2021, 1, 1, 0, 0)}});
        // With no permission column, the only sign of a folder is the "/" at the end of its name,
        // which is then removed: "logs/" is listed as "logs".
        row("vshell plain", {"30  Mar 14, 2021 09:26 file.txt", "0  Nov 18, 2003 10:22 logs/"},
            {{"file.txt", false, false, 30, at(2021, 3, 14, 9, 26)}, {"logs", true, false, 0, at(2003, 11, 18, 10, 22)}});
        // DOS and IIS.
        row("dos", {"12-13-26  10:30AM       <DIR>          Reports",
                    "01-02-99  11:59PM             1234 old file.txt"},
            {{"Reports", true, false, 0, at(2026, 12, 13, 10, 30)},
             {"old file.txt", false, false, 1234, at(1999, 1, 2, 23, 59)}});
        // The clock has 24 hours here, without AM or PM, and a file's size may be grouped by
        // commas. `<DIR>` takes the place of the size, so a folder gets 0.
        row("iis iso", {"2021-03-14  09:26       <DIR>          web", "2021-03-14  21:05            12,345 a b.txt"},
            {{"web", true, false, 0, at(2021, 3, 14, 9, 26)}, {"a b.txt", false, false, 12345, at(2021, 3, 14, 21, 5)}});
        // 09:26PM becomes 21:26. In the AM/PM form the month comes first, whether the year has two
        // digits or four.
        row("iis four-digit year", {"03-14-2021  09:26PM                7 x.txt"},
            {{"x.txt", false, false, 7, at(2021, 3, 14, 21, 26)}});
        // The year counts from 1900, so it grows to three digits: 119 is 1900 + 119 = 2019, and
        // 120 is 2020.
        row("os2 three-digit year", {"     0           DIR   12-01-119   08:00  old",
                                     "  4242                 05-06-120   17:45  new.cmd"},
            {{"old", true, false, 0, at(2019, 12, 1, 8, 0)}, {"new.cmd", false, false, 4242, at(2020, 5, 6, 17, 45)}});
        // EPLF.
        row("eplf", {"+i8388621.29609,m824255902,/,\tdev", "+i8388621.44468,m839956783,r,s10376,\tRFCEPLF"},
            {{"dev", true, false, 0, utc(824255902)}, {"RFCEPLF", false, false, 10376, utc(839956783)}});
        // The tab is what ends the facts and begins the name. Without one, "name" can't be told
        // from another fact, so the line gives nothing.
        row("eplf without tab", {"+i1,r,s5,name"}, {});
        // MLSD and MLST facts.
        row("facts", {"type=file;size=1024;modify=20210314092603; report.pdf",
                      "type=dir;modify=20210314092603;UNIX.mode=0755; sub dir",
                      "type=cdir;modify=20210314092603; .", "type=pdir;modify=20210314092603; ..",
                      "Type=OS.unix=slink:/target;size=6; ln", " type=file;size=3;  padded  "},
            {{"report.pdf", false, false, 1024, utc(1615713963)},
             {"sub dir", true, false, 0, utc(1615713963)},
             {"ln", false, true, 6, QDateTime()},
             {" padded  ", false, false, 3, QDateTime()}});
        // A size and a time don't say what kind of entry it is, so facts without a type list
        // nothing.
        row("facts without type", {"size=3;modify=20210314092603; x"}, {});
        // The first blank or tab after the facts begins the name, with or without a ";" before it.
        // What follows isn't parsed again: a name starting with "Mar 14 09:26" stays whole and
        // gives the entry no time.
        row("facts after a tab, without the last ';', a name like a date",
            {"type=file;size=42;modify=20210314092603;\tafter tab", "type=file;size=7;modify=20210314092603 no semicolon",
             "type=file;size=1; Mar 14 09:26 minutes.txt"},
            {{"after tab", false, false, 42, utc(1615713963)},
             {"no semicolon", false, false, 7, utc(1615713963)},
             {"Mar 14 09:26 minutes.txt", false, false, 1, QDateTime()}});

        // OpenVMS: versions, folders, blocks of 512 bytes, names over two lines.
        row("vms", {"Directory USER1:[TEST]", "",
                    "1-JUN.LIS;1              9/9           2-JUN-1998 07:32:04  [GROUP,OWNER]    (RWED,RWED,RWED,RE)",
                    "DATA.DIR;1               1/3          15-MAR-2021 09:26:00  [GROUP,OWNER]    (RWE,RWE,RE,E)",
                    "A_VERY_LONG_FILE_NAME_THAT_WRAPS.TXT;12",
                    "                         5/6          14-MAR-2021 09:26:00.12  [GROUP,OWNER]    (RWED,RWED,RE,)",
                    "PLAIN.TXT;3  2  14-MAR-2021 09:26  [OWNER]  (RWED,RWED,,)", "",
                    "Total of 4 files, 17/19 blocks."},
            {{"1-JUN.LIS", false, false, 9 * 512, at(1998, 6, 2, 7, 32, 4)},
             {"DATA", true, false, 0, at(2021, 3, 15, 9, 26)},
             {"A_VERY_LONG_FILE_NAME_THAT_WRAPS.TXT", false, false, 5 * 512, at(2021, 3, 14, 9, 26)},
             {"PLAIN.TXT", false, false, 2 * 512, at(2021, 3, 14, 9, 26)}});
        // The second line is complete on its own, so the waiting name is given up instead of being
        // joined to it. One block used gives 1 * 512 = 512 bytes.
        row("vms name without details", {"LONELY.TXT;1", "NEXT.TXT;1  1/1  14-MAR-2021 09:26:00  [G,O]  (R,R,R,R)"},
            {{"NEXT.TXT", false, false, 512, at(2021, 3, 14, 9, 26)}});
        // A date alone gives midnight. 12 blocks are 12 * 512 = 6144 bytes, and the bare word
        // after the date is passed over as the owner.
        row("vms date without time, owner without brackets", {"REPORT.LIS;4  12  3-JAN-2020  SYSTEM  (RWED,RWED,RE,)"},
            {{"REPORT.LIS", false, false, 12 * 512, at(2020, 1, 3)}});
        // The continuation isn't recognised by its indentation: a line starting with details
        // completes the waiting name even from its first column. Of "2/8" the first number counts,
        // so the size is 2 * 512 = 1024.
        row("vms details on the next line at its start",
            {"A_NAME_TOO_LONG_FOR_THE_COLUMN.DAT;2", "2/8  20-FEB-2021 10:00:00  [USERS,ANNA]  (RWED,RWED,RE,)"},
            {{"A_NAME_TOO_LONG_FOR_THE_COLUMN.DAT", false, false, 2 * 512, at(2021, 2, 20, 10, 0)}});
        // The columns after the name are recognised by their shape and not by their position, so a
        // bracketed owner may come first.
        row("vms owner before size", {"LOGIN.COM;1  [ANNA]  3/3  12-MAY-2022 08:01:02  (RWED,RWED,RE,)"},
            {{"LOGIN.COM", false, false, 3 * 512, at(2022, 5, 12, 8, 1, 2)}});
        // Date and size have changed places. Of "40/42" the blocks used count, 40 * 512 = 20480
        // bytes.
        row("vms date before size", {"SETUP.EXE;9  12-MAY-2022 08:01  40/42  [SYSTEM]"},
            {{"SETUP.EXE", false, false, 40 * 512, at(2022, 5, 12, 8, 1)}});
        // A size with its unit is not a number of blocks: 2KB is 2 * 1024 = 2048 bytes, not 2 *
        // 512.
        row("vms kilobytes", {"DATA.BIN;1  2KB  12-MAY-2022 08:01:02  [SYSTEM]  (RWED,RWED,RE,)"},
            {{"DATA.BIN", false, false, 2048, at(2022, 5, 12, 8, 1, 2)}});
        // The month written "JUI" is taken as July.
        row("vms JUI", {"SUMMER.TXT;1  1/1  14-JUI-2021 09:26:00  [G,O]  (RWED,RWED,RE,)"},
            {{"SUMMER.TXT", false, false, 512, at(2021, 7, 14, 9, 26)}});
        // The first line of a name stands for the file and loses its version, while a later line
        // of the same name keeps it. So "A.TXT" and "A.TXT;1" stay two distinct entries, and
        // "B.TXT;1" becomes "B.TXT". The reader has to remember the names it has given, which is
        // one reason it can't be restarted between lines.
        row("vms versions", {"A.TXT;2  1/1  14-MAR-2021 09:26:00  [G,O]  (RWED,RWED,RE,)",
                             "A.TXT;1  1/1  13-MAR-2021 09:26:00  [G,O]  (RWED,RWED,RE,)",
                             "B.TXT;1  1/1  13-MAR-2021 09:26:00  [G,O]  (RWED,RWED,RE,)"},
            {{"A.TXT", false, false, 512, at(2021, 3, 14, 9, 26)},
             {"A.TXT;1", false, false, 512, at(2021, 3, 13, 9, 26)},
             {"B.TXT", false, false, 512, at(2021, 3, 13, 9, 26)}});
        // z/OS: data sets, then the members of a partitioned one.
        row("mvs data sets",
            {"Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname",
             "WYOSPT 3420   2021/03/14  1   15  FB      80  3120  PS  USER.DATA.SET",
             "SMS003 3390   2021/03/10  1   45  FB      80 27920  PO  USER.PDS.LIB",
             "SMS004 3390   **NONE**    1   15  VB     255 27998  PS  USER.NEVER.READ",
             "Migrated                                                 USER.MIGRATED.DS",
             "Pseudo Directory                                         USER.PROJ"},
            {{"USER.DATA.SET", false, false, 0, at(2021, 3, 14)},
             {"USER.PDS.LIB", true, false, 0, at(2021, 3, 10)},
             {"USER.NEVER.READ", false, false, 0, QDateTime()},
             {"USER.MIGRATED.DS", false, false, 0, QDateTime()},
             {"USER.PROJ", true, false, 0, QDateTime()}});
        // The time comes from the Changed column, not from Created before it. The 10 under Size
        // isn't given out as a byte count, so the size is 0. A member without statistics is just a
        // name.
        row("mvs members", {" Name     VV.MM   Created       Changed      Size  Init   Mod   Id",
                            "MEMBER1   01.03 2021/03/10 2021/03/14 09:26    10    10     0 USER",
                            "$LOAD#2"},
            {{"MEMBER1", false, false, 0, at(2021, 3, 14, 9, 26)}, {"$LOAD#2", false, false, 0, QDateTime()}});
        // These lines carry a name but no date and no usable size. The number in "T00042" must not
        // be mistaken for one.
        row("mvs vsam and tape", {"                                                  VSAM  PROD.CUSTOMER.KSDS",
                                  "T00042 Tape                                             PROD.BACKUP.G0001V00"},
            {{"PROD.CUSTOMER.KSDS", false, false, 0, QDateTime()}, {"PROD.BACKUP.G0001V00", false, false, 0, QDateTime()}});
        // Dates here are year first, with four digits or two: 19/05/02 is 2 May 2019. Again the
        // second date counts. "LOADMOD" follows member lines and is listed, whereas the lone word
        // "garbage" in `unreadLinesAreLogged()` gives no entry.
        row("mvs members with statistics, bare names",
            {"PAYROLL   02.11 2019/05/01 2022/08/30 17:02:45   120   100     0 CLERK",
             "README    01.00 19/05/01 19/05/02 06:30    12    12     0 CLERK", "LOADMOD"},
            {{"PAYROLL", false, false, 0, at(2022, 8, 30, 17, 2, 45)},
             {"README", false, false, 0, at(2019, 5, 2, 6, 30)},
             {"LOADMOD", false, false, 0, QDateTime()}});
        // OS/2.
        row("os2", {"     0           DIR   03-14-21   09:26  subdir",
                    " 73098      A          03-14-21   09:26  file.txt",
                    "   345                 10-25-94   18:45  config.sys"},
            {{"subdir", true, false, 0, at(2021, 3, 14, 9, 26)},
             {"file.txt", false, false, 73098, at(2021, 3, 14, 9, 26)},
             {"config.sys", false, false, 345, at(1994, 10, 25, 18, 45)}});
        // IBM i.
        row("ibm i", {"QSYS           77824 03/14/21 09:26:00 *DIR       QSYS/",
                      "USER           4096 03/14/21 09:26:00 *FILE      MYLIB/MYFILE.FILE",
                      "USER                                   *MEM       MYLIB/MYFILE.FILE/MBR1.MBR",
                      "USER           1234 14.03.21 09:26:00 *STMF      notes and more.txt",
                      "USER          32768 03/14/21 09:26:00 *FILE      BACKUP.SAVF"},
            {{"QSYS", true, false, 77824, at(2021, 3, 14, 9, 26)},
             {"MYFILE.FILE", true, false, 4096, at(2021, 3, 14, 9, 26)},
             {"MBR1.MBR", false, false, 0, QDateTime()},
             {"notes and more.txt", false, false, 1234, at(2021, 3, 14, 9, 26)},
             {"BACKUP.SAVF", false, false, 32768, at(2021, 3, 14, 9, 26)}});
        // 25 can't be a month, so the date is read day first. 03/14/21 in the rows above is read
        // month first, because 14 can't be a month.
        row("ibm i day first", {"CLERK          2048 25/12/20 18:30:00 *STMF      Xmas list.txt"},
            {{"Xmas list.txt", false, false, 2048, at(2020, 12, 25, 18, 30)}});
        // NetWare: names after a column of blanks.
        // A year with a byte above ASCII after it is read as the year: its time text is written out.
        row("netware year with a mark", {"- [] w 0 Mar 5 2021\x88 3"}, {{"3", false, false, 0, at(2021, 3, 5)}});
        // The bracketed rights may hold dashes, and the first letter alone marks a folder. The
        // folder's own 512 is kept, the commas in 214,059 are removed, and several blanks before
        // the name are padding.
        row("netware", {"d [R----F--] supervisor            512       Jan 16 18:53    login",
                        "- [RWCEAFMS] rhesus             214,059       Oct 20  2020    cx.exe"},
            {{"login", true, false, 512, at(2026, 1, 16, 18, 53)},
             {"cx.exe", false, false, 214059, at(2020, 10, 20)}});
        // HP NonStop.
        row("nonstop", {"File         Code             EOF  Last Modification    Owner  RWEP",
                        "ALTERPAR      101             1468  14-Mar-21 09:26:00 255, 0 \"oooo\"",
                        "INSTALL         0             1389   4-Mar-21 19:26:00 100,12 \"nnnn\""},
            {{"ALTERPAR", false, false, 1468, at(2021, 3, 14, 9, 26)},
             {"INSTALL", false, false, 1389, at(2021, 3, 4, 19, 26)}});
        // z/VM.
        row("zvm", {"PROFILE  EXEC     V         80         12          1 2021-03-14  9:26:00 -",
                    "README   TXT      F         80        100          2 2021-03-14 09:26:00 USER01",
                    "SUBDIR   DIR      -          -          -          - 2021-03-14 09:26:00 -"},
            {{"PROFILE.EXEC", false, false, 0, at(2021, 3, 14, 9, 26)},
             {"README.TXT", false, false, 8000, at(2021, 3, 14, 9, 26)},
             {"SUBDIR", true, false, 0, at(2021, 3, 14, 9, 26)}});
        // z/VM: a record length and count whose product is beyond 64 bits gives no byte count.
        row("zvm huge records", {"HUGE     DATA     F 922337203685477580 922337203685477580 1 2021-03-14 09:26:00 USER01"},
            {{"HUGE.DATA", false, false, 0, at(2021, 3, 14, 9, 26)}});
        // Embedded servers.
        row("vxworks", {"4096    Jan-05-2020  17:00:00   firmware.bin", "512     Jan-05-2020  17:00:01   conf        <DIR>"},
            {{"firmware.bin", false, false, 4096, at(2020, 1, 5, 17, 0)}, {"conf", true, false, 0, at(2020, 1, 5, 17, 0, 1)}});
        // The name comes first and may hold blanks, so its end is found from the size, date,
        // weekday and clock after it. Splitting at the first blank would give "scope".
        row("wfftp", {"scope data.csv  88123  10/31/20  Sat.   23:15:09"},
            {{"scope data.csv", false, false, 88123, at(2020, 10, 31, 23, 15, 9)}});
        // The date is year first, and the clock has no colon: 2315 is 23:15 and 0705 is 07:05. A
        // "d" at the start of the attributes marks a folder. The last number before the name is
        // the size, so 2650 is passed over.
        row("os9", {"0.0 20/10/31 2315 d-ewrewr a10 160 CMDS", "3.14 20/10/31 0705 ----r-wr 2650 85920 startup"},
            {{"CMDS", true, false, 160, at(2020, 10, 31, 23, 15)}, {"startup", false, false, 85920, at(2020, 10, 31, 7, 5)}});
        // Dates at their edges: "24:00" ends its day, also without a year (the year is chosen for the
        // day it ends) and after VShell's date; a year 0 is no year.
        row("unix midnight without a year", {"-rw-r--r-- 1 owner group 1234 Feb 28 24:00 end-of-february",
                                             "-rw-r--r-- 1 owner group 1234 02-29 24:00 leap-day-ends",
                                             "-rw-r--r-- 1 owner group 1234 Dec 31 24:00 new-year"},
            {{"end-of-february", false, false, 1234, at(2026, 3, 1)},
             {"leap-day-ends", false, false, 1234, at(2024, 3, 1)},
             {"new-year", false, false, 1234, at(2026, 1, 1)}});
        // Both forms of this family, with and without permissions, must carry 24:00 over to 15
        // March.
        row("vshell midnight", {"30  Mar 14, 2021 24:00 plain.txt",
                                "-rwxr-xr-x 1 owner group 30 Mar 14, 2021 24:00 long.txt"},
            {{"plain.txt", false, false, 30, at(2021, 3, 15)}, {"long.txt", false, false, 30, at(2021, 3, 15)}});
        // This fact is in UTC, so the day is ended in UTC first and only then converted. Building
        // the expectation with `at()` would hold only where local time is UTC.
        row("facts midnight", {"type=file;size=1;modify=20210314240000; end.txt"},
            {{"end.txt", false, false, 1, utc(QDateTime(QDate(2021, 3, 15), QTime(0, 0), Qt::UTC).toSecsSinceEpoch())}});
        // A year 0 is no year: the file is listed without a time.
        row("unix iso year 0", {"-rw-r--r-- 1 user group 1024 0000-03-14 09:26 file.txt"},
            {{"file.txt", false, false, 1024, QDateTime()}});
        // Numbers are read exactly or not at all: a size beyond 64 bits is no byte count (0), never a
        // shortened one; a device's "major,minor" is no size.
        row("sizes at 64 bits", {"-rw-r--r-- 1 o g 922337203685477580 Mar 14 09:05 exact",
                                 "-rw-r--r-- 1 o g 9223372036854775807 Mar 14 09:05 largest",
                                 "-rw-r--r-- 1 o g 9223372036854775808 Mar 14 09:05 beyond",
                                 "-rw-r--r-- 1 o g 8388608T Mar 14 09:05 units beyond",
                                 "-rw-r--r-- 1 o g 8388608.5T Mar 14 09:05 fraction beyond",
                                 "-rw-r--r-- 1 o g 8388607.5T Mar 14 09:05 fraction within"},
            {{"exact", false, false, Q_INT64_C(922337203685477580), at(2026, 3, 14, 9, 5)},
             {"largest", false, false, Q_INT64_C(9223372036854775807), at(2026, 3, 14, 9, 5)},
             {"beyond", false, false, 0, at(2026, 3, 14, 9, 5)},
             {"units beyond", false, false, 0, at(2026, 3, 14, 9, 5)},
             {"fraction beyond", false, false, 0, at(2026, 3, 14, 9, 5)},
             {"fraction within", false, false, Q_INT64_C(9223371487098961920), at(2026, 3, 14, 9, 5)}});
        // 10000000000000000000 is larger than the largest signed 64-bit value,
        // 9223372036854775807. The record length alone is already out of range, before it is
        // multiplied by the count of 1, and the entry is still listed with size 0.
        row("zvm record length beyond 64 bits", {"HUGE     DATA     F 10000000000000000000 1 1 2021-03-14 09:26:00 USER01"},
            {{"HUGE.DATA", false, false, 0, at(2021, 3, 14, 9, 26)}});
        // "4,64" without a blank looks much like a grouped number, but the "c" at the start of the
        // line says that it is a device.
        row("unix device without a blank", {"crw-r--r-- 1 owner group 4,64 Mar 14 09:26 tty64"},
            {{"tty64", false, false, 0, at(2026, 3, 14, 9, 26)}});
        // A day of more digits than the family's is no line of it; a year of more digits is a year
        // past 9999, which lists the file without a time.
        row("vxworks numbers beyond their columns", {"4096    Mar-4294967310-2021  17:00:00   day.bin",
                                                     "4096    Mar-14-4294969317  17:00:00   year.bin"},
            {{"year.bin", false, false, 4096, QDateTime()}});
        // A date or clock that cannot be is no part of a name, and hides no file: the file is listed
        // under its own name without a time.
        row("dates that do not exist", {"-rw-r--r-- 1 owner group 1234 30 Feb 2021 day first",
                                        "-rw-r--r-- 1 owner group 1234 2\xe6\x9c\x88 30\xe6\x97\xa5 09:26 japanese",
                                        "-rw-r--r-- 1 minsu users 77 2019\xeb\x85\x84 2\xec\x9b\x94 29\xec\x9d\xbc 24:00 korean",
                                        "-rw-r--r-- 1 owner group 1234 2021-02-30 09:26 iso",
                                        "-rw-r--r-- 1 owner group 1234 02/30/2021 us"},
            {{"day first", false, false, 1234, QDateTime()},
             {"japanese", false, false, 1234, QDateTime()},
             {"korean", false, false, 77, QDateTime()},
             {"iso", false, false, 1234, QDateTime()},
             {"us", false, false, 1234, QDateTime()}});
        // 24:00 is the only clock allowed past 23:59, so 24:30 and 24:01 aren't carried over, and
        // second 60 isn't rounded. A bad clock drops the whole time: falling back to midnight of a
        // valid date would show a time the server never gave. The clock's text must not slip into
        // the name either.
        row("clocks that cannot be", {"-rw-r--r-- 1 ftp ftp 100 2018-04-21 24:30 x.txt",
                                      "-rw-r--r-- 1 ftp ftp 100 2018-04-21 25:00 y.txt",
                                      "-rw-r--r-- 1 ftp ftp 100 2018-04-21 23:59:60 leap.txt",
                                      "-rw-r--r-- 1 ftp ftp 100 Apr 21 24:30 month.txt",
                                      "-rw-r--r-- 1 ftp ftp 100 21 Apr 99:99 day first.txt",
                                      "-rwxr-xr-x 1 root root 30 Mar 14, 2021 25:00 vshell.txt",
                                      "30  Mar 14, 2021 24:01 plain.txt"},
            {{"x.txt", false, false, 100, QDateTime()},
             {"y.txt", false, false, 100, QDateTime()},
             {"leap.txt", false, false, 100, QDateTime()},
             {"month.txt", false, false, 100, QDateTime()},
             {"day first.txt", false, false, 100, QDateTime()},
             {"vshell.txt", false, false, 30, QDateTime()},
             {"plain.txt", false, false, 30, QDateTime()}});
        // East Asian dates whose marks the line leaves out in part, or writes in one byte; the year
        // first with its seconds. Nothing of the date is left in the name.
        row("east asian dates with marks left out",
            {"-rw-r--r--  1 ftp ftp 2048 2018  4\xbf\xf9 21 report 2.pdf",
             "-rw-r--r--  1 ftp ftp 512 6\xbf 2 10:15 agenda.txt",
             "-rw-r--r-- 1 minsu users 77 2021\xeb\x85\x84 2\xec\x9b\x94 28\xec\x9d\xbc 09:26:03 name",
             "-rw-r--r-- 1 taro users 9 2020 11\xe6\x9c\x88 5 12:00 \xe8\xb3\x87\xe6\x96\x99.txt",
             "-rw-r--r-- 1 taro users 9 2020\xe5\xb9\xb4 11 5\xe6\x97\xa5 21:30:59 a b"},
            {{"report 2.pdf", false, false, 2048, at(2018, 4, 21)},
             {"agenda.txt", false, false, 512, at(2026, 6, 2, 10, 15)},
             {"name", false, false, 77, at(2021, 2, 28, 9, 26, 3)},
             {"\xe8\xb3\x87\xe6\x96\x99.txt", false, false, 9, at(2020, 11, 5, 12, 0)},
             {"a b", false, false, 9, at(2020, 11, 5, 21, 30, 59)}});
        // A clock after a date that is whole without it is the date's (the names-only listing tells
        // when a name begins with it instead).
        row("a clock after the year", {"-rw-r--r-- 1 o g 5 Mar 4 2019 09:05 report.pdf",
                                       "-rw-r--r-- 1 o g 5 4 Mar 2019 09:05:07 minutes.txt",
                                       "-rw-r--r-- 1 o g 5 Mar 4 2019 24:30 late.txt",
                                       "-rw-r--r-- 1 o g 5 Mar 4 2019 09:05"},
            {{"report.pdf", false, false, 5, at(2019, 3, 4, 9, 5)},
             {"minutes.txt", false, false, 5, at(2019, 3, 4, 9, 5, 7)},
             {"late.txt", false, false, 5, QDateTime()},
             {"09:05", false, false, 5, at(2019, 3, 4)}});
        // A size column that is not a plain number gives no byte count, nor does a device's "major,
        // minor", however many digits its minor has.
        row("sizes that are not numbers", {"-rw-r--r-- 1 o g -1 Apr 21 10:00 minus",
                                           "-rw-r--r-- 1 o g +5 Apr 21 10:00 plus",
                                           "-rw-r--r-- 1 o g 1.5 Apr 21 10:00 fraction",
                                           "-rw-r--r-- 1 o g 1e6 Apr 21 10:00 exponent",
                                           "-rw-r--r-- 1 o g 0x10 Apr 21 10:00 hex",
                                           "-rw-r--r-- 1 o g 12.345.67 Apr 21 10:00 broken groups",
                                           "-rw-r--r-- 1 o -7 Apr 21 10:00 no group"},
            {{"minus", false, false, 0, at(2026, 4, 21, 10, 0)},
             {"plus", false, false, 0, at(2026, 4, 21, 10, 0)},
             {"fraction", false, false, 0, at(2026, 4, 21, 10, 0)},
             {"exponent", false, false, 0, at(2026, 4, 21, 10, 0)},
             {"hex", false, false, 0, at(2026, 4, 21, 10, 0)},
             {"broken groups", false, false, 0, at(2026, 4, 21, 10, 0)},
             {"no group", false, false, 0, at(2026, 4, 21, 10, 0)}});
        // The same text "4,128" gives 0 on a "c" line and 4128 on a "-" line, so the kind of line
        // must be known before the comma is judged. A minor number of three digits looks exactly
        // like a group of thousands.
        row("devices give no byte count", {"crw-rw----  1 root tty 4,128 Apr 21 10:00 ttyS0",
                                           "brw-rw---- 1 root disk 8,128 Apr 21 10:00 sdi",
                                           "brw-rw---- 1 root disk 259, 131072 Apr 21 10:00 nvme0n1p1",
                                           "crw-rw-rw- 1 root root 0 Apr 21 10:00 null",
                                           "-rw-r--r-- 1 o g 4,128 Apr 21 10:00 grouped"},
            {{"ttyS0", false, false, 0, at(2026, 4, 21, 10, 0)},
             {"sdi", false, false, 0, at(2026, 4, 21, 10, 0)},
             {"nvme0n1p1", false, false, 0, at(2026, 4, 21, 10, 0)},
             {"null", false, false, 0, at(2026, 4, 21, 10, 0)},
             {"grouped", false, false, 4128, at(2026, 4, 21, 10, 0)}});
        // The last day of year 9999 ends at 24:00 on a day past the last one: no time. Its last minute
        // and the first day of year 1 are read.
        row("the ends of the years", {"-rw-r--r-- 1 a b 100 9999-12-31 24:00 iso",
                                      "-rwxr-xr-x 1 a b 100 Dec 31, 9999 24:00 vshell",
                                      "30  Dec 31, 9999 24:00 vshell plain",
                                      "type=file;size=100;modify=99991231240000; facts",
                                      "-rw-r--r-- 1 a b 100 9999\xeb\x85\x84 12\xec\x9b\x94 31\xec\x9d\xbc 24:00 korean",
                                      "-rw-r--r-- 1 a b 100 31. Dez. 9999 24:00 german",
                                      "-rw-r--r-- 1 a b 100 9999-12-31 23:59 last minute",
                                      "-rw-r--r-- 1 a b 100 0001-01-01 00:00 first day"},
            {{"iso", false, false, 100, QDateTime()},
             {"vshell", false, false, 100, QDateTime()},
             {"vshell plain", false, false, 30, QDateTime()},
             {"facts", false, false, 100, QDateTime()},
             {"korean", false, false, 100, QDateTime()},
             {"german", false, false, 100, QDateTime()},
             {"last minute", false, false, 100, at(9999, 12, 31, 23, 59)},
             {"first day", false, false, 100, at(1, 1, 1, 0, 0)}});
        // Every family: a line of the family's shape whose date or clock cannot be is still its
        // entry, listed under its own name without a time; "24:00" ends its day in every family.
        row("impossible: unix", {"-rw-r--r-- 1 o g 5 Mar 32 09:26 n.txt", "-rw-r--r-- 1 o g 6 32 Mar 2021 day first",
                                 "drwxr-xr-x 2 o g 7 Feb 0 2021 day 0"},
            {{"n.txt", false, false, 5, QDateTime()}, {"day first", false, false, 6, QDateTime()},
             {"day 0", true, false, 7, QDateTime()}});
        // Two numbers stand before the date, and the second is the size: 20480, not 4711. The bad
        // day or clock must not change which one is taken.
        row("impossible: mailbox", {"-C--E-----FTP A MBX042       4711  20480 Jun 32 11:05 batch.dat",
                                    "-C--E-----FTP A MBX042       4712  20481 Jun  2 25:05 clock.dat"},
            {{"batch.dat", false, false, 20480, QDateTime()}, {"clock.dat", false, false, 20481, QDateTime()}});
        // That many seconds lead far past the year 9999, so no date can be written and the entry
        // has no time.
        row("impossible: numeric", {"0100644   500  101   12345    99999999999999       far.bin"},
            {{"far.bin", false, false, 12345, QDateTime()}});
        // Both forms must reject day 32 without giving up the line.
        row("impossible: vshell", {"30  Mar 32, 2021 09:26 day.txt", "-rwxr-xr-x 1 o g 31 Mar 32, 2021 09:26 long.txt"},
            {{"day.txt", false, false, 30, QDateTime()}, {"long.txt", false, false, 31, QDateTime()}});
        // The three lines break the day, the hour and the length of February in turn. The last has
        // a year, so the date is known not to exist without choosing one.
        row("impossible: netware", {"- [RWCEAFMS] owner   512  Mar 32 09:26    n.txt",
                                    "d [R----F--] owner   512  Jan 16 25:53    dir",
                                    "- [RWCEAFMS] owner   513  Feb 30  2021    feb"},
            {{"n.txt", false, false, 512, QDateTime()}, {"dir", true, false, 512, QDateTime()},
             {"feb", false, false, 513, QDateTime()}});
        // The two clocks have different limits. The 12-hour one has no hour 0, so 00:30AM gives no
        // time, nor does minute 60 in 12:60AM. The 24-hour one allows 24:00, which ends 14 March
        // and gives 15 March 00:00.
        row("impossible: dos", {"03-14-21  12:60AM  123 a.txt", "13-45-26  25:00PM  124 f.txt",
                                "2021-13-01  09:26  <DIR>  d", "2021-03-14  24:00  125 end of day.txt",
                                "03-14-21  00:30AM  126 hour 0.txt"},
            {{"a.txt", false, false, 123, QDateTime()}, {"f.txt", false, false, 124, QDateTime()},
             {"d", true, false, 0, QDateTime()}, {"end of day.txt", false, false, 125, at(2021, 3, 15)},
             {"hour 0.txt", false, false, 126, QDateTime()}});
        // Month 13 with day 45 fits neither order of day and month, so trying the other order
        // can't rescue the date. The second line has a good date and a bad minute.
        row("impossible: os2", {"  73098      A          13-45-21   25:00  file.txt",
                                "     0           DIR   03-14-21   09:60  sub"},
            {{"file.txt", false, false, 73098, QDateTime()}, {"sub", true, false, 0, QDateTime()}});
        // Without a usable time the size fact after it must still be read: 5.
        row("impossible: eplf", {"+i1,m99999999999999,s5,\tfar"}, {{"far", false, false, 5, QDateTime()}});
        // The fourteen digits are all there, but their month is 13. Only the time is lost, not the
        // size or the name.
        row("impossible: facts", {"type=file;size=5;modify=20211345092600; bad"}, {{"bad", false, false, 5, QDateTime()}});
        // The fraction after the seconds doesn't help a day 32. The sizes are still counted from
        // the blocks used: 4 * 512 = 2048 and 1 * 512 = 512.
        row("impossible: vms", {"X2.TXT;1  4/8  32-MAR-2021 09:26:03.12  [GROUP,OWNER]  (RWED,RWED,RE,)",
                                "Y.TXT;1  1/1  14-MAR-2021 25:26:00  [G,O]  (R,R,R,R)"},
            {{"X2.TXT", false, false, 4 * 512, QDateTime()}, {"Y.TXT", false, false, 512, QDateTime()}});
        // Only the last part of a path is the name, so "/home/i2526" is listed as "i2526". The
        // second date, 32.13.21, is impossible in either order.
        row("impossible: ibm i", {"OWNER  4096 03/14/21 25:26:00 *STMF  /home/i2526",
                                  "OWNER  4097 32.13.21 09:26:00 *STMF  dotted"},
            {{"i2526", false, false, 4096, QDateTime()}, {"dotted", false, false, 4097, QDateTime()}});
        // The owner "255, 0" after the clock holds a blank of its own, and the name stands at the
        // front, so both have to be told apart although the date can't be used.
        row("impossible: nonstop", {"NS32   101   1468  32-Mar-21 09:26:00 255, 0 \"oooo\"",
                                    "NS25   101   1469  14-Mar-21 25:26:00 255, 0 \"oooo\""},
            {{"NS32", false, false, 1468, QDateTime()}, {"NS25", false, false, 1469, QDateTime()}});
        // For fixed-length records the size is record length times count, 80 * 100 = 8000 and 80 *
        // 101 = 8080, and it doesn't depend on the time.
        row("impossible: zvm", {"Z1345   TXT   F   80   100   2 2021-13-45 09:26:00 USER01",
                                "Z2526   TXT   F   80   101   2 2021-03-14 25:26:00 USER01"},
            {{"Z1345.TXT", false, false, 8000, QDateTime()}, {"Z2526.TXT", false, false, 8080, QDateTime()}});
        // Created is a valid date in both member lines, yet it must not stand in for a bad
        // Changed. The third line is a data set, where the one bad date is the Referred column.
        row("impossible: mvs", {"M2500  01.03 2021/03/10 2021/03/14 25:26   10   10    0 USER",
                                "M1345  01.03 2021/03/10 2021/13/45 09:26   10   10    0 USER",
                                "WYOSPT 3420   2021/13/45  1   15  FB      80  3120  PS  USER.BAD.DATE"},
            {{"M2500", false, false, 0, QDateTime()}, {"M1345", false, false, 0, QDateTime()},
             {"USER.BAD.DATE", false, false, 0, QDateTime()}});
        // The day or hour is two digits wide, as the family writes it, so the line keeps its shape
        // and is listed. A day of more digits than that, as in the earlier row, makes it no line
        // of this family.
        row("impossible: vxworks", {"4096    Mar-32-2021  09:26:00   day.bin", "4097    Mar-14-2021  25:00:00   clock.bin"},
            {{"day.bin", false, false, 4096, QDateTime()}, {"clock.bin", false, false, 4097, QDateTime()}});
        // The names end in digits close to the size, so the bad date must not move the border
        // between name and size.
        row("impossible: wfftp", {"wf-1345  1014196  13/45/21  Sun.   09:26:03", "wf-25  1014197  03/14/21  Sun.   25:26:03"},
            {{"wf-1345", false, false, 1014196, QDateTime()}, {"wf-25", false, false, 1014197, QDateTime()}});
        // The clock without a colon is split into 25 and 26, and hour 25 is refused. The digits at
        // the end of the names mustn't be taken for a date or a clock.
        row("impossible: os9", {"20.20 21/13/45 0926 --ewrewr 2650 85920 os9-1345",
                                "20.20 21/03/14 2526 --ewrewr 2650 85921 os9-2526"},
            {{"os9-1345", false, false, 85920, QDateTime()}, {"os9-2526", false, false, 85921, QDateTime()}});
        // A name standing alone whose details never follow is no part of a later entry.
        row("vms stale name", {"LONELY.TXT;1", "NEXT.TXT;1  1/1  14-MAR-2021 09:26:00  [G,O]  (R,R,R,R)",
                               "                         5/6          14-MAR-2021 09:26:00.12  [G,O]  (RWED,RWED,RE,)"},
            {{"NEXT.TXT", false, false, 512, at(2021, 3, 14, 9, 26)}});
        // The last shapes: wide owner and group without a link count, the size glued to the group; a
        // mailbox server's batches; an MVS VSAM cluster with its volume and unit.
        row("unix no link count, group glued to size",
            {"-rw-r--r-- someowner somegroup98765 Mar  3 08:15 report.txt",
             "drwxr-xr-x webmaster www-data4096 Nov 30  2025 site"},
            {{"report.txt", false, false, 98765, at(2026, 3, 3, 8, 15)}, {"site", true, false, 4096, at(2025, 11, 30)}});
        // The size is the second number after the mailbox. Without a year, 2 June is in 2026; with
        // one, the rest of the line is the name, blank included.
        row("mailbox batches", {"-C--E-----FTP A MBX042       4711  20480 Jun  2 11:05 batch.dat",
                                "-AR--M----TCP B MBX007      17570   2819 Jul 19  2024 all short.txt"},
            {{"batch.dat", false, false, 20480, at(2026, 6, 2, 11, 5)},
             {"all short.txt", false, false, 2819, at(2024, 7, 19)}});
        // No date and no size are on these lines, so the word VSAM is what separates the volume
        // and unit from the name.
        row("mvs vsam with volume and unit", {"SYS201 3390   VSAM PROD.CUSTOMER.KSDS", "PRD004 3390   VSAM PAYROLL.MASTER.ESDS"},
            {{"PROD.CUSTOMER.KSDS", false, false, 0, QDateTime()}, {"PAYROLL.MASTER.ESDS", false, false, 0, QDateTime()}});
        // Lines of no family are skipped one by one; the others still give their entries.
        row("unknown lines between", {"garbage here", "-rw-r--r-- 1 o g 5 Jan 01 10:00 kept", "\xff\xfe", "12"},
            {{"kept", false, false, 5, at(2026, 1, 1, 10, 0)}});
    }
    // Runs each row twice through the same reader: first to collect the entries, then to check
    // that every time text can be read by `readCommonTime()`.
    void families()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QList<Expected>, entries);
        // One reader for the whole row, as for a real listing. A reader for each line would lose
        // waiting names and remembered versions.
        GNFtpListing::Reader reader;
        QList<Expected> found;
        for (const QByteArray& line : lines) {
            // A fresh entry for each line keeps a field that one line doesn't set from showing the
            // value of the line before.
            GNKit::DirEntry entry;
            if (!reader.line(familyBytes(line), entry))
                continue;
            // An entry without a time text is expected to give an invalid date here, which matches
            // the null `modified` in the tables.
            found.append({familyText(entry.name), entry.isFolder, entry.isLink, qint64(entry.size),
                          GNFtpListing::readTime(entry.timeText, QDate(2026, 12, 14))});
        }
        // This has to come before the loop that uses the same index for both lists. A failed
        // comparison leaves the function, so a shorter `entries` is never read past its end.
        QCOMPARE(found.size(), entries.size());
        // Every family writes its times in a shape read without the format parser.
        reader.clear();
        // The second pass must start from an empty state, like the first. Names remembered from
        // the first pass could otherwise change how the same lines are read.
        for (const QByteArray& line : lines) {
            GNKit::DirEntry entry;
            QDateTime time;
            // Entries with an empty time text are left out, since there is no shape to check. On
            // failure the line itself is the message.
            if (reader.line(familyBytes(line), entry) && !entry.timeText.isEmpty())
                QVERIFY2(GNFtpListing::readCommonTime(entry.timeText, QDate(2026, 12, 14), time), line.constData());
        }
        // Entries are compared in the order of the lines, so a swapped pair fails even if both
        // entries are right.
        for (int i = 0; i < found.size(); ++i) {
            QCOMPARE(found[i].name, entries[i].name);
            QCOMPARE(found[i].folder, entries[i].folder);
            QCOMPARE(found[i].link, entries[i].link);
            QCOMPARE(found[i].size, entries[i].size);
            QCOMPARE(found[i].modified, entries[i].modified);
        }
    }

    // A file is listed once, under its own name and kind, with its own size and date, in every
    // family, whatever its name holds, whatever its neighbours are called and however wide the
    // fields before it are: the lines through one reader, then the name column and, where a line
    // still cannot tell, the names-only listing (or none, refused), as the folder reader takes them.
    void namesOfEveryShape_data()
    {
        // The row holds only an index. The listing itself needn't be a type that QtTest can store,
        // and is fetched again by the test.
        QTest::addColumn<int>("listing");
        const QList<FtpNameShapes::Listing> listings = FtpNameShapes::listings();
        for (int i = 0; i < listings.size(); ++i)
            QTest::newRow(listings[i].family) << i;
    }
    // Follows the steps of reading a folder: lines to entries, the name column over all of them,
    // then the names-only listing if it is needed. Only the result at the end is compared, not
    // what the steps leave between them.
    void namesOfEveryShape()
    {
        QFETCH(int, listing);
        // Copied by value, so the listing stays valid whether or not `listings()` hands out a
        // temporary.
        const FtpNameShapes::Listing shapes = FtpNameShapes::listings()[listing];
        GNFtpListing::Reader reader;
        // The same set goes to `lineOf()` for each entry and is later filled from the names-only
        // listing, so it must live as long as the whole listing.
        GHashSet names;
        std::vector<GNIPWorksMyFTP::Line> lines;
        for (const QByteArray& line : shapes.lines) {
            GNKit::DirEntry entry;
            // Unlike in `families()`, a line that gives no entry is a failure here: each line of
            // these listings is one file.
            QVERIFY2(reader.line(familyBytes(line), entry), line.constData());
            lines.push_back(GNIPWorksMyFTP::lineOf(entry, names));
        }
        reader.finish();
        // Needs all lines at once, because the column where names begin shows only when they are
        // compared. It must run before `needsNames()`, which asks what is still undecided after
        // it.
        GNIPWorksMyFTP::applyNameColumn(lines);
        // Where the lines already tell the names, the names-only listing is not used at all, so
        // the result must be right without it.
        if (GNIPWorksMyFTP::needsNames(lines)) {
            for (const QByteArray& name : shapes.names)
                names.insert(familyBytes(name));
            // An empty set stands for a server that refuses the names-only listing. The expected
            // entries are the same comparison either way, so they have to state what is listed in
            // that case.
            GNIPWorksMyFTP::applyLineNames(lines, shapes.namesRefused ? GHashSet() : names);
        }
        // Checked before the loop, which indexes both lists. It also catches an entry that was
        // lost or listed twice on the way.
        QCOMPARE(int(lines.size()), shapes.entries.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const FtpNameShapes::Entry& expected = shapes.entries[int(i)];
            QCOMPARE(familyText(lines[i].name), expected.name);
            QCOMPARE(lines[i].isFolder, expected.folder);
            QCOMPARE(lines[i].isLink, expected.link);
            QCOMPARE(qint64(lines[i].size), expected.size);
            // The time is compared last, from the text still held by the line, so it also shows
            // whether the later steps changed it along with the name.
            QCOMPARE(GNFtpListing::readTime(lines[i].timeText, QDate(2026, 12, 14)), expected.modified);
        }
    }

    // The property of every family, over folders drawn from fixed seeds: a folder of names of every
    // shape, in a drawn order, written as the family's lines, reads back as it was written (what the
    // family's lines carry of it: names, sizes, times or none, kinds, each entry once), with the
    // names-only listing as it is, holding a name no entry has (a file made between the two
    // listings) and lacking one (a file removed between them).
    void writtenFoldersReadBack_data()
    {
        QTest::addColumn<int>("family");
        const QList<NetworkTest::FtpListingWriter::Family>& families = NetworkTest::FtpListingWriter::families();
        for (int i = 0; i < families.size(); ++i)
            QTest::newRow(families[i].name) << i;
    }
    // Each seed draws one folder and checks it against every names-only variant that the writer
    // gives with it. The first difference ends the row for this family.
    void writtenFoldersReadBack()
    {
        using namespace NetworkTest::FtpListingWriter;
        QFETCH(int, family);
        // The full qualification is needed: inside this class, plain `families()` means the test
        // slot of that name, which hides the writer's function despite the using-directive.
        const Family& writer = NetworkTest::FtpListingWriter::families()[family];
        const QDate today(2026, 12, 14);
        // Fixed seeds make a failure repeatable: the seed in the message is enough to draw the
        // same folder again, as long as the order of draws in the writer is unchanged.
        for (quint32 seed = 1; seed <= 100; ++seed) {
            QRandomGenerator random(seed);
            // The generator is held by reference, so each call moves it on. A bound of 0 gives 0
            // without drawing, which avoids asking for a number from an empty range and leaves the
            // sequence where it was.
            const Draw draw = [&](quint32 bound) { return bound ? random.bounded(bound) : 0; };
            const WrittenFolder written = writtenFolder(writer, draw, today);
            // The lines stay the same for every variant and only the names change, so a difference
            // in just one of them points to how the names are matched, not to how the lines are
            // read.
            for (const auto& [what, names] : written.namesOnly) {
                // An empty text means that the folder read back as written; otherwise it describes
                // what differs and goes into the failure message.
                const QByteArray wrong = differences(written.expected, readBack(written.lines, names, today));
                if (!wrong.isEmpty()) {
                    QByteArray listing;
                    for (const QByteArray& line : written.lines)
                        listing += "  " + line + '\n';
                    // The names are put in quotation marks so that blanks at their ends can be
                    // seen in the message.
                    QByteArray nlst;
                    for (const QByteArray& name : names)
                        nlst += "  \"" + name + "\"\n";
                    // Leaves the function at once, so later seeds and variants aren't tried. The
                    // lines and names are printed whole, which allows the case to be copied into a
                    // fixed row.
                    QFAIL("seed " + QByteArray::number(seed) + ", names-only listing " + what + ":\n" + wrong +
                          "lines:\n" + listing + "names:\n" + nlst);
                }
            }
        }
    }

    // A line no family reads is logged, the first few of a listing with their text and the rest
    // counted at its end; totals, headers, the listed folder's own facts and blank lines are not. A
    // name alone whose details never come is such a line too.
    void unreadLinesAreLogged()
    {
        const QByteArray skipped = "A listing line that no server family reads was skipped: ";
        // Expected messages must be announced before the reader runs. Each one that never arrives
        // fails the test, so these lines require the warnings and don't just silence them.
        QTest::ignoreMessage(QtWarningMsg, skipped + "\"garbage\"");
        // The permissions make it look like a Unix line, but after the owner and group only one
        // number is left, with no name.
        QTest::ignoreMessage(QtWarningMsg, skipped + "\"-rw-r--r-- 1 owner group 1234\"");
        // This warning is due only when the next line shows that the details won't come, not when
        // the name itself is read.
        QTest::ignoreMessage(QtWarningMsg, skipped + "\"LONELY.TXT;1\"");
        // Three lines have been logged with their text by then, so the two after them are only
        // counted, and the number is given at `finish()`.
        QTest::ignoreMessage(QtWarningMsg, "2 more lines of the listing that no server family reads were skipped");
        // Belongs to the second listing. It would be the sixth unread line if the count went on,
        // and would then not be shown with its text.
        QTest::ignoreMessage(QtWarningMsg, skipped + "\"A_NAME_ALONE.DAT;2\"");
        // The pattern matches any warning that isn't empty, and those announced above are exempt.
        // Together they check both sides: each expected warning comes, and a total, header or
        // blank line gives none.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        GNFtpListing::Reader reader;
        GNKit::DirEntry entry;
        // Counted so that the test also shows that the warnings don't come at the cost of the one
        // good line.
        int entries = 0;
        // The order matters: three unread lines use up those shown with text, the name alone is
        // followed by a complete entry, and only then come the two that are counted.
        for (const QByteArray& line : {QByteArray("total 12"), QByteArray("   "),
                                       QByteArray("type=cdir;modify=20210314092603; ."),
                                       QByteArray("Directory USER1:[TEST]"), QByteArray("garbage"),
                                       QByteArray("-rw-r--r-- 1 owner group 1234"),
                                       QByteArray("LONELY.TXT;1"),
                                       QByteArray("NEXT.TXT;1  1/1  14-MAR-2021 09:26:00  [G,O]  (R,R,R,R)"),
                                       QByteArray("more garbage"), QByteArray("\x01\x02 control")})
            entries += reader.line(familyBytes(line), entry) ? 1 : 0;
        // Ends the listing and gives out the count of the lines not shown. Without this call the
        // expected "2 more lines" message would be missing.
        reader.finish();
        // Only "NEXT.TXT" is an entry; the name before it must not be joined to it or counted.
        QCOMPARE(entries, 1);
        // The next listing counts afresh; a name waiting at its end was not read.
        QVERIFY(!reader.line(familyBytes("A_NAME_ALONE.DAT;2"), entry));
        // The waiting name is reported here, because no further line can complete it.
        reader.finish();
    }

    // The time texts the families write out are read by the listing's formats as they stand; a date
    // or clock that cannot be is written as no time text.
    void writtenTimesAreReadByTheFormats()
    {
        // One buffer is used for all the calls, so the later checks for an empty text also show
        // that a refused date clears what the buffer held before.
        GBuffer text;
        GNFtpLine::dateText(text, 2021, 3, 14, 9, 26, 3, GNFtpLine::Precision::Second);
        // A single fixed shape, with the English month and no weekday or zone, whatever order the
        // family's own line had.
        QCOMPARE(familyText(text), QByteArray("Mar 14 2021 09:26:03"));
        // The C locale is needed because "MMM" is matched against month names of the locale, and
        // the system's may not be English.
        QCOMPARE(QLocale::c().toDateTime(QString::fromLatin1(familyText(text)), QLatin1String("MMM d yyyy hh:mm:ss")),
                 at(2021, 3, 14, 9, 26, 3));
        // The buffer still holds the text from above. 30 February must empty it, even though the
        // clock passed with it is a good one.
        GNFtpLine::dateText(text, 2021, 2, 30, 0, 0, 0, GNFtpLine::Precision::Day);
        QVERIFY(text.isEmpty());
        // The carry goes through day, month and year: 31 December 2021 24:00 becomes "Jan 1 2022
        // 00:00". At minute precision no seconds are written, and the day has no leading zero.
        GNFtpLine::dateText(text, 2021, 12, 31, 24, 0, 0, GNFtpLine::Precision::Minute);
        QCOMPARE(familyText(text), QByteArray("Jan 1 2022 00:00"));
        // Minute 60 isn't carried into the next hour; 24:00 is the only carry.
        GNFtpLine::dateText(text, 2021, 3, 14, 9, 60, 0, GNFtpLine::Precision::Minute);
        QVERIFY(text.isEmpty());
        // Fills the buffer again, so that the next check can't pass just because the text was
        // already empty.
        GNFtpLine::dateText(text, 2021, 3, 14, 9, 26, 3, GNFtpLine::Precision::Second);
        // One second before 1970 is expected to give no time text, not a date in December 1969.
        GNFtpLine::dateTextFromUtc(text, -1);
        QVERIFY(text.isEmpty());
    }
};

// Needs no window system, so the tests also run where there is no display. The include after it
// brings in the moc output, which a Q_OBJECT class declared in a .cpp file needs in order to link.
QTEST_GUILESS_MAIN(tst_FtpListingFamilies)
#include "tst_FtpListingFamilies.moc"
