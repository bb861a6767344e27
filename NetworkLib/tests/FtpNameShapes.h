#pragma once

// Listings of every server family whose lines name files of every shape a name may have: blanks
// alone, blanks before or after, a clock, a date, a number, " -> ", beside neighbours named alike,
// with the names-only listing that goes with them (holding a name no line has: a file made between
// the two listings); twins that differ only in their blanks in either order, names-only listings
// that hold a name no line has or lack one a line has; folders whose every name begins (or ends)
// with a blank, which no line shows a column of; dates past the year 9999 in every family.
// Read by tst_FtpListingFamilies through one reader and the folder reader's mending, and served by
// tst_FtpConnection as folders through the real connection.
#include <QByteArray>
#include <QDateTime>
#include <QList>

namespace FtpNameShapes {

struct Entry
{
    QByteArray name;
    bool folder = false;
    bool link = false;
    qint64 size = 0;
    QDateTime modified;
};

struct Listing
{
    const char* family;
    QList<QByteArray> lines;
    // The names-only listing, or none: the server refuses it.
    QList<QByteArray> names;
    QList<Entry> entries;
    bool namesRefused = false;
};

inline QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A line of IIS: sizes end one blank before the names' column, "<DIR>" is padded to it.
inline QByteArray iis(const QByteArray& sizeOrDir, const QByteArray& name)
{
    const QByteArray column = sizeOrDir == "<DIR>" ? QByteArray("       <DIR>         ")
                                                   : QByteArray(21 - sizeOrDir.size(), ' ') + sizeOrDir;
    return "03-14-21  09:26AM" + column + ' ' + name;
}

// The name no line has, in every names-only listing.
inline const QByteArray& madeBetween()
{
    static const QByteArray name(" made between ");
    return name;
}

inline QList<Listing> listings()
{
    const QDateTime day = at(2021, 3, 14);
    const QDateTime minute = at(2021, 3, 14, 9, 26);
    QList<Listing> all;
    const auto add = [&](const char* family, QList<QByteArray> lines, QList<QByteArray> names, QList<Entry> entries) {
        names.append(madeBetween());
        all.append({family, lines, names, entries, false});
    };
    const auto refused = [&](const char* family, QList<QByteArray> lines, QList<Entry> entries) {
        all.append({family, lines, {}, entries, true});
    };
    // "ls": one blank after the date's columns, which it writes at one width.
    add("unix",
        {"-rw-r--r--   1 owner    group         1 Mar 14  2021   ", "-rw-r--r--   1 owner    group         2 Mar 14  2021  x",
         "drwxr-xr-x   2 owner    group        30 Mar 14  2021 x", "-rw-r--r--   1 owner    group         4 Mar 14  2021 trail  ",
         "-rw-r--r--   1 owner    group         5 Mar 14  2021 12:00", "-rw-r--r--   1 owner    group         6 Mar 14  2021 Mar 14  2021",
         "-rw-r--r--   1 owner    group         7 Mar 14  2021 2021", "-rw-r--r--   1 owner    group         8 Mar 14  2021 a -> b",
         "lrwxrwxrwx   1 owner    group         9 Mar 14  2021 12:00 -> e", "lrwxrwxrwx   1 owner    group        10 Mar 14  2021 l -> x -> t"},
        {"  ", " x", "x", "trail  ", "12:00", "Mar 14  2021", "2021", "a -> b", "12:00", "l -> x"},
        {{"  ", false, false, 1, day}, {" x", false, false, 2, day}, {"x", true, false, 30, day},
         {"trail  ", false, false, 4, day}, {"12:00", false, false, 5, day}, {"Mar 14  2021", false, false, 6, day},
         {"2021", false, false, 7, day}, {"a -> b", false, false, 8, day}, {"12:00", false, true, 9, day},
         {"l -> x", false, true, 10, day}});
    // Lines whose columns are not aligned: each line's own reading, the names-only listing telling
    // where blanks may be padding.
    add("unix unaligned",
        {"-rw-r--r-- 1 o g 111 Mar 14  2021  x", "drwxr-xr-x 2 o g 4096 Jan  2  2020 x",
         "-rw-r--r-- 1 o g 1 Mar 14  2021  report.pdf", "-rw-r--r-- 1 o g 22 Jan  2  2020 report.pdf",
         "-rw-r--r-- 1 o g 5 Mar 14  2021 12:00 x"},
        {" x", "x", " report.pdf", "report.pdf", "12:00 x"},
        {{" x", false, false, 111, day}, {"x", true, false, 4096, at(2020, 1, 2)},
         {" report.pdf", false, false, 1, day}, {"report.pdf", false, false, 22, at(2020, 1, 2)},
         {"12:00 x", false, false, 5, day}});
    add("mailbox",
        {"-C--E-----FTP A MBX042       4711     1 Mar 14  2021   ", "-C--E-----FTP A MBX042       4712     2 Mar 14  2021  x",
         "-C--E-----FTP A MBX042       4713     3 Mar 14  2021 x", "-C--E-----FTP A MBX042       4714     4 Mar 14  2021 12:00",
         "-C--E-----FTP A MBX042       4715     5 Mar 14  2021 2021 -> 3"},
        {"  ", " x", "x", "12:00", "2021 -> 3"},
        {{"  ", false, false, 1, day}, {" x", false, false, 2, day}, {"x", false, false, 3, day},
         {"12:00", false, false, 4, day}, {"2021 -> 3", false, false, 5, day}});
    add("folder word",
        {"drwxrwxrwx   folder        0 Mar 14 2021   ", "drwxrwxrwx   folder        0 Mar 14 2021  x ",
         "drwxrwxrwx   folder        0 Mar 14 2021 x ", "drwxrwxrwx   folder        0 Mar 14 2021 09:26 "},
        {" ", " x", "x", "09:26"},
        {{" ", true, false, 0, day}, {" x", true, false, 0, day}, {"x", true, false, 0, day},
         {"09:26", true, false, 0, day}});
    add("vshell plain", {"30  Mar 14, 2021 09:26   ", "31  Mar 14, 2021 09:26  x", "32  Mar 14, 2021 09:26 x  ",
                         "33  Mar 14, 2021 09:26 12:00/", "34  Mar 14, 2021 09:26 a -> b"},
        {"  ", " x", "x  ", "12:00", "a -> b"},
        {{"  ", false, false, 30, minute}, {" x", false, false, 31, minute}, {"x  ", false, false, 32, minute},
         {"12:00", true, false, 33, minute}, {"a -> b", false, false, 34, minute}});
    add("numeric", {"0100644   500  101   1    1615713963       ", "0100644   500  101   2    1615713963        x",
                    "040755    500  101   0    1615713963       x", "0100644   500  101   4    1615713963       2021 "},
        {"      ", " x", "x", "2021 "},
        {{"      ", false, false, 1, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()},
         {" x", false, false, 2, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()},
         {"x", true, false, 0, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()},
         {"2021 ", false, false, 4, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()}});
    add("netware", {"- [RWCEAFMS] owner          1       Mar 14  2021     ",
                    "- [RWCEAFMS] owner          2       Mar 14  2021     x", "d [RWCEAFMS] owner        512       Mar 14  2021    x",
                    "- [RWCEAFMS] owner          4       Mar 14  2021    12:00 -> x  "},
        {" ", " x", "x", "12:00 -> x  "},
        {{" ", false, false, 1, day}, {" x", false, false, 2, day}, {"x", true, false, 512, day},
         {"12:00 -> x  ", false, false, 4, day}});
    add("dos", {iis("1", "  "), iis("2", " x"), iis("<DIR>", "x"), iis("<DIR>", " sub "), iis("5", "12:00"),
                iis("6", "03-14-21"), iis("7", "2021"), iis("8", "a -> b")},
        {"  ", " x", "x", " sub ", "12:00", "03-14-21", "2021", "a -> b"},
        {{"  ", false, false, 1, minute}, {" x", false, false, 2, minute}, {"x", true, false, 0, minute},
         {" sub ", true, false, 0, minute}, {"12:00", false, false, 5, minute}, {"03-14-21", false, false, 6, minute},
         {"2021", false, false, 7, minute}, {"a -> b", false, false, 8, minute}});
    add("os2", {"     1                 03-14-21   09:26   ", "     2                 03-14-21   09:26   x",
                "     0           DIR   03-14-21   09:26  x", "     4                 03-14-21   09:26  09:26 "},
        {" ", " x", "x", "09:26 "},
        {{" ", false, false, 1, minute}, {" x", false, false, 2, minute}, {"x", true, false, 0, minute},
         {"09:26 ", false, false, 4, minute}});
    add("eplf", {"+i1,m1615713963,r,s1,\t  ", "+i2,m1615713963,r,s2,\t x", "+i3,m1615713963,/,\tx",
                 "+i4,m1615713963,r,s4,\t12:00 -> x "},
        {"  ", " x", "x", "12:00 -> x "},
        {{"  ", false, false, 1, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()},
         {" x", false, false, 2, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()},
         {"x", true, false, 0, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()},
         {"12:00 -> x ", false, false, 4, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()}});
    // A modify fact of a year past 9999 or of seconds out of range leaves the time out.
    add("facts", {"type=file;size=1;modify=20210314092603;   ", "type=file;size=2;modify=20210314092603;  x",
                  "type=dir;modify=20210314092603; x", "type=file;size=4;modify=100000314092603; Mar 14 2021 ",
                  "type=file;size=5;modify=20210314092661; 5 -> x"},
        {"  ", " x", "x", "Mar 14 2021 ", "5 -> x"},
        {{"  ", false, false, 1, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()},
         {" x", false, false, 2, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()},
         {"x", true, false, 0, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()},
         {"Mar 14 2021 ", false, false, 4, QDateTime()}, {"5 -> x", false, false, 5, QDateTime()}});
    add("ibm i", {"USER           1 03/14/21 09:26:00 *STMF        ", "USER           2 03/14/21 09:26:00 *STMF       x",
                  "USER        4096 03/14/21 09:26:00 *DIR       x/", "USER           4 03/14/21 09:26:00 *STMF      /home/ 12:00 "},
        {"  ", " x", "x", " 12:00 "},
        {{"  ", false, false, 1, minute}, {" x", false, false, 2, minute}, {"x", true, false, 4096, minute},
         {" 12:00 ", false, false, 4, minute}});
    add("vxworks", {"1       Mar-14-2021  09:26:00     ", "2       Mar-14-2021  09:26:00    x",
                    "512     Mar-14-2021  09:26:00   x           <DIR>", "512     Mar-14-2021  09:26:00    sub        <DIR>",
                    "5       Mar-14-2021  09:26:00   12:00 -> x "},
        {"  ", " x", "x", " sub  ", "12:00 -> x "},
        {{"  ", false, false, 1, minute}, {" x", false, false, 2, minute}, {"x", true, false, 0, minute},
         {" sub  ", true, false, 0, minute}, {"12:00 -> x ", false, false, 5, minute}});
    add("wfftp", {"      1  03/14/21  Sun.   09:26:00", " x  2  03/14/21  Sun.   09:26:00",
                  "x   3  03/14/21  Sun.   09:26:00", "2021 -> x   4  03/14/21  Sun.   09:26:00"},
        {"    ", " x", "x ", "2021 -> x "},
        {{"    ", false, false, 1, minute}, {" x", false, false, 2, minute}, {"x ", false, false, 3, minute},
         {"2021 -> x ", false, false, 4, minute}});
    add("os9", {"3.14 21/03/14 0926 ----r-wr 2650 1   ", "3.14 21/03/14 0926 ----r-wr 2650 2  x",
                "3.14 21/03/14 0926 d-ewrewr 2650 3 x", "3.14 21/03/14 0926 ----r-wr 2650 4 09:26 -> x "},
        {"  ", " x", "x", "09:26 -> x "},
        {{"  ", false, false, 1, minute}, {" x", false, false, 2, minute}, {"x", true, false, 3, minute},
         {"09:26 -> x ", false, false, 4, minute}});
    // Host systems, whose names hold no blanks (nor ':' or '>'): names of numbers and dates.
    add("vms", {"2021.TXT;1  1/1  14-MAR-2021 09:26:00  [G,O]  (RWED,RWED,RE,)",
                "14-MAR-2021.DIR;1  1/1  14-MAR-2021 09:26:00  [G,O]  (RWED,RWED,RE,)"},
        {"2021.TXT;1", "14-MAR-2021.DIR;1"},
        {{"2021.TXT", false, false, 512, minute}, {"14-MAR-2021", true, false, 0, minute}});
    add("zvm", {"2021     TXT      F         80          1          1 2021-03-14 09:26:00 USER01"}, {"2021.TXT"},
        {{"2021.TXT", false, false, 80, minute}});

    // A plain name listed before its twin with blanks, in the families that pad the names' column:
    // only one column gives both names, whatever their order.
    const QDateTime second = at(2021, 3, 14, 9, 26, 3);
    const QDateTime before = at(2020, 1, 2, 3, 4, 5);
    add("netware twins, the plain one first",
        {"- [RWCEAFMS] owner        100       Mar 14  2021    report.pdf",
         "- [RWCEAFMS] owner        101       Jan  2  2020     report.pdf"},
        {"report.pdf", " report.pdf"},
        {{"report.pdf", false, false, 100, day}, {" report.pdf", false, false, 101, at(2020, 1, 2)}});
    add("vxworks twins, the plain one first",
        {"     100    Mar-14-2021  09:26:03   report.pdf", "     101    Jan-02-2020  03:04:05    report.pdf"},
        {"report.pdf", " report.pdf"},
        {{"report.pdf", false, false, 100, second}, {" report.pdf", false, false, 101, before}});
    add("os2 twins, the plain one first",
        {"   100                 03-14-21   09:26  x", "   101                 01-02-20   03:04   x"}, {"x", " x"},
        {{"x", false, false, 100, minute}, {" x", false, false, 101, at(2020, 1, 2, 3, 4)}});
    add("numeric twins, the plain one first",
        {"0100644   500  101   100    1615713963       x", "0100644   500  101   101    1577934245        x"},
        {"x", " x"},
        {{"x", false, false, 100, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()},
         {" x", false, false, 101, QDateTime::fromSecsSinceEpoch(1577934245, Qt::UTC).toLocalTime()}});
    add("dos folders only, twins, the plain one first",
        {"03-14-21  09:26AM       <DIR>          x", "01-02-20  03:04AM       <DIR>           x"}, {"x", " x"},
        {{"x", true, false, 0, minute}, {" x", true, false, 0, at(2020, 1, 2, 3, 4)}});
    add("wfftp twins, the plain one first",
        {"x  100  03/14/21  Sun.   09:26:03", "x   101  01/02/20  Thu.   03:04:05"}, {"x", "x "},
        {{"x", false, false, 100, second}, {"x ", false, false, 101, before}});
    {
        QList<QByteArray> lines;
        QList<QByteArray> names;
        QList<Entry> entries;
        for (int i = 0; i < 500; ++i) {
            const QByteArray name = "f" + QByteArray::number(i);
            lines << QByteArray::number(100 + i).rightJustified(8) + "    Mar-14-2021  09:26:03   " + name
                  << QByteArray::number(1000 + i).rightJustified(8) + "    Jan-02-2020  03:04:05    " + name;
            names << name << ' ' + name;
            entries << Entry{name, false, false, 100 + i, second} << Entry{' ' + name, false, false, 1000 + i, before};
        }
        add("vxworks, 500 twins, the plain ones first", lines, names, entries);
    }

    // The names-only listing holds a name no line has (a file made between the two listings) or lacks
    // one a line has (a file removed between them): no line's name moves.
    add("vxworks, a twin made between the listings",
        {"     100    Mar-14-2021  09:26:03    x", "     101    Mar-14-2021  09:26:03   plain.txt"},
        {" x", "plain.txt", "  x"}, {{" x", false, false, 100, second}, {"plain.txt", false, false, 101, second}});
    add("vxworks, a twin removed between the listings",
        {"     100    Mar-14-2021  09:26:03    x", "     101    Mar-14-2021  09:26:03   x",
         "     102    Mar-14-2021  09:26:03   plain.txt"},
        {"x", "plain.txt"},
        {{" x", false, false, 100, second}, {"x", false, false, 101, second}, {"plain.txt", false, false, 102, second}});
    add("netware, a twin removed between the listings",
        {"- [RWCEAFMS] owner        100       Mar 14  2021     x", "- [RWCEAFMS] owner        101       Mar 14  2021    x"},
        {"x"}, {{" x", false, false, 100, day}, {"x", false, false, 101, day}});
    add("os2, a twin made between the listings",
        {"   100                 03-14-21   09:26   x", "   101                 03-14-21   09:26  plain.txt"},
        {" x", "plain.txt", "  x"}, {{" x", false, false, 100, minute}, {"plain.txt", false, false, 101, minute}});
    add("numeric, a twin removed between the listings",
        {"0100644   500  101   100    1615713963        x", "0100644   500  101   101    1615713963       x"}, {"x"},
        {{" x", false, false, 100, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()},
         {"x", false, false, 101, QDateTime::fromSecsSinceEpoch(1615713963, Qt::UTC).toLocalTime()}});

    // Servers write these families with minimum widths: a field wider than its column (a size, an
    // owner, a year) pushes the rest of its line, the name too, to the right; the name gains no
    // blank, nor does a neighbour lose one.
    const auto utc = [](qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toLocalTime(); };
    add("vxworks, a size wider than its column",
        {"     512    Jan-05-2024  10:00:00   logs                 <DIR>",
         "    2048    Jan-05-2024  10:01:00   boot.cfg", "  734003    Feb-11-2024  08:30:12   vxWorks.st",
         "104857600    Mar-02-2024  17:45:09   firmware.bin", "   65536    Mar-02-2024  17:46:00   notes.txt",
         "     100    Mar-02-2024  17:47:00    lead"},
        {"logs", "boot.cfg", "vxWorks.st", "firmware.bin", "notes.txt", " lead"},
        {{"logs", true, false, 0, at(2024, 1, 5, 10, 0)}, {"boot.cfg", false, false, 2048, at(2024, 1, 5, 10, 1)},
         {"vxWorks.st", false, false, 734003, at(2024, 2, 11, 8, 30, 12)},
         {"firmware.bin", false, false, 104857600, at(2024, 3, 2, 17, 45, 9)},
         {"notes.txt", false, false, 65536, at(2024, 3, 2, 17, 46)}, {" lead", false, false, 100, at(2024, 3, 2, 17, 47)}});
    add("os2, a size wider than its column",
        {"    4096      A          03-14-121   09:26  file.txt", "       0           DIR   03-14-121   09:26  sub",
         "104857600      A          03-02-124   17:45  backup.zip"},
        {"file.txt", "sub", "backup.zip"},
        {{"file.txt", false, false, 4096, minute}, {"sub", true, false, 0, minute},
         {"backup.zip", false, false, 104857600, at(2024, 3, 2, 17, 45)}});
    add("os2, a three-digit year beside a two-digit one",
        {"    4096      A          03-14-99   09:26  old.txt", "    4096      A          03-14-121   09:26  new.txt",
         "    4096      A          03-14-98   09:26   lead"},
        {"old.txt", "new.txt", " lead"},
        {{"old.txt", false, false, 4096, at(1999, 3, 14, 9, 26)}, {"new.txt", false, false, 4096, minute},
         {" lead", false, false, 4096, at(1998, 3, 14, 9, 26)}});
    add("numeric, a size wider than its column",
        {"0100644   500  101      65536    1709401509       notes.txt",
         "040755    500  101       4096    1709401509       logs",
         "0100644   500  101 104857600000    1709401509       firmware.bin"},
        {"notes.txt", "logs", "firmware.bin"},
        {{"notes.txt", false, false, 65536, utc(1709401509)}, {"logs", true, false, 4096, utc(1709401509)},
         {"firmware.bin", false, false, 104857600000, utc(1709401509)}});
    add("netware, an owner wider than its column",
        {"d [RWCEAFMS] supervisor              512       Mar 02  2024    logs",
         "- [RWCEAFMS] supervisor             2048       Mar 02  2024    boot.cfg",
         "- [RWCEAFMS] administrator.corp      65536       Mar 02  2024    notes.txt"},
        {"logs", "boot.cfg", "notes.txt"},
        {{"logs", true, false, 512, at(2024, 3, 2)}, {"boot.cfg", false, false, 2048, at(2024, 3, 2)},
         {"notes.txt", false, false, 65536, at(2024, 3, 2)}});
    add("ibm i, an owner wider than its column",
        {"QUSER             4096 03/02/24 17:45:09 *DIR       logs/",
         "QUSER             2048 03/02/24 17:45:09 *STMF      boot.cfg",
         "backupoperat       65536 03/02/24 17:46:00 *STMF      notes.txt"},
        {"logs", "boot.cfg", "notes.txt"},
        {{"logs", true, false, 4096, at(2024, 3, 2, 17, 45, 9)}, {"boot.cfg", false, false, 2048, at(2024, 3, 2, 17, 45, 9)},
         {"notes.txt", false, false, 65536, at(2024, 3, 2, 17, 46)}});
    add("dos, a year wider than its column",
        {"03-02-2024  05:45PM     <DIR>     logs", "03-02-12024  05:45PM     <DIR>     sub",
         "03-02-2024  05:46PM         65536 notes.txt"},
        {"logs", "sub", "notes.txt"},
        {{"logs", true, false, 0, at(2024, 3, 2, 17, 45)}, {"sub", true, false, 0, QDateTime()},
         {"notes.txt", false, false, 65536, at(2024, 3, 2, 17, 46)}});
    add("unix, a size wider than its column beside a name beginning with a blank",
        {"-rw-r--r--    1 owner    group        2048 Mar 02  2024 boot.cfg",
         "-rw-r--r--    1 owner    group    104857600000 Mar 02  2024  lead"},
        {"boot.cfg", " lead"},
        {{"boot.cfg", false, false, 2048, at(2024, 3, 2)}, {" lead", false, false, 104857600000, at(2024, 3, 2)}});

    // A file removed and its twin, the same name with other blanks, made between the two listings:
    // the line keeps its own name, and the twin, which no line has, moves none.
    add("vxworks, a name removed and its twin made", {"     100    Mar-14-2021  09:26:03   x", "     101    Mar-14-2021  09:26:03   plain.txt"},
        {" x", "plain.txt"}, {{"x", false, false, 100, second}, {"plain.txt", false, false, 101, second}});
    add("vxworks, a name with a blank removed and its twin made",
        {"     100    Mar-14-2021  09:26:03    x", "     101    Mar-14-2021  09:26:03   plain.txt"}, {"x", "plain.txt"},
        {{" x", false, false, 100, second}, {"plain.txt", false, false, 101, second}});
    add("vxworks, a size wider than its column, its name removed and its twin made",
        {"104857600    Mar-02-2024  17:45:09   firmware.bin", "   65536    Mar-02-2024  17:46:00   notes.txt"},
        {" firmware.bin", "notes.txt"},
        {{"firmware.bin", false, false, 104857600, at(2024, 3, 2, 17, 45, 9)},
         {"notes.txt", false, false, 65536, at(2024, 3, 2, 17, 46)}});
    add("wfftp, a name removed and its twin made", {"x  100  03/14/21  Sun.   09:26:03", "plain.txt  101  03/14/21  Sun.   09:26:03"},
        {"x ", "plain.txt"}, {{"x", false, false, 100, second}, {"plain.txt", false, false, 101, second}});
    // Where every line has a clock after its year, which a name may begin with, the names-only
    // listing's names show where names begin.
    add("unix year and clock, a name removed and its twin made",
        {"drwxr-xr-x    2 owner    group        4096 Aug 23  2047 06:11   Job Tickets",
         "drwxr-xr-x    2 owner    group        4096 Apr 11  2039 15:50 PLAIN",
         "-rw-r--r--    1 owner    group         512 Apr 11  2039 15:51 plain.txt"},
        {"Job Tickets", "PLAIN", "plain.txt"},
        {{"  Job Tickets", true, false, 4096, at(2047, 8, 23, 6, 11)}, {"PLAIN", true, false, 4096, at(2039, 4, 11, 15, 50)},
         {"plain.txt", false, false, 512, at(2039, 4, 11, 15, 51)}});

    // A folder whose every name begins with a blank, in every family that pads the column before its
    // names: no line shows where names begin, and the names-only listing tells, the blanks of each
    // name its own.
    add("dos, every name beginning with a blank", {iis("734003", " notes.txt"), iis("<DIR>", " old stuff")},
        {" notes.txt", " old stuff"},
        {{" notes.txt", false, false, 734003, minute}, {" old stuff", true, false, 0, minute}});
    add("dos, one file whose name begins with a blank", {"10-29-26  12:21AM                734003  notes.txt"},
        {" notes.txt"}, {{" notes.txt", false, false, 734003, at(2026, 10, 29, 0, 21)}});
    add("dos four-digit, every name beginning with a blank",
        {"03-02-2024  05:46PM         65536  notes.txt", "03-02-2024  05:45PM     <DIR>       logs"},
        {" notes.txt", "  logs"},
        {{" notes.txt", false, false, 65536, at(2024, 3, 2, 17, 46)}, {"  logs", true, false, 0, at(2024, 3, 2, 17, 45)}});
    add("vxworks, every name beginning with a blank",
        {"    1015    Mar-02-2024  17:45:09    boot.cfg", "104857600    Mar-02-2024  17:46:00     firmware.bin"},
        {" boot.cfg", "  firmware.bin"},
        {{" boot.cfg", false, false, 1015, at(2024, 3, 2, 17, 45, 9)},
         {"  firmware.bin", false, false, 104857600, at(2024, 3, 2, 17, 46)}});
    add("os2, every name beginning with a blank",
        {"    1015      A          03-02-124   17:45   notes.txt", "       0           DIR   03-02-124   17:46    old stuff"},
        {" notes.txt", "  old stuff"},
        {{" notes.txt", false, false, 1015, at(2024, 3, 2, 17, 45)}, {"  old stuff", true, false, 0, at(2024, 3, 2, 17, 46)}});
    add("numeric, every name beginning with a blank",
        {"0100644   500  101       1015    1709401509        notes.txt",
         "040755    500  101       4096    1709401509         logs"},
        {" notes.txt", "  logs"},
        {{" notes.txt", false, false, 1015, utc(1709401509)}, {"  logs", true, false, 4096, utc(1709401509)}});
    add("ibm i, every name beginning with a blank",
        {"QUSER           1015 03/02/24 17:45:09 *STMF       notes.txt",
         "QUSER           4096 03/02/24 17:45:09 *DIR         logs/"},
        {" notes.txt", "  logs"},
        {{" notes.txt", false, false, 1015, at(2024, 3, 2, 17, 45, 9)}, {"  logs", true, false, 4096, at(2024, 3, 2, 17, 45, 9)}});
    add("netware, every name beginning with a blank",
        {"- [RWCEAFMS] supervisor             1015       Mar 02  2024     notes.txt",
         "d [RWCEAFMS] supervisor              512       Mar 02  2024      old stuff"},
        {" notes.txt", "  old stuff"},
        {{" notes.txt", false, false, 1015, at(2024, 3, 2)}, {"  old stuff", true, false, 512, at(2024, 3, 2)}});
    // A file's size wider than its column, which no other line's size shows: where the names-only
    // listing's names leave the column in doubt, a line is not held to a name the column guesses that
    // the names-only listing lacks.
    add("dos, every name beginning with a blank, a size wider than its column",
        {"03-14-21  09:26AM     <DIR>      a", "03-14-21  09:26AM  1234567890123   b"}, {" a", "  b"},
        {{" a", true, false, 0, minute}, {"  b", false, false, 1234567890123, minute}});
    add("folder word, every name beginning with a blank",
        {"drwxrwxrwx   folder        0 Mar 14 2021   y ", "drwxrwxrwx   folder        0 Mar 14 2021  Job Tickets "},
        {"  y", " Job Tickets"}, {{"  y", true, false, 0, day}, {" Job Tickets", true, false, 0, day}});
    // The families that pad after names, where every name ends with a blank: no line shows where
    // names end either.
    add("wfftp, every name ending with a blank",
        {"x   1  03/14/21  Sun.   09:26:03", " report.pdf   2  03/14/21  Sun.   09:26:03"}, {"x ", " report.pdf "},
        {{"x ", false, false, 1, second}, {" report.pdf ", false, false, 2, second}});
    add("folder word, every name ending with a blank",
        {"drwxrwxrwx   folder        0 Mar 14 2021 y  ", "drwxrwxrwx   folder        0 Mar 14 2021  Job Tickets  "},
        {"y ", " Job Tickets "}, {{"y ", true, false, 0, day}, {" Job Tickets ", true, false, 0, day}});
    // A folder whose name begins with a blank that the names-only listing lacks (removed between the
    // two listings), beside file lines that show the names' column: it keeps the name that column
    // places, blank and all, as it does with the names-only listing refused.
    add("dos, a folder's name beginning with a blank that the names-only listing lacks",
        {iis("734003", "notes.txt"), iis("<DIR>", " x75.txt"), iis("12", "a.txt")}, {"notes.txt", "a.txt"},
        {{"notes.txt", false, false, 734003, minute}, {" x75.txt", true, false, 0, minute}, {"a.txt", false, false, 12, minute}});

    // The names-only listing refused: the listing's own layout tells, where it shows one.
    refused("dos, names refused, a folder's name beginning with blanks",
            {"03-02-2024  05:46PM         65536 notes.txt", "03-02-2024  05:45PM     <DIR>       sub"},
            {{"notes.txt", false, false, 65536, at(2024, 3, 2, 17, 46)}, {"  sub", true, false, 0, at(2024, 3, 2, 17, 45)}});
    refused("vxworks, names refused, a size wider than its column",
            {"    2048    Jan-05-2024  10:01:00   boot.cfg", "104857600    Mar-02-2024  17:45:09   firmware.bin",
             "     100    Mar-02-2024  17:47:00    lead"},
            {{"boot.cfg", false, false, 2048, at(2024, 1, 5, 10, 1)},
             {"firmware.bin", false, false, 104857600, at(2024, 3, 2, 17, 45, 9)},
             {" lead", false, false, 100, at(2024, 3, 2, 17, 47)}});

    // A name that begins with a clock after a year: in the "folder" family beside a folder of the
    // rest of its name; after a blank, beside a line that shows the names' column; blanks alone or a
    // tab after a year and a clock, the clock the date's.
    add("folder word, a name beginning with a clock",
        {"drwxrwxrwx   folder        0 Mar 14  2021 12:00 x ", "drwxrwxrwx   folder        0 Mar 14  2021 x "},
        {"12:00 x", "x"}, {{"12:00 x", true, false, 0, day}, {"x", true, false, 0, day}});
    add("unix, a blank before a name beginning with a clock",
        {"-rw-r--r--   1 owner    group         1 Jan  2  2020 y",
         "-rw-r--r--   1 owner    group         2 Jan  2  2020  12:00 x"},
        {"y", " 12:00 x"}, {{"y", false, false, 1, at(2020, 1, 2)}, {" 12:00 x", false, false, 2, at(2020, 1, 2)}});
    add("folder word, a blank before a name beginning with a clock",
        {"drwxrwxrwx   folder        0 Jan  2  2020 y ", "drwxrwxrwx   folder        0 Jan  2  2020  12:00 x "},
        {"y", " 12:00 x"}, {{"y", true, false, 0, at(2020, 1, 2)}, {" 12:00 x", true, false, 0, at(2020, 1, 2)}});
    add("mailbox, a blank before a name beginning with a clock",
        {"-C--E-----FTP A MBX042       4711     1 Jan  2  2020 y",
         "-C--E-----FTP A MBX042       4712     2 Jan  2  2020  12:00 x"},
        {"y", " 12:00 x"}, {{"y", false, false, 1, at(2020, 1, 2)}, {" 12:00 x", false, false, 2, at(2020, 1, 2)}});
    add("unix, blanks alone or a tab after a year and a clock",
        {"-rw-r--r--   1 owner    group         5 Mar 14  2021 09:26   ",
         "-rw-r--r--   1 owner    group         6 Mar 14  2021 09:27 \t",
         "-rw-r--r--   1 owner    group         7 2021\xe5\xb9\xb4  3\xe6\x9c\x88 14\xe6\x97\xa5 09:28    "},
        {"  ", "\t", "   "},
        {{"  ", false, false, 5, minute}, {"\t", false, false, 6, at(2021, 3, 14, 9, 27)},
         {"   ", false, false, 7, at(2021, 3, 14, 9, 28)}});

    // A year past 9999 in every family that writes years of four digits or more, and seconds since
    // 1970 that no date has: the entry is listed without a time.
    add("years past 9999",
        {"-rw-r--r-- 1 owner group 5 Mar 14 10000 unix.txt",
         "-C--E-----FTP A MBX042       4711  20480 Jun  2 10000 batch.dat",
         "-rwxr-xr-x    1 root     root         30 Mar 14, 10000 09:26 vshell.txt",
         "30  Mar 14, 10000 09:26 vshell-plain.txt", "- [RWCEAFMS] owner          1       Mar 14 10000    netware.txt",
         "03-14-10000  09:26PM                7 dos.txt", "  73098      A          03-14-10000   09:26  os2.txt",
         "      10    Jan-01-10000  00:00:00   vxworks-y10000.txt",
         "VMS.TXT;1  1/1  14-MAR-10000 09:26:00  [G,O]  (R,R,R,R)", "USER  4096 03/14/10000 09:26:00 *STMF  ibmi.txt",
         "NS10000   101   1468  14-Mar-10000 09:26:00 255, 0 \"oooo\"",
         "ZVM      TXT   F   80   100   2 10000-03-14 09:26:00 USER01",
         "MEMBER1  01.03 2021/03/10 10000/03/14 09:26   10   10    0 USER",
         "WYOSPT 3420   10000/03/14  1   15  FB      80  3120  PS  USER.DATA.SET",
         "0100644   500  101   12345    18446744073709551616       huge.bin",
         "0100644   500  101   12346    -1       minus.bin"},
        {"unix.txt", "batch.dat", "vshell.txt", "vshell-plain.txt", "netware.txt", "dos.txt", "os2.txt",
         "vxworks-y10000.txt", "VMS.TXT;1", "ibmi.txt", "NS10000", "ZVM.TXT", "MEMBER1", "USER.DATA.SET", "huge.bin",
         "minus.bin"},
        {{"unix.txt", false, false, 5, QDateTime()}, {"batch.dat", false, false, 20480, QDateTime()},
         {"vshell.txt", false, false, 30, QDateTime()}, {"vshell-plain.txt", false, false, 30, QDateTime()},
         {"netware.txt", false, false, 1, QDateTime()}, {"dos.txt", false, false, 7, QDateTime()},
         {"os2.txt", false, false, 73098, QDateTime()}, {"vxworks-y10000.txt", false, false, 10, QDateTime()},
         {"VMS.TXT", false, false, 512, QDateTime()}, {"ibmi.txt", false, false, 4096, QDateTime()},
         {"NS10000", false, false, 1468, QDateTime()}, {"ZVM.TXT", false, false, 8000, QDateTime()},
         {"MEMBER1", false, false, 0, QDateTime()}, {"USER.DATA.SET", false, false, 0, QDateTime()},
         {"huge.bin", false, false, 12345, QDateTime()}, {"minus.bin", false, false, 12346, QDateTime()}});
    return all;
}

} // namespace FtpNameShapes
