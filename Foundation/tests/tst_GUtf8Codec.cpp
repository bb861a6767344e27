// Every build of the UTF-8 codec's loops this processor runs gives the plain loop's results, on texts
// made to meet every offset of the widest steps: ASCII runs of every length up to past two steps of
// 64 and a block, ending at the text's end or at a character, a fault or a zero.
#include "Foundation/Encodings/GUtf8Codec.h"

#include <QByteArray>
#include <QString>
#include <QTest>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Units = std::u16string;

// Longer than a block, two steps of the widest unit and a block again.
constexpr int kLongestRun = 16 + 2 * 64 + 16 + 8;

Bytes asciiBytes(int length)
{
    Bytes bytes;
    for (int i = 0; i < length; ++i)
        bytes.push_back(static_cast<unsigned char>('a' + i % 26));
    return bytes;
}

// Latin and CJK text for the blocks of mixed text, and both between long runs of ASCII.
std::vector<QString> mixedTexts()
{
    const QString latin = QStringLiteral("Größenänderung, déjà vu, œuvre, façade, Ærø, señor — naïve café. ");
    const QString cjk = QStringLiteral("日本語のテキストと中文文本，한국어 텍스트。");
    const QString ascii(100, QLatin1Char('x'));
    return {latin + latin, cjk + cjk, latin + ascii + cjk + ascii + latin};
}

std::vector<Bytes> textsToDecode()
{
    const std::vector<Bytes> ends = {
        {},
        {0xC3, 0xA9},             // é
        {0xDF, 0xBF},             // U+07FF
        {0xE6, 0x97, 0xA5},       // 日
        {0xF0, 0x9F, 0x98, 0x80}, // a pair
        {0x00},                   // zero
        {0xFF},                   // never in UTF-8
        {0x80},                   // lone continuation
        {0xC3, 0x41},             // lead without its continuation
        {0xC0, 0xAF},             // overlong
        {0xED, 0xA0, 0x80},       // encoded surrogate
        {0xF4, 0x90, 0x80, 0x80}, // above U+10FFFF
        {0xE6, 0x97},             // cut short (at the text's end when nothing follows)
    };
    std::vector<Bytes> texts;
    for (int run = 0; run <= kLongestRun; ++run) {
        for (const Bytes& end : ends) {
            for (const int after : {0, 40}) {
                Bytes text = asciiBytes(run);
                text.insert(text.end(), end.begin(), end.end());
                const Bytes tail = asciiBytes(after);
                text.insert(text.end(), tail.begin(), tail.end());
                texts.push_back(text);
            }
        }
    }
    for (const QString& text : mixedTexts()) {
        const QByteArray utf8 = text.toUtf8();
        texts.emplace_back(utf8.begin(), utf8.end());
    }
    return texts;
}

Units asciiUnits(int length)
{
    Units units;
    for (int i = 0; i < length; ++i)
        units.push_back(static_cast<char16_t>('a' + i % 26));
    return units;
}

std::vector<Units> textsToEncode()
{
    const std::vector<Units> ends = {
        {},
        {0x0000},
        {0x0080},
        {0x00E9},
        {0x0100},         // above ASCII only in its high byte
        {0xFF41},         // ASCII in its low byte
        {0x07FF},
        {0x0800},
        {0x20AC},
        {0xFFFF},
        {0xD83D, 0xDE00}, // a pair
        {0xD83D},         // a high surrogate alone (at the text's end when nothing follows)
        {0xDE00},         // a low surrogate alone
    };
    std::vector<Units> texts;
    for (int run = 0; run <= kLongestRun; ++run) {
        for (const Units& end : ends) {
            for (const int after : {0, 40})
                texts.push_back(asciiUnits(run) + end + asciiUnits(after));
        }
    }
    for (const QString& text : mixedTexts())
        texts.push_back(text.toStdU16String());
    return texts;
}

QByteArray hexOf(const unsigned char* bytes, int count)
{
    return QByteArray(reinterpret_cast<const char*>(bytes), count).toHex(' ');
}

QByteArray hexOf(const char16_t* units, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + QByteArray::number(units[i], 16).rightJustified(4, '0');
    return text;
}

// What one decoding gave: as bytes to compare, or readable for a failure's message.
QByteArray decoded(const GUtf8Codec::Unit& unit, const Bytes& text, bool readable = false)
{
    // Copies of exactly the text's size and the room the contract promises, so that a read or write
    // past either is caught under AddressSanitizer.
    const Bytes in(text);
    std::vector<char16_t> out(text.size());
    int written = -1;
    bool stable = false;
    const int result = unit.decode(in.data(), static_cast<int>(in.size()), out.data(), written, stable);
    const QByteArray head = "result " + QByteArray::number(result) + ", stable " + QByteArray::number(stable);
    return head + ", units "
           + (readable ? hexOf(out.data(), written) : QByteArray(reinterpret_cast<const char*>(out.data()), 2 * written));
}

QByteArray encoded(const GUtf8Codec::Unit& unit, const Units& text, bool readable = false)
{
    const std::vector<char16_t> in(text.begin(), text.end());
    Bytes out(3 * text.size());
    bool replaced = false;
    const int written = unit.encode(in.data(), static_cast<int>(in.size()), out.data(), replaced);
    return "replaced " + QByteArray::number(replaced) + ", bytes "
           + (readable ? hexOf(out.data(), written) : QByteArray(reinterpret_cast<const char*>(out.data()), written));
}

// The message of a unit that gave other results than the plain loop.
QByteArray failure(const QByteArray& text, const QByteArray& actual, const QByteArray& expected)
{
    return "text " + text + "\ngave     " + actual + "\nexpected " + expected;
}

} // namespace

class tst_GUtf8Codec : public QObject
{
    Q_OBJECT

private slots:
    void unitsStartWithThePlainLoop()
    {
        QCOMPARE(QByteArray(GUtf8Codec::units().front().name), QByteArray("plain"));
        QVERIFY(GUtf8Codec::units().front().supported);
    }

    void unitGivesThePlainLoopsResults_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 1; i < int(GUtf8Codec::units().size()); ++i)
            QTest::newRow(GUtf8Codec::units()[i].name) << i;
    }
    void unitGivesThePlainLoopsResults()
    {
        QFETCH(int, index);
        const GUtf8Codec::Unit& unit = GUtf8Codec::units()[index];
        if (!unit.supported)
            QSKIP(qPrintable(QStringLiteral("This processor lacks %1.").arg(QLatin1String(unit.name))));
        const GUtf8Codec::Unit& plain = GUtf8Codec::units().front();
        for (const Bytes& text : textsToDecode()) {
            if (decoded(unit, text) != decoded(plain, text))
                QFAIL(failure(hexOf(text.data(), int(text.size())), decoded(unit, text, true),
                              decoded(plain, text, true))
                          .constData());
        }
        for (const Units& text : textsToEncode()) {
            if (encoded(unit, text) != encoded(plain, text))
                QFAIL(failure(hexOf(text.data(), int(text.size())), encoded(unit, text, true),
                              encoded(plain, text, true))
                          .constData());
        }
    }
};

QTEST_GUILESS_MAIN(tst_GUtf8Codec)
#include "tst_GUtf8Codec.moc"
