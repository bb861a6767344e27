// The split of long-listing lines, the repairs of the listing and the reading of time texts.
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"
#include "NetworkLib/Ftp/GNListingLines.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Pointer and length go together, so the text's own size decides how much is taken, not a
// terminator.
GBuffer bytes(const QByteArray& text)
{
    return GBuffer(text.constData(), int(text.size()));
}

QByteArray text(const GBuffer& value)
{
    return QByteArray(value.constData(), value.length());
}

// Splits a line as the reader does. A line that does not parse still gets its raw line set,
// because the mending and the checks on nameStart work on the raw line.
GNKit::DirEntry entryOf(const QByteArray& line)
{
    GNKit::DirEntry entry;
    if (!GNFtpListing::parseLongLine(bytes(line), entry))
        entry.rawLine = bytes(line);
    return entry;
}

// The lines of a listing and the names-only listing's names, mended as the folder reader mends them:
// the name column, then the names where a line still cannot tell. Answers whether it asked.
bool mendAsTheListing(std::vector<GNIPWorksMyFTP::Line>& lines, const GHashSet& names)
{
    // The column goes first: it can place a padded name from the neighbouring lines alone, and
    // each line it settles is one reason less to ask for the names-only listing.
    GNIPWorksMyFTP::applyNameColumn(lines);
    const bool asked = GNIPWorksMyFTP::needsNames(lines);
    if (asked)
        GNIPWorksMyFTP::applyLineNames(lines, names);
    return asked;
}

} // namespace

// The tests follow a listing through its stages: GNListingLines cuts the received pieces into
// lines, parseLongLine splits a line into an entry, lineOf turns the entry into a Line that can be
// mended, applyNameColumn and applyLineNames correct its name, and readTime turns its time text
// into a date. Slots ending in _data supply the rows for the slot of the same name.
class tst_FtpListing : public QObject
{
    Q_OBJECT

private slots:
    // A line splits at its blanks and tabs into the fields between them, wherever they fall against
    // the sixteen bytes the split reads at a time: lines of blanks, tabs, letters and bytes above
    // 0x7f of every length up to 70, against the fields a reading byte by byte finds.
    void splitsIntoFields()
    {
        // A fixed seed gives the same 20000 lines on every run, so a failure can be repeated.
        QRandomGenerator random(42);
        // Where char is signed, 0xc3 and 0xff are negative, and 0x01 lies below the blank; a split
        // that tested for "not above the blank" instead of the two separators would cut at them.
        const char alphabet[] = {' ', '\t', 'a', 'Z', '0', '\xc3', '\xff', '\x01', '-'};
        // One Line serves all rounds, so split must drop the fields of the round before; leftovers
        // would show as extra pairs.
        GNFtpLine::Line line;
        for (int round = 0; round < 20000; ++round) {
            // bounded(71) yields 0 to 70: the empty line, lines shorter than one block of sixteen,
            // and lines of four full blocks (64 bytes) with up to six bytes left over.
            QByteArray text(int(random.bounded(71)), ' ');
            for (char& c : text)
                c = alphabet[random.bounded(int(sizeof alphabet))];
            // Start is the first byte of a field and end the byte after its last: "a bc" gives {0,
            // 1} and {2, 4}. A run of separators adds nothing.
            QList<std::pair<int, int>> expected;
            for (int at = 0; at < text.size();) {
                if (text[at] == ' ' || text[at] == '\t') {
                    ++at;
                    continue;
                }
                const int start = at;
                while (at < text.size() && text[at] != ' ' && text[at] != '\t')
                    ++at;
                expected.append({start, at});
            }
            GNFtpLine::split(text.constData(), int(text.size()), line);
            QList<std::pair<int, int>> found;
            for (const GNFtpLine::Field& field : line.fields)
                found.append({field.start, field.end});
            QCOMPARE(found, expected);
        }
    }

