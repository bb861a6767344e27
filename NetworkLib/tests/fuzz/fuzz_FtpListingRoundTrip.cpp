// libFuzzer entry point: a folder drawn from the input, written by the listing writer as the lines of
// one family (the first byte chooses it; the rest draw the folder: whether it holds a plain name or
// every name begins with a blank, names of every shape, kinds, sizes, times, their order, the name the
// names-only listing adds and the one it lacks). Its lines read back through one reader and the folder
// reader's mending give every entry the family's lines carry once, in order, with its name, kind, size
// and time (none for a date past 9999), whether the names-only listing is exact, holds a name more or
// lacks one.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "NetworkLib/TestSupport/FtpListingWriter.h"

#include <QLoggingCategory>

#include <cstdio>

using namespace NetworkTest::FtpListingWriter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The lines no family reads, which no written listing holds, would be logged.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("torvex.network.ftp.warning=false"));
        return true;
    }();
    (void)quiet;
    if (size == 0)
        return 0;
    const Family& family = families()[int(data[0] % std::uint8_t(families().size()))];
    std::size_t at = 1;
    // A number below the bound from the next bytes (as many as the bound needs); 0 once they are used.
    const Draw draw = [&](quint32 bound) -> quint32 {
        if (bound <= 1)
            return 0;
        quint64 value = 0;
        for (quint64 reach = 1; reach < bound && at < size; reach <<= 8)
            value = value << 8 | data[at++];
        return quint32(value % bound);
    };
    const QDate today(2026, 12, 14);
    const WrittenFolder written = writtenFolder(family, draw, today);
    for (const auto& [what, names] : written.namesOnly) {
        const QByteArray wrong = differences(written.expected, readBack(written.lines, names, today));
        if (!wrong.isEmpty())
            std::fprintf(stderr, "%s, names-only listing %s:\n%s", family.name, what.constData(), wrong.constData());
        FUZZ_CHECK(wrong.isEmpty());
    }
    return 0;
}
