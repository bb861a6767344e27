#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>

// The long-listing families written rather than read: for each family the reader knows, a writer of
// a folder's entries as that family's servers write its lines (with the minimum widths of their
// columns, so that a size, an owner or a year wider than its column pushes the rest of its line to
// the right), and what of an entry those lines carry. With the folders of names of every shape drawn
// here, the tests and the fuzz target read the lines back (readBack) and compare: same names, sizes,
// times and kinds, each entry once, whatever the order and whatever the names-only listing adds or
// lacks.
namespace NetworkTest::FtpListingWriter {

enum class Kind { File, Folder, Link };

struct Entry
{
    QByteArray name;
    Kind kind = Kind::File;
    qint64 size = 0;
    // Local time, whole seconds; after carry(), the time a reader gives back (invalid: none).
    QDateTime modified;
    // Written with a year past 9999 (and, where the family writes seconds since 1970, with seconds
    // no date has): a date the reader cannot place, so that it lists the entry without a time.
    bool pastLastYear = false;
    // Its owner where the family's lines show one and it is not the family's usual: a name wider than
    // the owner's column. Not read back.
    QByteArray owner;

    bool operator==(const Entry& other) const
    {
        return name == other.name && kind == other.kind && size == other.size && modified == other.modified;
    }
};

struct Family
{
    const char* name;
    // The entry as the family's lines carry it: the size in the family's units (blocks, none), the
    // time to its precision (none for a date past 9999); empty, with the reason, where its lines
    // cannot carry the entry's kind, name or date at all.
    std::function<std::optional<Entry>(const Entry& entry, const QDate& today, QByteArray& why)> carry;
    // The listing of entries that the family carries, one line each, in their order.
    std::function<QList<QByteArray>(const QList<Entry>& entries, const QDate& today)> write;
};

// Every family the listing reader knows, each with its writer.
const QList<Family>& families();

// The source of a drawn folder's choices: a number below the bound (0 when the source has run out).
using Draw = std::function<quint32(quint32 bound)>;

// A folder of names of every shape, in a drawn order: blanks alone, blanks before, after or both, a
// clock, a date, a number, " -> ", tabs, twins that differ only in their blanks, names of the host
// systems; files, folders and links with drawn sizes and times (some within the last half year,
// some past the year 9999). Most hold a file and a folder with a plain name, and some sizes of up to
// fifteen digits or owners wider than the families' columns. One in four holds no plain name: every
// name begins with a blank, so that no line shows where names begin, which only the names-only
// listing tells (and no field is wider than its column, which no name would show either).
QList<Entry> drawFolder(const Draw& draw, const QDate& today);
// A name no entry of the folder has, of any of those shapes: a file made between the two listings.
// Where every name of the folder begins with a blank, one whose text no line of it could hold.
QByteArray drawOtherName(const Draw& draw, const QList<Entry>& folder);

// A drawn folder as one family lists it: the lines of the entries it carries, what they carry, and
// the names-only listings it may come with, each with what it is: exact, holding a name more (made
// between the two listings), lacking one (removed between them; where there is one), and lacking one
// while holding its twin, the same name with other blanks (removed and its twin made between them,
// where the other lines show where names begin or end). Where every name begins with a blank, only
// the first two: the names-only listing alone shows where each line's name begins.
struct WrittenFolder
{
    QList<QByteArray> lines;
    QList<Entry> expected;
    QList<std::pair<QByteArray, QList<QByteArray>>> namesOnly;
};
WrittenFolder writtenFolder(const Family& family, const Draw& draw, const QDate& today);

// The entries of a listing's lines as the folder reader gives them: the lines through one reader,
// then the name column and, where a line still cannot tell its name, the names-only listing; the
// times read as of today.
QList<Entry> readBack(const QList<QByteArray>& lines, const QList<QByteArray>& names, const QDate& today);
// What differs between the entries expected and those read, one line each; empty when none does.
QByteArray differences(const QList<Entry>& expected, const QList<Entry>& read);
// An entry for a message: its name quoted with its control bytes escaped, kind, size and time.
QByteArray describe(const Entry& entry);

} // namespace NetworkTest::FtpListingWriter