    void parseLongLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("time");
        QTest::newRow("unix file") << QByteArray("-rw-r--r--   1 owner group  8388608 Mar 14 09:05 big.bin") << true
                                   << QByteArray("big.bin") << false << qint64(8388608) << QByteArray("Mar 14 09:05");
        // The time text is cut from the line as it stands, doubled blanks included; readTime copes
        // with them, as its row "2 doubled blanks" shows.
        QTest::newRow("unix folder, year") << QByteArray("drwxr-xr-x 2 o g 4096 Dec  3  2019 My Folder") << true
                                           << QByteArray("My Folder") << true << qint64(4096)
                                           << QByteArray("Dec  3  2019");
        // The name is the rest of the line after the date and one blank. Joining the split fields
        // again would shrink "a  b" to "a b".
        QTest::newRow("two blanks in name") << QByteArray("-rw-r--r-- 1 o g 5 Jan 01 10:00 a  b") << true
                                            << QByteArray("a  b") << false << qint64(5) << QByteArray("Jan 01 10:00");
        // With one column fewer, counting from the left would miss the size; it is still the field
        // right before the month, here 17.
        QTest::newRow("no group") << QByteArray("-rw-r--r-- 1 owner 17 Feb 29 2024 leap.txt") << true
                                  << QByteArray("leap.txt") << false << qint64(17) << QByteArray("Feb 29 2024");
        // The name ends at the first " -> ". The target is no part of it, and the size stays the
        // one in the line, 11.
        QTest::newRow("link") << QByteArray("lrwxrwxrwx 1 o g 11 Jun 5 12:00 latest -> releases/v2") << true
                              << QByteArray("latest") << false << qint64(11) << QByteArray("Jun 5 12:00");
        // "<DIR>" stands where a file has its size, so the size is zero.
        QTest::newRow("dos folder") << QByteArray("12-13-26  10:30AM       <DIR>          Reports") << true
                                    << QByteArray("Reports") << true << qint64(0) << QByteArray("12-13-26  10:30AM");
        QTest::newRow("dos file") << QByteArray("01-02-99  11:59PM             1234 old file.txt") << true
                                  << QByteArray("old file.txt") << false << qint64(1234)
                                  << QByteArray("01-02-99  11:59PM");
        // The word "folder" stands in place of the link count, owner and group. The blank at the
        // line's end is dropped from the name while the two inside it stay.
        QTest::newRow("folder family") << QByteArray("drwxrwxrwx   folder        0 Mar  4 2019 Two  Blanks ") << true
                                       << QByteArray("Two  Blanks") << true << qint64(0) << QByteArray("Mar  4 2019");
        // Lines that are no entry must be refused, not turned into one with odd fields: a total,
        // blanks alone, and a line that ends with its date.
        QTest::newRow("total") << QByteArray("total 12") << false << QByteArray() << false << qint64(0) << QByteArray();
        QTest::newRow("blank") << QByteArray("   ") << false << QByteArray() << false << qint64(0) << QByteArray();
        QTest::newRow("no name") << QByteArray("-rw-r--r-- 1 o g 5 Jan 01 10:00") << false << QByteArray() << false
                                 << qint64(0) << QByteArray();
    }
    void parseLongLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, parsed);
        GNKit::DirEntry entry;
        QCOMPARE(GNFtpListing::parseLongLine(bytes(line), entry), parsed);
        // The other columns of a refused row are fillers; the entry's fields are not looked at.
        if (!parsed)
            return;
        QTEST(text(entry.name), "name");
        QTEST(entry.isFolder, "folder");
        QTEST(qint64(entry.size), "size");
        QTEST(text(entry.timeText), "time");
        // The whole line is kept, with the parts the split drops, such as a link's target or a
        // blank at the end.
        QCOMPARE(text(entry.rawLine), line);
    }

    // Each of the formats in order, with the year and century rules; today is 14 December 2026.
    void readTime_data()
    {
        QTest::addColumn<QByteArray>("time");
        QTest::addColumn<QDateTime>("expected");
        // Times are local, and a row without a clock expects midnight.
        const auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
        };
        QTest::newRow("1 this year") << QByteArray("Mar 04 09:05") << at(2026, 3, 4, 9, 5);
        // 20 December 2026 would lie six days ahead of today, so the year before is taken. The
        // next row lies one day ahead and keeps 2026, as a server whose clock runs ahead of the
        // local one can show such a date.
        QTest::newRow("1 future is last year") << QByteArray("Dec 20 09:05") << at(2025, 12, 20, 9, 5);
        QTest::newRow("1 tomorrow stays") << QByteArray("Dec 15 09:05") << at(2026, 12, 15, 9, 5);
        QTest::newRow("2") << QByteArray("Mar 04 2019") << at(2019, 3, 4);
        QTest::newRow("2 doubled blanks") << QByteArray("Mar  4  2019") << at(2019, 3, 4);
        QTest::newRow("3 yy 26 is 2026") << QByteArray("12-13-26  10:30AM") << at(2026, 12, 13, 10, 30);
        QTest::newRow("3 yy 99 is 1999") << QByteArray("01-02-99 11:59PM") << at(1999, 1, 2, 23, 59);
        // The two-digit years turn between 68 and 69: the first still falls in this century, the
        // second already in the last.
        QTest::newRow("3 yy 68 is 2068") << QByteArray("01-02-68 01:00AM") << at(2068, 1, 2, 1, 0);
        QTest::newRow("3 yy 69 is 1969") << QByteArray("01-02-69 01:00AM") << at(1969, 1, 2, 1, 0);
        QTest::newRow("4") << QByteArray("Mar 4 09:05") << at(2026, 3, 4, 9, 5);
        // 29 February exists in neither 2026 nor 2025, so the search for a year goes on back to
        // 2024.
        QTest::newRow("4 leap day without year") << QByteArray("Feb 29 10:00") << at(2024, 2, 29, 10, 0);
        // The month comes first: 3/4 is 4 March, not 3 April.
        QTest::newRow("5") << QByteArray("3/4/2019") << at(2019, 3, 4);
        QTest::newRow("6") << QByteArray("3/4/2019 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("7") << QByteArray("3/4/2019 09:05 PM") << at(2019, 3, 4, 21, 5);
        QTest::newRow("8") << QByteArray("3/4/2019, 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("9") << QByteArray("3/4/2019, 09:05 AM") << at(2019, 3, 4, 9, 5);
        QTest::newRow("10") << QByteArray("Mar 4 2019") << at(2019, 3, 4);
        QTest::newRow("12") << QByteArray("Mar 4 2019 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        QTest::newRow("13") << QByteArray("Mar 4 2019, 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("15") << QByteArray("March 4 2019") << at(2019, 3, 4);
        QTest::newRow("19") << QByteArray("March 4 2019, 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        QTest::newRow("20") << QByteArray("Mar 4, 2019") << at(2019, 3, 4);
        QTest::newRow("25") << QByteArray("March 4, 2019 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        QTest::newRow("26") << QByteArray("4 Mar 2019") << at(2019, 3, 4);
        QTest::newRow("30") << QByteArray("4 Mar 2019, 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        QTest::newRow("33") << QByteArray("4 March 2019 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        QTest::newRow("36") << QByteArray("4 Mar, 2019") << at(2019, 3, 4);
        QTest::newRow("41") << QByteArray("4 March, 2019 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        // These rows fill the numbers passed over above, so that each format from 1 to 41 has a
        // row. The row names count from one while format() counts from zero: row 41 is format(40).
        QTest::newRow("11") << QByteArray("Mar 4 2019 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("14") << QByteArray("Mar 4 2019, 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        QTest::newRow("16") << QByteArray("March 4 2019 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("17") << QByteArray("March 4 2019 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        QTest::newRow("18") << QByteArray("March 4 2019, 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("21") << QByteArray("Mar 4, 2019 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("22") << QByteArray("Mar 4, 2019 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        QTest::newRow("23") << QByteArray("March 4, 2019") << at(2019, 3, 4);
        QTest::newRow("24") << QByteArray("March 4, 2019 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("27") << QByteArray("4 Mar 2019 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("28") << QByteArray("4 Mar 2019 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        QTest::newRow("29") << QByteArray("4 Mar 2019, 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("31") << QByteArray("4 March 2019") << at(2019, 3, 4);
        QTest::newRow("32") << QByteArray("4 March 2019 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("34") << QByteArray("4 March 2019, 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("35") << QByteArray("4 March 2019, 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        QTest::newRow("37") << QByteArray("4 Mar, 2019 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("38") << QByteArray("4 Mar, 2019 09:05:07") << at(2019, 3, 4, 9, 5, 7);
        QTest::newRow("39") << QByteArray("4 March, 2019") << at(2019, 3, 4);
        QTest::newRow("40") << QByteArray("4 March, 2019 09:05") << at(2019, 3, 4, 9, 5);
        QTest::newRow("lower-case month") << QByteArray("mar 4 2019") << at(2019, 3, 4);
        QTest::newRow("upper-case month") << QByteArray("MAR 4 09:05") << at(2026, 3, 4, 9, 5);
        QTest::newRow("hour of one digit") << QByteArray("Mar 4 9:05") << at(2026, 3, 4, 9, 5);
        QTest::newRow("3 hour of one digit") << QByteArray("12-13-26 1:05PM") << at(2026, 12, 13, 13, 5);
        // QTime cannot hold 24:00. It counts as midnight of the day after, so 14 March becomes 15
        // March at 00:00.
        QTest::newRow("end of day") << QByteArray("Mar 14 2021 24:00") << at(2021, 3, 15);
        QTest::newRow("end of day, VShell") << QByteArray("Mar 14, 2021 24:00") << at(2021, 3, 15);
        QTest::newRow("end of day without a year") << QByteArray("Feb 28 24:00") << at(2026, 3, 1);
        // The year is found for the 29th first, which leads back to 2024, and then the day is
        // added.
        QTest::newRow("end of a leap day without a year") << QByteArray("Feb 29 24:00") << at(2024, 3, 1);
        // The year is chosen for the day as written: 31 December 2026 lies ahead of today, so 2025
        // is taken, and the day after that is 1 January 2026.
        QTest::newRow("end of the year without a year") << QByteArray("Dec 31 24:00") << at(2026, 1, 1);
        // 24:00 stands for the end of a day but 24:30 does not; it gives a null date, not half
        // past midnight of the next day.
        QTest::newRow("past the end of day") << QByteArray("Mar 14 24:30") << QDateTime();
        // The end of the last day of year 9999 lies past the last day a date can be.
        QTest::newRow("end of the last day") << QByteArray("Dec 31 9999 24:00") << QDateTime();
        QTest::newRow("end of the last day, VShell") << QByteArray("Dec 31, 9999 24:00") << QDateTime();
        // The limit concerns the day after, not 31 December 9999 itself, which is still read.
        QTest::newRow("last minute") << QByteArray("Dec 31 9999 23:59") << at(9999, 12, 31, 23, 59);
        QTest::newRow("first day") << QByteArray("Jan 1 0001") << at(1, 1, 1);
        // No year has this day, so the search for a fitting year must come to an end and answer
        // with a null date.
        QTest::newRow("Feb 30 without a year") << QByteArray("Feb 30 10:00") << QDateTime();
        QTest::newRow("3 Feb 30") << QByteArray("02-30-21 10:30AM") << QDateTime();
        // With AM or PM the hour goes up to 12, so "13:30PM" is refused and not read as half past
        // one.
        QTest::newRow("3 hour 13") << QByteArray("02-03-21 13:30PM") << QDateTime();
        // QDate has no year 0; its calendar goes from year -1 straight to year 1.
        QTest::newRow("year 0") << QByteArray("Mar 14 0000") << QDateTime();
        QTest::newRow("Feb 30") << QByteArray("Feb 30 2020") << QDateTime();
        QTest::newRow("none") << QByteArray("yesterday") << QDateTime();
        QTest::newRow("empty") << QByteArray("") << QDateTime();
    }
    void readTime()
    {
        QFETCH(QByteArray, time);
        QFETCH(QDateTime, expected);
        // Today is passed in, not read from the clock, so rows without a year give the same answer
        // on whatever day the test runs. Two null dates compare equal, so unreadable texts need no
        // check of their own.
        QCOMPARE(GNFtpListing::readTime(bytes(time), QDate(2026, 12, 14)), expected);
    }

    void formatsAreTheFortyOne()
    {
        QCOMPARE(GNFtpListing::formatCount(), 41);
        // Pins places in the table: index 0 is row 1 of readTime_data, index 2 is row 3 and index
        // 40, the last, is row 41. A format inserted in the middle would shift the numbers those
        // rows go by.
        QCOMPARE(QByteArray(GNFtpListing::format(0)), QByteArray("MMM dd hh:mm"));
        QCOMPARE(QByteArray(GNFtpListing::format(2)), QByteArray("MM-dd-yy hh:mmAP"));
        QCOMPARE(QByteArray(GNFtpListing::format(40)), QByteArray("d MMMM, yyyy hh:mm:ss"));
    }

    // Lines come whole however the listing is cut into pieces; empty lines are left out. A line over
    // the cap (8 bytes here) is skipped with its length, never kept, wherever it is cut.
    void linesAcrossPieces_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QList<qsizetype>>("skipped");
        QTest::newRow("one piece") << QList<QByteArray>{"a b\r\nc\r\n"} << QList<QByteArray>{"a b", "c"}
                                   << QList<qsizetype>{};
        // "ab" waits for the next piece and becomes "abc" at the break. "d" waits in turn, and
        // "de" comes out at the end of the listing, which has no break there.
        QTest::newRow("line cut") << QList<QByteArray>{"ab", "c\r\nd", "e"} << QList<QByteArray>{"abc", "de"}
                                  << QList<qsizetype>{};
        // The CR at the end of the first piece cannot be judged until the next piece begins with
        // the LF; then both are the break and the line is "a".
        QTest::newRow("break cut") << QList<QByteArray>{"a\r", "\nb\n"} << QList<QByteArray>{"a", "b"}
                                   << QList<qsizetype>{};
        QTest::newRow("empty lines") << QList<QByteArray>{"\r\n\n", "", "\r", "\nx"} << QList<QByteArray>{"x"}
                                     << QList<qsizetype>{};
        QTest::newRow("no break") << QList<QByteArray>{"a", "b", "c"} << QList<QByteArray>{"abc"} << QList<qsizetype>{};
        // One CR right before the LF belongs to the break. The line has two there, so the first of
        // them stays, as does the one after "a".
        QTest::newRow("inner CR kept") << QList<QByteArray>{"a\rb\r\r\n"} << QList<QByteArray>{"a\rb\r"}
                                       << QList<qsizetype>{};
        // Seven bytes and their CR make exactly eight.
        QTest::newRow("at the cap") << QList<QByteArray>{"0123456\r\n"} << QList<QByteArray>{"0123456"}
                                    << QList<qsizetype>{};
        // The line's break is no part of it, its CR neither: a line of the cap's length is kept.
        QTest::newRow("at the cap before CR LF") << QList<QByteArray>{"01234567\r\n", "012345678\n"}
                                                 << QList<QByteArray>{"01234567"} << QList<qsizetype>{9};
        // After the second piece nine bytes have come, one over the cap, but the ninth is a CR
        // that may still turn out to be part of a break. The line must not be given up yet.
        QTest::newRow("at the cap, CR at a piece's end") << QList<QByteArray>{"0123", "4567\r", "\nnext\r\n"}
                                                         << QList<QByteArray>{"01234567", "next"} << QList<qsizetype>{};
        // Here the waiting CR belongs to the line after all, since "x" follows: 8 + 1 + 1 = 10
        // bytes, the length the skip reports.
        QTest::newRow("at the cap, CR then more") << QList<QByteArray>{"01234567\r", "x\nnext"}
                                                  << QList<QByteArray>{"next"} << QList<qsizetype>{10};
        // The listing ends right after the CR, with no LF. The CR is dropped all the same, which
        // leaves eight bytes, and the line is kept.
        QTest::newRow("at the cap, the listing's end") << QList<QByteArray>{"ok\n01234567\r"}
                                                       << QList<QByteArray>{"ok", "01234567"} << QList<qsizetype>{};
        QTest::newRow("over, before CR LF") << QList<QByteArray>{"012345678\r\nok\n"} << QList<QByteArray>{"ok"}
                                            << QList<qsizetype>{9};
        QTest::newRow("over, in one piece") << QList<QByteArray>{"0123456789ab\nok"} << QList<QByteArray>{"ok"}
                                            << QList<qsizetype>{12};
        // The length is added up over the pieces although the bytes are not kept: 4 + 6 + 3 = 13.
        QTest::newRow("over, across pieces") << QList<QByteArray>{"short\n0123", "456789", "abc\nnext\n"}
                                             << QList<QByteArray>{"short", "next"} << QList<qsizetype>{13};
        // No break closes this line, so its length is reported when the listing ends.
        QTest::newRow("over, at the end") << QList<QByteArray>{"ok\n0123456789"} << QList<QByteArray>{"ok"}
                                          << QList<qsizetype>{10};
        // The count starts anew after a break; a total carried over would make the second length
        // 20.
        QTest::newRow("two over") << QList<QByteArray>{"0123456789\n", "abcdefghij\n"} << QList<QByteArray>{}
                                  << QList<qsizetype>{10, 10};
    }

    void linesAcrossPieces()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QList<qsizetype>, skipped);
        GNListingLines splitter(8);
        QList<QByteArray> found;
        QList<qsizetype> over;
        // Copies the bytes, so the collected lines stay good whatever the splitter does with its
        // buffer afterwards.
        const auto take = [&](const char* bytes, qsizetype count) { found.append(QByteArray(bytes, count)); };
        const auto skip = [&](qsizetype count) { over.append(count); };
        for (const QByteArray& piece : pieces)
            splitter.feed(piece.constData(), piece.size(), take, skip);
        // A last line without a break is held back by feed and comes out here.
        splitter.finish(take, skip);
        QCOMPARE(found, lines);
        QCOMPARE(over, skipped);
        // A kept end that was cleared never comes back.
        splitter.feed("cut", 3, take, skip);
        // Drops the waiting "cut", so the finish below has nothing to hand over. It also shows
        // that a splitter can be fed again after a finish.
        splitter.clear();
        splitter.finish(take, skip);
        QCOMPARE(found, lines);
    }

    // Lines made of listing pieces in random order and cut anywhere: no crash, and any entry found
    // has a name within the line.
    void anyLineIsSafe()
    {
        // Whole fields and not random bytes, so that many lines come close to a real one and get
        // further into the parser before they fail.
        const QList<QByteArray> pieces = {"drwxr-xr-x", "folder", "-rw-r--r--", "lrwxrwxrwx", "1", "owner",
                                          "4096", "Mar", "04", "4", "09:05", "2019", "12-13-25", "10:30PM",
                                          "<DIR>", "->", "name", "._x", ".", "..", " ", "  ", "\t", "\xff"};
        QRandomGenerator generator(59);
        GHashSet names;
        for (int round = 0; round < 2000; ++round) {
            QByteArray line;
            const int count = int(generator.bounded(12));
            for (int i = 0; i < count; ++i) {
                line += pieces[int(generator.bounded(pieces.size()))];
                // A blank follows in two cases out of three; in the third the next piece is glued
                // on, giving fields such as "4096Mar".
                if (generator.bounded(3))
                    line += ' ';
            }
            // The added one makes the full length a possible cut and keeps the bound at one, not
            // zero, for an empty line.
            line.truncate(int(generator.bounded(line.size() + 1)));
            GNKit::DirEntry entry;
            // The name must be a stretch of the line, not something put together from its fields.
            // The line is printed when the check fails.
            if (GNFtpListing::parseLongLine(bytes(line), entry))
                QVERIFY2(line.contains(text(entry.name)) && !entry.name.isEmpty(), line.constData());
            // This runs for refused lines too, with whatever the entry then holds. The date's
            // value is not checked, just that reading it returns.
            const GNIPWorksMyFTP::Line repaired = GNIPWorksMyFTP::lineOf(entry, names);
            GNFtpListing::readTime(repaired.timeText, QDate(2026, 12, 14));
        }
    }

    // "." and ".." and "._x" are skipped and named; every other entry is taken as the kit split it
    // (the listing is split in one place only).
    void lineOfSkipsDotNames()
    {
        // lineOf records a skipped name in this set, as the check for "._x" shows.
        GHashSet names;
        GNKit::DirEntry dot;
        dot.name = ".";
        QVERIFY(GNIPWorksMyFTP::lineOf(dot, names).skip);
        GNKit::DirEntry companion;
        companion.name = "._x";
        QVERIFY(GNIPWorksMyFTP::lineOf(companion, names).skip);
        QVERIFY(names.contains(GBuffer("._x")));
        const GNIPWorksMyFTP::Line kept = GNIPWorksMyFTP::lineOf(entryOf("-rw-r--r-- 1 o g 5 Mar 4 2019 09:05 report.pdf"), names);
        QCOMPARE(text(kept.name), QByteArray("report.pdf"));
        // A clock after the year is first read as part of the time, although the name might begin
        // with it; applyLineNames can give it back to the name later.
        QCOMPARE(text(kept.timeText), QByteArray("Mar 4 2019 09:05"));
        QVERIFY(!kept.skip);
        const GNIPWorksMyFTP::Line link = GNIPWorksMyFTP::lineOf(entryOf("lrwxrwxrwx 1 o g 4 Mar 4 2019 up -> .."), names);
        // ".." is the link's target and not its name, so the line is not skipped, and such a
        // target does not make the link a folder.
        QVERIFY(link.isLink && !link.isFolder && !link.skip);
    }

    // The names-only listing is asked for only when a line's name may differ from what the line
    // gives, once the name column has placed the names padded before: a link whose line holds " -> "
    // again, or a line that cannot tell where its name begins (a name after blanks, a clock that
    // cannot be or that a name may begin with, a date the reader does not know, a padded name where
    // no line tells the column).
    void needsNames_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<bool>("needed");
        QTest::newRow("empty folder") << QList<QByteArray>{} << false;
        QTest::newRow("totals only") << QList<QByteArray>{"total 0"} << false;
        // Names whose beginning is not in doubt: one blank before a word, and a date or size in
        // front that settles the rest. The last line has no date at all, yet "Pictures" cannot be
        // part of one; compare "2019 Reports" below.
        QTest::newRow("plain unix") << QList<QByteArray>{"-rw-r--r-- 1 o g 5 Jan 01 10:00 lead",
                                                         "lrwxrwxrwx 1 o g 11 Jun 5 12:00 latest -> releases/v2",
                                                         "-rw-r--r-- 1 o g 5 2021-03-14 09:26 iso",
                                                         "-rw-r--r-- 1 o g 5 Apr 21 24:30 month",
                                                         "-rw-r--r-- 1 o g 5 2018  4\xbf\xf9 21 report 2.pdf",
                                                         "drwxr-xr-x 3 o g 512 Pictures"}
                                    << false;
        // The second blank may be padding or the first byte of a name " lead".
        QTest::newRow("a name after blanks") << QList<QByteArray>{"-rw-r--r-- 1 o g 5 Jan 01 10:00  lead"} << true;
        QTest::newRow("padding after a date, alone")
            << QList<QByteArray>{"-rw-r--r--  1 ftp ftp 512 2018.04.21   minutes.txt"} << true;
        // 24:30 is no time of day, so the name may just as well be "24:30 x.txt".
        QTest::newRow("a clock that cannot be") << QList<QByteArray>{"-rw-r--r-- 1 o g 5 2018-04-21 24:30 x.txt"}
                                                << true;
        // Either the clock belongs to the date and the name is "x.txt", or the name is "09:05
        // x.txt"; the line looks the same for both.
        QTest::newRow("a clock after the year") << QList<QByteArray>{"-rw-r--r-- 1 o g 5 Mar 4 2019 09:05 x.txt"}
                                                << true;
        QTest::newRow("a date the reader does not know")
            << QList<QByteArray>{"-rw-r--r-- 1 o g 5 Mar 14 09:26:03 2021 x.txt"} << true;
        // "2019" may be a year or the beginning of the name "2019 Reports".
        QTest::newRow("no date, a name of digits") << QList<QByteArray>{"drwxr-xr-x 3 o g 512 2019 Reports"} << true;
        // A link "a" to "b -> c" and a link "a -> b" to "c" both give this line.
        QTest::newRow("link with two arrows") << QList<QByteArray>{"lrwxrwxrwx 1 o g 1 Mar 14 09:26 a -> b -> c"}
                                              << true;
        // "a ->" linked to "b": the second arrow begins inside the first.
        QTest::newRow("link with two arrows sharing a blank")
            << QList<QByteArray>{"lrwxrwxrwx 1 o g 1 Mar 14 09:26 a -> -> b"} << true;
        // Arrows matter for links alone; a plain file has no target, so the whole text is its
        // name.
        QTest::newRow("file with two arrows") << QList<QByteArray>{"-rw-r--r-- 1 o g 1 Mar 14 09:26 a -> b -> c"}
                                              << false;
        // The file's name has one blank before it and so shows the column. "Reports" begins in the
        // same one, which makes the blanks before it padding.
        QTest::newRow("padded in one column") << QList<QByteArray>{"12-13-25  10:30PM       <DIR>          Reports",
                                                                   "12-13-25  10:30PM                   12 a.txt"}
                                              << false;
        QTest::newRow("padded names only") << QList<QByteArray>{"12-13-25  10:30PM       <DIR>          Reports",
                                                                "12-13-25  10:30PM       <DIR>          Other"}
                                           << true;
        // "plain" shows a column one byte before the letters of "lead", but no padded name has its
        // letters in that column, so the names are still needed. In the next row "sub" does, and
        // the column settles all three lines.
        QTest::newRow("padded name after the column") << QList<QByteArray>{"01-02-25  11:59PM                 5  lead",
                                                                           "01-02-25  11:59PM                 6 plain"}
                                                      << true;
        QTest::newRow("padded names in the column") << QList<QByteArray>{"01-02-25  11:59PM                    5  lead",
                                                                         "01-02-25  11:59PM       <DIR>          sub",
                                                                         "01-02-25  11:59PM                    6 plain"}
                                                    << false;
        QTest::newRow("a name of a blank in the column of its neighbour")
            << QList<QByteArray>{"-rw-r--r--   1 owner    group         111 Mar 14  2021  x",
                                 "drwxr-xr-x   2 owner    group        4096 Jan  2  2020 x"}
            << false;
        // Three blanks come before "conf", and there is no other line to show whether they are
        // padding.
        QTest::newRow("a padded folder name") << QList<QByteArray>{"512     Jan-05-2020  17:00:01   conf        <DIR>"}
                                              << true;
        // A link with two arrows would need the names, but this one is called "." and is skipped,
        // so it does not count.
        QTest::newRow("dot names only") << QList<QByteArray>{"lrwxrwxrwx 1 o g 1 Mar 14 09:26 . -> a -> b"} << false;
    }
    void needsNames()
    {
        QFETCH(QList<QByteArray>, lines);
        std::vector<GNIPWorksMyFTP::Line> listed;
        GHashSet names;
        // A line that does not parse is left out, so the "total 0" row ends with an empty list.
        for (const QByteArray& line : lines) {
            GNKit::DirEntry entry;
            if (GNFtpListing::parseLongLine(bytes(line), entry))
                listed.push_back(GNIPWorksMyFTP::lineOf(entry, names));
        }
        // Without this step, padded rows would ask for names that their neighbours already settle.
        GNIPWorksMyFTP::applyNameColumn(listed);
        QTEST(GNIPWorksMyFTP::needsNames(listed), "needed");
    }

    // A link cut at its first " -> " takes the longest names-only name its line holds up to a later
    // " -> "; a line longer than any name, with arrows all along, is read in one pass.
    void linkNames()
    {
        // 21000 arrows of three bytes make a line of some 63000 bytes, with a possible end of the
        // name at each arrow. Building and looking up a name for every end would take time that
        // grows with the square of the length.
        const QByteArray manyArrows = "lrwxrwxrwx 1 u g 1 Mar 14 09:26 aN" + QByteArray(" ->").repeated(21000) + " target";
        const QList<QByteArray> raw = {"lrwxrwxrwx 1 o g 1 Mar 14 09:26 a -> b -> c -> d",
                                       "lrwxrwxrwx 1 o g 1 Mar 14 09:26 x -> y",
                                       "lrwxrwxrwx 1 o g 1 Mar 14 09:26 p -> q -> r",
                                       "-rw-r--r-- 1 o g 1 Mar 14 09:26 f -> g -> h", manyArrows};
        std::vector<GNIPWorksMyFTP::Line> lines;
        GHashSet names;
        for (const QByteArray& r : raw)
            lines.push_back(GNIPWorksMyFTP::lineOf(entryOf(r), names));
        // "a -> b" and "a -> b -> c" both fit the first line, and the longer wins. "p -> q -> r ->
        // s" is longer than what its line holds and must not match, so that link keeps "p". "aN ->
        // ->" ends in the middle of the long run of arrows.
        for (const char* name : {"a -> b", "a -> b -> c", "x", "p -> q -> r -> s", "f -> g -> h", "aN -> ->"})
            names.insert(GBuffer(name));
        GNIPWorksMyFTP::applyLineNames(lines, names);
        QCOMPARE(text(lines[0].name), QByteArray("a -> b -> c"));
        QCOMPARE(text(lines[1].name), QByteArray("x"));
        QCOMPARE(text(lines[2].name), QByteArray("p"));
        // This is no link, so its name was not cut at an arrow in the first place.
        QCOMPARE(text(lines[3].name), QByteArray("f -> g -> h"));
        QCOMPARE(text(lines[4].name), QByteArray("aN -> ->"));
    }

    // A line that cannot tell where its name begins keeps the reader's name when the names hold it,
    // else takes the longest name its line holds from where the name may begin, with the time its
    // line gives for that name; a line with no such name keeps the reader's. A line of 64 KB,
    // blanks all along, is read in one pass.
    void lineNames_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("time");
        // 32000 times two bytes and the "z" make 64001 bytes, with a possible beginning of the
        // name after each blank.
        const QByteArray longName = QByteArray("a ").repeated(32000) + "z";
        // The reader takes one blank as the separator and gives "  minutes.txt", which is not
        // listed. "minutes.txt" is then found further on; "txt" also ends the line but is shorter.
        QTest::newRow("padding") << QByteArray("-rw-r--r-- 1 o g 5 2018.04.21   minutes.txt")
                                 << QList<QByteArray>{"minutes.txt", "txt"} << QByteArray("minutes.txt")
                                 << QByteArray("Apr 21 2018");
        // The same line, but now the reader's version with its two blanks is listed, so it stays
        // although "minutes.txt" is listed too.
        QTest::newRow("the reader's name") << QByteArray("-rw-r--r-- 1 o g 5 2018.04.21   minutes.txt")
                                           << QList<QByteArray>{"  minutes.txt", "minutes.txt"}
                                           << QByteArray("  minutes.txt") << QByteArray("Apr 21 2018");
        // The reader gives "report.pdf" and puts the clock in the time. When the name takes the
        // clock back, the time must lose it, or the same bytes would count twice.
        QTest::newRow("a name beginning with the clock")
            << QByteArray("-rw-r--r-- 1 o g 5 Mar 4 2019 09:05 report.pdf") << QList<QByteArray>{"09:05 report.pdf"}
            << QByteArray("09:05 report.pdf") << QByteArray("Mar 4 2019");
        // "x" and "24:30 x" are both listed and both end the line, so the longer is taken.
        QTest::newRow("a clock that cannot be") << QByteArray("-rw-r--r-- 1 o g 5 2018-04-21 24:30 24:30 x")
                                                << QList<QByteArray>{"24:30 x", "x"} << QByteArray("24:30 x")
                                                << QByteArray();
        // The longest listed text begins at the "a" of "Mar", inside a field and before the place
        // where the name may begin. It is passed over, and "report 2.pdf" wins over the shorter
        // "2.pdf".
        QTest::newRow("a date no reader knows")
            << QByteArray("-rw-r--r-- 1 o g 5 Mar 14 09:26:03 2021 report 2.pdf")
            << QList<QByteArray>{"2.pdf", "report 2.pdf", "ar 14 09:26:03 2021 report 2.pdf"} << QByteArray("report 2.pdf")
            << QByteArray();
        // A link's name is sought up to an arrow and not up to the line's end, so the target stays
        // out of it.
        QTest::newRow("a link") << QByteArray("lrwxrwxrwx 1 o g 5 2018.04.21   up -> ..") << QList<QByteArray>{"up"}
                                << QByteArray("up") << QByteArray("Apr 21 2018");
        // The line does hold "inutes.txt", but a name does not begin in the middle of a word. With
        // no match the reader's name stays, blanks and all.
        QTest::newRow("no such name") << QByteArray("-rw-r--r-- 1 o g 5 2018.04.21   minutes.txt")
                                      << QList<QByteArray>{"other.txt", "inutes.txt"} << QByteArray("  minutes.txt")
                                      << QByteArray("Apr 21 2018");
        // Three listed names fit, of 64001, 301 and 1 bytes, and the longest must win. The
        // reader's own name has one more blank in front and is not listed.
        QTest::newRow("64 KB") << "-rw-r--r-- 1 o g 5 2018.04.21  " + longName
                               << QList<QByteArray>{longName, longName.right(301), "z"} << longName
                               << QByteArray("Apr 21 2018");
    }
    void lineNames()
    {
        QFETCH(QByteArray, line);
        QFETCH(QList<QByteArray>, names);
        GHashSet listed;
        std::vector<GNIPWorksMyFTP::Line> lines{GNIPWorksMyFTP::lineOf(entryOf(line), listed)};
        // Guards the rows: each must be a line that carries a place from which its name may begin,
        // or the mending would have nothing to choose.
        QVERIFY(lines[0].nameFrom > 0);
        for (const QByteArray& name : names)
            listed.insert(bytes(name));
        mendAsTheListing(lines, listed);
        QTEST(text(lines[0].name), "name");
        QTEST(text(lines[0].timeText), "time");
        // nameStart has to move together with the name: going from "  minutes.txt" to
        // "minutes.txt" moves it two bytes on.
        QCOMPARE(text(lines[0].rawLine).mid(lines[0].nameStart, lines[0].name.length()), text(lines[0].name));
    }

    // Each name of the names-only listing serves one line: a line that could be either of two names
    // takes the one no other line has, whatever the order of the lines, and its own reading when both
    // are free; a link that begins with a clock and holds " -> " in its name takes both mendings at
    // once. A line that tells its name keeps it whatever the names-only listing holds besides, and its
    // name is never another line's, also where the names-only listing lacks the line's own.
    void eachNameServesOneLine_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::addColumn<QList<QByteArray>>("expected");
        // This line tells its name for certain. The one below may be "report.pdf" or "09:05
        // report.pdf".
        const QByteArray plain = "-rw-r--r-- 1 o g 1 Mar  4  2019 report.pdf";
        const QByteArray clock = "-rw-r--r-- 1 o g 2 Mar  4  2019 09:05 report.pdf";
        const QList<QByteArray> both = {"report.pdf", "09:05 report.pdf"};
        // The plain line owns "report.pdf", which leaves the longer name for the other. The next
        // row turns the lines round, so the names of the certain lines must be known before a
        // doubtful one is mended.
        QTest::newRow("the neighbour first") << QList<QByteArray>{plain, clock} << both
                                             << QList<QByteArray>{"report.pdf", "09:05 report.pdf"};
        QTest::newRow("the neighbour after") << QList<QByteArray>{clock, plain} << both
                                             << QList<QByteArray>{"09:05 report.pdf", "report.pdf"};
        // No other line claims either name, so the reader's own "report.pdf" stays although the
        // longer one is listed.
        QTest::newRow("both free") << QList<QByteArray>{clock} << both << QList<QByteArray>{"report.pdf"};
        // Both lines read as "report.pdf", and one can have it. "10:00 report.pdf" is not listed,
        // so the second line has no other choice, and the first takes the name that it alone can
        // be.
        QTest::newRow("one name each")
            << QList<QByteArray>{clock, "-rw-r--r-- 1 o g 3 Mar  4  2019 10:00 report.pdf"} << both
            << QList<QByteArray>{"09:05 report.pdf", "report.pdf"};
        // The one listed name belongs to the plain line. The other becomes "09:05 report.pdf"
        // although that is not listed, since two entries of a folder cannot share a name.
        QTest::newRow("the listings disagree") << QList<QByteArray>{plain, clock} << QList<QByteArray>{"report.pdf"}
                                               << QList<QByteArray>{"report.pdf", "09:05 report.pdf"};
        // Both ends of the name move: the clock comes back to its front, and its end goes from the
        // first arrow to the second.
        QTest::newRow("a link beginning with a clock")
            << QList<QByteArray>{"lrwxrwxrwx 1 o g 7 Mar 14  2021 12:00 a -> b -> t"}
            << QList<QByteArray>{"12:00 a -> b"} << QList<QByteArray>{"12:00 a -> b"};
        // The second link has one arrow, so its name is "a" for certain; that leaves "a -> b" for
        // the first.
        QTest::newRow("a link and its neighbour")
            << QList<QByteArray>{"lrwxrwxrwx 1 o g 7 Mar 14 09:26 a -> b -> t", "lrwxrwxrwx 1 o g 7 Mar 14 09:26 a -> x"}
            << QList<QByteArray>{"a", "a -> b"} << QList<QByteArray>{"a -> b", "a"};
        // The name gives up the blanks in front and grows past the first arrow at the same time.
        QTest::newRow("a padded link") << QList<QByteArray>{"lrwxrwxrwx 1 o g 5 2018.04.21   up -> x -> .."}
                                       << QList<QByteArray>{"up -> x"} << QList<QByteArray>{"up -> x"};
        // "ls" writes its date columns at one width: the name after the year begins one blank after it.
        const QList<QByteArray> blankFirst = {"-rw-r--r--   1 owner    group         111 Mar 14  2021  x",
                                              "drwxr-xr-x   2 owner    group        4096 Jan  2  2020 x"};
        // Size and date end at the same byte in both lines, so the second line's "x" marks the
        // column and the first line's extra blank falls into it.
        QTest::newRow("a name of a blank and its neighbour") << blankFirst << QList<QByteArray>{" x", "x"}
                                                             << QList<QByteArray>{" x", "x"};
        QTest::newRow("a name of a blank and its neighbour, the other way")
            << QList<QByteArray>{blankFirst[1], blankFirst[0]} << QList<QByteArray>{"x", " x"}
            << QList<QByteArray>{"x", " x"};
        // The longer size moves the second line on by one, so "report.pdf" begins at byte 35 in
        // both and the column cannot show the blank. The names settle it: the second line is
        // "report.pdf" for certain, which leaves " report.pdf" for the first.
        QTest::newRow("a name of a blank and its neighbour, columns unaligned")
            << QList<QByteArray>{"-rw-r--r-- 1 o g 111 Mar 14  2021  report.pdf",
                                 "drwxr-xr-x 2 o g 4096 Jan  2  2020 report.pdf"}
            << QList<QByteArray>{" report.pdf", "report.pdf"} << QList<QByteArray>{" report.pdf", "report.pdf"};
        // The names with a single blank before them begin at bytes 33 and 35, so the lines share
        // no column. Each pair is settled through the names, without mixing the two.
        QTest::newRow("two such pairs")
            << QList<QByteArray>{"-rw-r--r-- 1 o g 1 Mar 14  2021  x", "drwxr-xr-x 2 o g 22 Jan  2  2020 x",
                                 "-rw-r--r-- 1 o g 333 Mar 14  2021  report.pdf",
                                 "-rw-r--r-- 1 o g 4444 Jan  2  2020 report.pdf"}
            << QList<QByteArray>{" x", "x", " report.pdf", "report.pdf"}
            << QList<QByteArray>{" x", "x", " report.pdf", "report.pdf"};
        // "x" has one blank before it and keeps its name even though " x" is listed and no line
        // claims it. The second line takes " y", the one listed name that it can be.
        QTest::newRow("a name made between the listings")
            << QList<QByteArray>{"-rw-r--r-- 1 o g 1 Mar  4  2019 x", "-rw-r--r-- 1 o g 22 Mar  4  2019  y"}
            << QList<QByteArray>{"x", " x", " y"} << QList<QByteArray>{"x", " y"};
    }
    void eachNameServesOneLine()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QList<QByteArray>, names);
        GHashSet listed;
        std::vector<GNIPWorksMyFTP::Line> read;
        for (const QByteArray& line : lines)
            read.push_back(GNIPWorksMyFTP::lineOf(entryOf(line), listed));
        // The names-only listing joins whatever dot names lineOf has already put into the set.
        for (const QByteArray& name : names)
            listed.insert(bytes(name));
        mendAsTheListing(read, listed);
        QList<QByteArray> found;
        // Results are compared in the order the lines came, so the mending must leave that order
        // alone.
        for (const GNIPWorksMyFTP::Line& line : read) {
            found << text(line.name);
            QCOMPARE(text(line.rawLine).mid(line.nameStart, line.name.length()), text(line.name));
        }
        QTEST(found, "expected");
    }

    // The lines that tell their names show the column where names begin; a name padded before it
    // begins in that column, its blanks its own, and the names-only listing is not asked. Lines that
    // disagree show no column; nor does a listing whose every name is padded.
    void nameColumn_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QList<QByteArray>>("expected");
        // Tells whether the names are still needed after the column step. One open line is enough
        // for that, even where the other names are right.
        QTest::addColumn<bool>("asks");
        // As IIS writes them: sizes end one blank before the names, "<DIR>" is padded to them.
        QTest::newRow("dos") << QList<QByteArray>{"01-02-25  11:59PM                    5  lead",
                                                  "01-02-25  11:59PM       <DIR>          sub",
                                                  "01-02-25  11:59PM       <DIR>           lead dir",
                                                  "01-02-25  11:59PM                    6 plain"}
                             << QList<QByteArray>{" lead", "sub", " lead dir", "plain"} << false;
        // "<DIR>" padded to another column than the sizes': the names-only listing tells.
        QTest::newRow("dos, folders in another column")
            << QList<QByteArray>{"01-02-25  11:59PM                 5  lead", "01-02-25  11:59PM       <DIR>          sub",
                                 "01-02-25  11:59PM                 6 plain"}
            << QList<QByteArray>{"lead", "sub", "plain"} << true;
        // No padded name has its letters in the column of "plain", so "lead" stays as the reader
        // gave it.
        QTest::newRow("no padded name in the column") << QList<QByteArray>{"01-02-25  11:59PM                 5  lead",
                                                                           "01-02-25  11:59PM                 6 plain"}
                                                      << QList<QByteArray>{"lead", "plain"} << true;
        // "a" shows the column, and " lead" begins there with its blank. The two blanks inside "a
        // b" come after the name's beginning and are not padding.
        QTest::newRow("unix") << QList<QByteArray>{"-rw-r--r-- 1 o g 5 Jan 01 10:00  lead",
                                                   "-rw-r--r-- 1 o g 5 Jan 01 10:00 a  b"}
                              << QList<QByteArray>{" lead", "a  b"} << false;
        // "plain" begins at byte 36 and "other", after a size one digit longer, at 37. With two
        // answers neither is used.
        QTest::newRow("columns that disagree") << QList<QByteArray>{"01-02-25  11:59PM                 5  lead",
                                                                    "01-02-25  11:59PM                 6 plain",
                                                                    "01-02-25  11:59PM                 66 other"}
                                               << QList<QByteArray>{"lead", "plain", "other"} << true;
        // The letters of the two names begin at bytes 39 and 40, and no line with a single blank
        // tells which of them is the column.
        QTest::newRow("every name padded") << QList<QByteArray>{"01-02-25  11:59PM       <DIR>          sub",
                                                                "01-02-25  11:59PM       <DIR>           lead"}
                                           << QList<QByteArray>{"sub", "lead"} << true;
    }
    void nameColumn()
    {
        QFETCH(QList<QByteArray>, lines);
        std::vector<GNIPWorksMyFTP::Line> read;
        GHashSet names;
        for (const QByteArray& line : lines)
            read.push_back(GNIPWorksMyFTP::lineOf(entryOf(line), names));
        // Works from the lines alone: the set filled above is not handed to it, so a changed name
        // can come from nothing but the column.
        GNIPWorksMyFTP::applyNameColumn(read);
        QList<QByteArray> found;
        for (const GNIPWorksMyFTP::Line& line : read)
            found << text(line.name);
        QTEST(found, "expected");
        QTEST(GNIPWorksMyFTP::needsNames(read), "asks");
    }
};

// The main it supplies creates a QCoreApplication and no GUI. The moc output has to be included
// after the class, which is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(tst_FtpListing)
#include "tst_FtpListing.moc"
