// UTF-8 to UTF-16 and back on 1 MB of ASCII, Latin and CJK text: GString against Qt's converter
// (QString::fromUtf8 / toUtf8) and iconv, measured in the same run with the process's default malloc
// settings, as users run the client. Prints each time as a ratio to Qt's; the goal for GString is
// 1.0 or less in both directions for ASCII (runs of it go in the widest steps the processor has) and
// 1.2 or less for Latin and CJK text.
#include "BenchReport.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Encodings/GSharedEncodings.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/PWinPlatformEncodingFactory.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

constexpr int kTextBytes = 1 << 20;
constexpr int kRounds = 25;

QByteArray sample(const QString& phrase)
{
    const QByteArray unit = phrase.toUtf8();
    QByteArray text;
    while (text.size() < kTextBytes)
        text += unit;
    return text;
}

// Best of several rounds of each contender, in microseconds. Each contender runs its rounds on its
// own: a result of megabytes is allocated and freed every round, and glibc hands such memory back
// to the system or not depending on what else was freed meanwhile, which would weigh on whichever
// contender comes after another.
std::vector<double> bestMicros(const std::vector<BenchReport::Contender>& contenders)
{
    std::vector<double> best;
    for (const BenchReport::Contender& contender : contenders)
        best.push_back(BenchReport::bestMilliseconds({contender}, kRounds).front() * 1000);
    return best;
}

std::string iconvConvert(iconv_t cd, const char* data, size_t size, size_t room)
{
    std::string out(room, '\0');
    char* in = const_cast<char*>(data);
    char* o = out.data();
    size_t inLeft = size;
    size_t outLeft = room;
    iconv(cd, &in, &inLeft, &o, &outLeft);
    out.resize(room - outLeft);
    return out;
}

volatile size_t g_sink = 0;

void measure(const char* label, const char* name, const QByteArray& utf8, double goal)
{
    const QString qtText = QString::fromUtf8(utf8);
    const GString unicodeText(reinterpret_cast<const char*>(qtText.utf16()), int(qtText.size() * 2),
                              GUnicodeEncoding::instance());
    iconv_t toUtf16 = iconv_open("UTF-16LE", "UTF-8");
    iconv_t toUtf8 = iconv_open("UTF-8", "UTF-16LE");

    // The string in UTF-8 is built before the clock starts: what is timed is its decoding, as Qt's
    // converter is timed on bytes that exist already.
    GString text;
    const std::vector<double> decode = bestMicros({
        {[&] { g_sink += QString::fromUtf8(utf8).size(); }},
        {[&] {
             text.makeUnicode();
             g_sink += text.bytes().length();
         },
         [&] { text = GString(utf8.constData(), int(utf8.size()), GUTF8Encoding::instance()); }},
        {[&] {
            g_sink += iconvConvert(toUtf16, utf8.constData(), size_t(utf8.size()), size_t(utf8.size()) * 2 + 16).size();
        }},
    });
    const std::vector<double> encode = bestMicros({
        {[&] { g_sink += qtText.toUtf8().size(); }},
        {[&] {
            GBuffer bytes;
            unicodeText.convertTo(bytes, GUTF8Encoding::instance());
            g_sink += bytes.length();
        }},
        {[&] {
            g_sink += iconvConvert(toUtf8, reinterpret_cast<const char*>(qtText.utf16()), size_t(qtText.size()) * 2,
                                   size_t(qtText.size()) * 3 + 16)
                          .size();
        }},
    });
    const double qtDecode = decode[0], gDecode = decode[1], iconvDecode = decode[2];
    const double qtEncode = encode[0], gEncode = encode[1], iconvEncode = encode[2];
    iconv_close(toUtf16);
    iconv_close(toUtf8);

    std::printf("%-6s UTF-8 -> UTF-16: Qt %8.0f us  GString %8.0f us (ratio %.2f)  iconv %8.0f us (ratio %.2f)\n",
                label, qtDecode, gDecode, gDecode / qtDecode, iconvDecode, iconvDecode / qtDecode);
    std::printf("%-6s UTF-16 -> UTF-8: Qt %8.0f us  GString %8.0f us (ratio %.2f)  iconv %8.0f us (ratio %.2f)\n",
                label, qtEncode, gEncode, gEncode / qtEncode, iconvEncode, iconvEncode / qtEncode);
    BenchReport::row("utf8", std::string("decode_") + name + "_vs_qt", gDecode / qtDecode, goal);
    BenchReport::row("utf8", std::string("encode_") + name + "_vs_qt", gEncode / qtEncode, goal);
}

} // namespace

int main()
{
    GPlatformEncodingFactory::setInstance(new PWinPlatformEncodingFactory);
    GUnicodeEncoding::buildTables();
    GSharedEncodings::create();

    measure("ASCII", "ascii", sample(QStringLiteral("The quick brown fox jumps over the lazy dog. 0123456789\n")), 1.0);
    measure("Latin", "latin", sample(QStringLiteral("Größenänderung, déjà vu, œuvre, façade, Ærø, señor — naïve café. ")), 1.2);
    measure("CJK", "cjk", sample(QStringLiteral("日本語のテキストと中文文本，한국어 텍스트。")), 1.2);

    GSharedEncodings::release();
    GPlatformEncodingFactory::setInstance(nullptr);
    return g_sink == 0 ? 1 : 0;
}
