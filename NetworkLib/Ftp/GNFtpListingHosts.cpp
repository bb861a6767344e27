// The long-listing families of host systems: OpenVMS, IBM i (AS/400), HP NonStop, z/VM and z/OS
// (MVS data sets and PDS members).
#include "NetworkLib/Ftp/GNFtpListingFamilies.h"

#include <algorithm>

using GNFtpLine::Field;
using GNFtpLine::Line;
using GNFtpLine::Precision;

namespace {

bool endsWithNoCase(std::string_view text, const char* suffix)
{
    const std::string_view s(suffix);
    return text.size() >= s.size() && GNFtpLine::equalsNoCase(text.substr(text.size() - s.size()), suffix);
}

// "NAME.EXT;12": the name before the version.
bool vmsName(std::string_view text, std::string_view& name)
{
    const std::size_t semicolon = text.rfind(';');
    if (semicolon == std::string_view::npos || semicolon == 0 || !GNFtpLine::isDigits(text.substr(semicolon + 1)))
        return false;
    name = text.substr(0, semicolon);
    return true;
}

bool timeAt(const Line& line, std::size_t at, int& hour, int& minute, int& second, bool& seconds)
{
    return at < line.count() && GNFtpLine::clock(line.field(at), hour, minute, second, seconds);
}

// z/OS member names and data-set qualifiers: letters, digits and the national characters.
bool isHostName(std::string_view text, std::size_t most)
{
    if (text.empty() || text.size() > most || (text[0] >= '0' && text[0] <= '9'))
        return false;
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@' || c == '#' || c == '$'))
            return false;
    return true;
}

// "2021/03/14" (z/OS) or "2021-03-14", a year past 9999 with its five digits or more.
bool yearFirstDate(std::string_view text, char separator, int& year, int& month, int& day)
{
    int yearDigits = 0, dayDigits = 0;
    return text.size() >= 10 && GNFtpLine::threeNumbers(text, separator, year, month, day, yearDigits, dayDigits) &&
           yearDigits >= 4 && dayDigits == 2 && text.size() == std::size_t(yearDigits) + 6;
}

// A member's dates: "2021/03/14" or "21/03/14".
bool memberDate(std::string_view text, int& year, int& month, int& day)
{
    int yearDigits = 0, dayDigits = 0;
    if (yearFirstDate(text, '/', year, month, day))
        return true;
    if (text.size() != 8 || !GNFtpLine::threeNumbers(text, '/', year, month, day, yearDigits, dayDigits) ||
        yearDigits != 2)
        return false;
    year = GNFtpLine::fullYear(year, 2);
    return true;
}

} // namespace

