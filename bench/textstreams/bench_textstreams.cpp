// Line reading and compression, each against its peers in the same run:
// - a 100 MB text file read line by line with GBin2TextStream::readLine (over a file stream and the
//   524,288-byte decorator the string files use), QTextStream::readLine and std::getline; goal:
//   readLine within 1.3 times std::getline;
// - 10 MB compressed by GFlateEncode and by zlib's compress2 at the same level; goal: within 1.5.
// Usage: bench_textstreams [megabytes of text, default 100]
#include "BenchReport.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Encodings/GSharedEncodings.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/PWinPlatformEncodingFactory.h"
#include "Foundation/Files/GPathName.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/QtBridge/GflConversions.h"
#include "Foundation/Streams/GBin2TextStream.h"
#include "Foundation/Streams/GBufferedInStreamDecorator.h"
#include "Foundation/Streams/GFileInStream.h"
#include "Foundation/Streams/GFlateEncode.h"
#include "Foundation/Streams/GMemoryInStream.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>
#include <string>

namespace {

constexpr int kRounds = 5;
// Goes to GFlateEncode and compress2 alike, so their ratio compares the two at equal effort.
constexpr int kLevel = 6;

// The seed is fixed, so equal sizes give equal bytes in every run.
QByteArray sampleText(qint64 bytes)
{
    QByteArray text;
    text.reserve(bytes);
    quint32 seed = 42;
    while (text.size() < bytes) {
        // Unsigned arithmetic wraps at 32 bits. The first step takes 42 to 3397979675, so the
        // first line names job 79675 and submit point 29 and ends in 35 times 'x'.
        seed = seed * 1103515245u + 12345u;
        text += "Job " + QByteArray::number(seed % 100000) + " entered flow \"Proofing\" at submit point " +
                QByteArray::number(seed % 97) + QByteArray(static_cast<int>(seed % 40), 'x') + "\r\n";
    }
    // The loop runs past the size by part of a line. The cut makes it exact, which the size check
    // in main relies on, and can leave the last line without its line end.
    text.truncate(bytes);
    return text;
}

void report(const char* name, double millis, double baseline)
{
    std::printf("  %-34s %9.1f ms  ratio %.2f\n", name, millis, millis / baseline);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The end of main undoes this set-up in reverse order, clearing the factory last.
    GPlatformEncodingFactory::setInstance(new PWinPlatformEncodingFactory);
    GUnicodeEncoding::buildTables();
    GSharedEncodings::create();
    GStringTableRegistry::initialize();

    // atoi gives 0 for text that is no number, so "abc", "0" and "-5" all end up as 1 MB.
    const qint64 megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    QTemporaryDir folder;
    const QString path = folder.filePath("lines.txt");
    {
        // The block closes the file, and so flushes it, before the readers open it by its path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(sampleText(megabytes << 20)) != (megabytes << 20))
            return 1;
    }

    // Each reader zeroes its own count at the start of a round, so the printed counts are those of
    // one pass and show whether the three split the text alike.
    long long lines[3] = {0, 0, 0};
    const std::vector<double> reading = BenchReport::bestMilliseconds({{[&] {
        GPathName name;
        name.setPlatformPath(gflToGString(path));
        GFileInStream file(name);
        // Each stream holds a pointer to the one declared before it; destruction in reverse order
        // keeps those pointers valid to the end.
        GBufferedInStreamDecorator buffered(&file, 0x80000);
        GBin2TextStream text(&buffered, nullptr);
        GString line;
        lines[0] = 0;
        while (text.readLine(line))
            ++lines[0];
    }}, {[&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QTextStream text(&file);
        // The sample text is plain ASCII, so Latin-1 gives the same characters as UTF-8 would.
        text.setEncoding(QStringConverter::Latin1);
        QString line;
        lines[1] = 0;
        while (text.readLineInto(&line))
            ++lines[1];
    }}, {[&] {
        // In binary mode the '\r' stays at the end of each line; only the count is used, so that
        // does not matter here.
        std::ifstream file(path.toStdString(), std::ios::binary);
        std::string line;
        lines[2] = 0;
        while (std::getline(file, line))
            ++lines[2];
    }}}, kRounds);
    // From here std is also a double. std::printf and std::vector still name the library, because
    // the lookup of a name before :: passes over variables.
    const double gfl = reading[0], qt = reading[1], std = reading[2];
    std::printf("Reading %lld MB line by line (%lld, %lld, %lld lines):\n", megabytes, lines[0], lines[1], lines[2]);
    report("GBin2TextStream::readLine", gfl, std);
    report("QTextStream::readLine", qt, std);
    report("std::getline", std, std);
    BenchReport::row("textstreams", "readline_vs_getline", gfl / std, 1.3);

    const QByteArray input = sampleText(10 << 20);
    const GBuffer source(input.constData(), static_cast<int>(input.size()));
    qint64 sizes[2] = {0, 0};
    const std::vector<double> compressing = BenchReport::bestMilliseconds({{[&] {
        GMemoryInStream memory(source);
        GFlateEncode encoder(&memory, kLevel);
        GBuffer out;
        sizes[0] = 0;
        int got;
        // Each call asks for at most 1 MiB of compressed data; zero or a negative result ends the
        // loop.
        while ((got = encoder.read(out, 1 << 20)) > 0)
            sizes[0] += got;
    }}, {[&] {
        // compressBound is the largest size the output can take. compress2 reads room as the space
        // available and overwrites it with the bytes written.
        uLongf room = compressBound(static_cast<uLong>(input.size()));
        std::string out(room, '\0');
        compress2(reinterpret_cast<Bytef*>(&out[0]), &room, reinterpret_cast<const Bytef*>(input.constData()),
                  static_cast<uLong>(input.size()), kLevel);
        sizes[1] = static_cast<qint64>(room);
    }}}, kRounds);
    const double flate = compressing[0], zlib = compressing[1];
    std::printf("Compressing 10 MB at level %d (%lld and %lld bytes):\n", kLevel, sizes[0], sizes[1]);
    report("GFlateEncode", flate, zlib);
    report("compress2", zlib, zlib);
    BenchReport::row("textstreams", "deflate_vs_compress2", flate / zlib, 1.5);

    GStringTableRegistry::terminate();
    GSharedEncodings::release();
    GPlatformEncodingFactory::setInstance(nullptr);
    return 0;
}