namespace GNFtpFamilies {

bool vmsNamed(const Line& line)
{
    std::string_view name;
    return line.count() > 0 && vmsName(line.field(0), name);
}

bool vmsNameAlone(const Line& line)
{
    return line.count() == 1 && vmsNamed(line);
}

bool vms(const Line& line, GNKit::DirEntry& entry)
{
    // "DATA.DIR;1   1/3   15-MAR-2021 09:26:00.12  [GROUP,OWNER]  (RWE,RWE,RE,E)". Servers put the
    // columns after the name in other orders and leave some out: the size in blocks of 512 bytes
    // (used, and allocated after a '/') or with a unit ("2KB"), the date with its time or without,
    // the owner in brackets or not, the protection.
    std::string_view name;
    const std::size_t n = line.count();
    if (n < 3 || !vmsName(line.field(0), name))
        return false;
    bool dated = false;
    bool sized = false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool seconds = false;
    Precision precision = Precision::Day;
    for (std::size_t i = 1; i < n; ++i) {
        const std::string_view field = line.field(i);
        if (!dated && GNFtpLine::dayMonthNameYear(field, year, month, day)) {
            dated = true;
            if (timeAt(line, i + 1, hour, minute, second, seconds)) {
                precision = seconds ? Precision::Second : Precision::Minute;
                ++i;
            }
            continue;
        }
        if (sized)
            continue;
        std::int64_t used = 0;
        if (GNFtpLine::byteSize(field.substr(0, field.find('/')), used) &&
            (field.find('/') == std::string_view::npos || GNFtpLine::isDigits(field.substr(field.find('/') + 1)))) {
            entry.size = GNFtpLine::byteCount(used, 512);
            sized = true;
        } else if (GNFtpLine::sizeWithUnit(field, entry.size)) {
            sized = true;
        }
    }
    if (!dated || !sized)
        return false;
    GNFtpLine::dateText(entry.timeText, year, month, day, hour, minute, second, precision);
    // A folder is a file of the type DIR; its name is what a change of folder takes.
    if (endsWithNoCase(name, ".DIR")) {
        entry.isFolder = true;
        name.remove_suffix(4);
        entry.size = 0;
    }
    entry.name.assign(name.data(), int(name.size()));
    return !entry.name.isEmpty();
}

void vmsVersionedName(const Line& line, GNKit::DirEntry& entry)
{
    entry.name.assign(line.bytes + line.fields[0].start, line.fields[0].end - line.fields[0].start);
}

bool ibmI(const Line& line, GNKit::DirEntry& entry)
{
    // "OWNER  4096 03/14/21 09:26:00 *FILE  MYLIB/MYFILE.FILE", "OWNER  *MEM  MYLIB/MYFILE.FILE/MBR1.MBR"
    const std::size_t n = line.count();
    if (n < 2)
        return false;
    std::size_t typeAt = 1;
    if (line.field(1)[0] != '*') {
        if (n < 5)
            return false;
        int a = 0, b = 0, c = 0, aDigits = 0, cDigits = 0;
        int hour = 0, minute = 0, second = 0;
        bool seconds = false;
        const std::string_view date = line.field(2);
        const char separator = date.find('.') != std::string_view::npos ? '.' : '/';
        if (!GNFtpLine::groupedSize(line.field(1), entry.size) ||
            !GNFtpLine::threeNumbers(date, separator, a, b, c, aDigits, cDigits) || aDigits > 2 ||
            !timeAt(line, 3, hour, minute, second, seconds))
            return false;
        // The system's date format: "MM/dd/yy", "dd/MM/yy" (a first number over 12 is a day) or
        // "dd.MM.yy".
        const bool monthFirst = separator == '/' && a <= 12;
        const int month = monthFirst ? a : b;
        const int day = monthFirst ? b : a;
        GNFtpLine::dateText(entry.timeText, GNFtpLine::fullYear(c, cDigits), month, day, hour, minute, second,
                            seconds ? Precision::Second : Precision::Minute);
        typeAt = 4;
    }
    const std::string_view type = line.field(typeAt);
    if (type.size() < 2 || type[0] != '*')
        return false;
    // The path after the type's padded column: its last part, which blanks may begin where no '/'
    // is before it.
    const int from = GNFtpLine::afterOneBlank(line, line.fields[typeAt]);
    int to = line.length;
    bool folder = false;
    if (to - from > 1 && line.bytes[to - 1] == '/') {
        folder = true;
        --to;
    }
    const std::size_t slash = std::string_view(line.bytes + from, std::size_t(std::max(to - from, 0))).rfind('/');
    if (slash != std::string_view::npos)
        GNFtpFamilies::lineName(line, from + int(slash) + 1, to, entry);
    else if (!GNFtpFamilies::paddedName(line, from, to, false, entry))
        return false;
    const std::string_view name(entry.name.constData(), std::size_t(entry.name.length()));
    // Libraries, folders and (but for save files) physical files hold what can be listed.
    folder = folder || type == "*DIR" || type == "*LIB" || type == "*FLR" || type == "*DDIR" ||
             (type == "*FILE" && !endsWithNoCase(name, ".SAVF"));
    entry.isFolder = folder;
    return !entry.name.isEmpty();
}

bool nonStop(const Line& line, GNKit::DirEntry& entry)
{
    // "ALTERPAR   101   1468  14-Mar-21 09:26:00 255, 0 \"oooo\""
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool seconds = false;
    if (line.count() < 5 || !GNFtpLine::isDigits(line.field(1)) || !GNFtpLine::byteSize(line.field(2), entry.size) ||
        !GNFtpLine::dayMonthNameYear(line.field(3), year, month, day) ||
        !timeAt(line, 4, hour, minute, second, seconds))
        return false;
    GNFtpLine::dateText(entry.timeText, year, month, day, hour, minute, second,
                        seconds ? Precision::Second : Precision::Minute);
    entry.name.assign(line.bytes + line.fields[0].start, int(line.field(0).size()));
    return true;
}

bool zvm(const Line& line, GNKit::DirEntry& entry)
{
    // "README   TXT   F   80   100   2 2021-03-14 09:26:00 USER01"; folders of the shared file
    // system have the type DIR and '-' for the record columns.
    if (line.count() < 8)
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool seconds = false;
    const std::string_view date = line.field(6);
    if (!yearFirstDate(date, '-', year, month, day)) {
        int aDigits = 0, cDigits = 0;
        int yy = 0;
        if (!GNFtpLine::threeNumbers(date, '/', month, day, yy, aDigits, cDigits) || cDigits != 2)
            return false;
        year = GNFtpLine::fullYear(yy, 2);
    }
    if (!timeAt(line, 7, hour, minute, second, seconds))
        return false;
    GNFtpLine::dateText(entry.timeText, year, month, day, hour, minute, second,
                        seconds ? Precision::Second : Precision::Minute);
    const std::string_view type = line.field(1);
    const std::string_view format = line.field(2);
    std::int64_t length = 0, records = 0;
    const bool numbers = GNFtpLine::byteSize(line.field(3), length) && GNFtpLine::byteSize(line.field(4), records);
    entry.isFolder = type == "DIR" || format == "DIR";
    if (!entry.isFolder && (!numbers || (format != "F" && format != "V")))
        return false;
    // Fixed records give the exact size; variable ones have no byte count in the line.
    entry.size = format == "F" ? GNFtpLine::byteCount(length, records) : 0;
    const Field& nameField = line.fields[0];
    entry.name.assign(line.bytes + nameField.start, nameField.end - nameField.start);
    if (!entry.isFolder) {
        entry.name.appendByte('.');
        entry.name.append(type.data(), int(type.size()));
    }
    return true;
}

bool mvs(const Line& line, GNKit::DirEntry& entry)
{
    const std::size_t n = line.count();
    if (n == 1) {
        // A member with no statistics.
        if (!isHostName(line.field(0), 8))
            return false;
        entry.name.assign(line.bytes + line.fields[0].start, int(line.field(0).size()));
        return true;
    }
    // Data sets with no columns but their kind: migrated, VSAM clusters ("VSAM  USER.KSDS", or with
    // their volume and unit, "SYS201 3390  VSAM  USER.KSDS"), and data sets on tape ("T00042 Tape
    // USER.TAPE.DS"); no date, no byte size.
    if ((n == 2 && (line.field(0) == "Migrated" || line.field(0) == "VSAM" || line.field(0) == "Tape")) ||
        (n == 3 && line.field(1) == "Tape") || (n == 4 && line.field(2) == "VSAM")) {
        entry.name.assign(line.bytes + line.fields[n - 1].start, int(line.field(n - 1).size()));
        return true;
    }
    if (n == 3 && line.field(0) == "Pseudo" && line.field(1) == "Directory") {
        entry.isFolder = true;
        entry.name.assign(line.bytes + line.fields[2].start, int(line.field(2).size()));
        return true;
    }
    int year = 0, month = 0, day = 0;
    // A member: "MEMBER1  01.03 2021/03/10 2021/03/14 09:26   10   10    0 USER" (or "21/03/14").
    if (n >= 5 && isHostName(line.field(0), 8) && line.field(1).size() == 5 && line.field(1)[2] == '.' &&
        memberDate(line.field(2), year, month, day) && memberDate(line.field(3), year, month, day)) {
        int hour = 0, minute = 0, second = 0;
        bool seconds = false;
        if (!timeAt(line, 4, hour, minute, second, seconds))
            return false;
        GNFtpLine::dateText(entry.timeText, year, month, day, hour, minute, second,
                            seconds ? Precision::Second : Precision::Minute);
        entry.name.assign(line.bytes + line.fields[0].start, int(line.field(0).size()));
        return true;
    }
    // A data set: "... Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname", the date third.
    if (n < 6)
        return false;
    const std::string_view organisation = line.field(n - 2);
    static const char* const organisations[] = {"PS", "PO", "PO-E", "DA", "IS", "VS", "VSAM"};
    bool known = false;
    for (const char* o : organisations)
        known = known || organisation == o;
    if (!known)
        return false;
    if (yearFirstDate(line.field(2), '/', year, month, day)) {
        GNFtpLine::dateText(entry.timeText, year, month, day, 0, 0, 0, Precision::Day);
    } else if (line.field(2) != "**NONE**") {
        return false;
    }
    // Partitioned data sets hold members: they are entered as folders.
    entry.isFolder = organisation.substr(0, 2) == "PO";
    const Field& name = line.fields[n - 1];
    entry.name.assign(line.bytes + name.start, name.end - name.start);
    return true;
}

} // namespace GNFtpFamilies
