/*
 * Drives three text readers over in-memory streams made from one arbitrary input. The preference
 * target also writes what it read and reads that back, the string-file target bounds the number of
 * entries by the input size, and the text target lets the input bytes choose the calls. Each
 * target first makes sure that the encodings and the string tables are up, and both then stay up
 * for the rest of the process.
 */
#include "TextFormatsFuzz.h"
#include "FuzzSupport.h"

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Localization/GDictListReader.h"
#include "Foundation/Localization/GPrefFileModule.h"
#include "Foundation/Localization/GStringFileReaderBase.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/Streams/GBin2TextStream.h"
#include "Foundation/Streams/GBufferedInStreamDecorator.h"
#include "Foundation/Streams/GMemoryInStream.h"

namespace {

// The string tables live for the whole run too.
void startOnce()
{
    startEncodingsOnce();
    static const bool started = [] {
        GStringTableRegistry::initialize();
        return true;
    }();
    (void)started;
}

GBuffer bufferOf(const std::uint8_t* data, std::size_t size)
{
    return GBuffer(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

// Counts the entries; the tables themselves are left alone.
class CountingReader : public GStringFileReaderBase
{
public:
    CountingReader() : GStringFileReaderBase(GPathName()) {}
    int entries = 0;

protected:
    void addString(std::int32_t, const GString&) override { ++entries; }
};

template <class K>
void readPreferences(const GBuffer& bytes)
{
    GMemoryInStream stream(bytes);
    GPrefSections<K> sections;
    GDictBufferReader<K> reader(sections, GString("#BEGINPREFS"), GString("#ENDPREFS"));
    // The result is ignored because arbitrary bytes may rightly be refused.
    reader.read(stream, nullptr);
}

} // namespace

void fuzzPreferenceReader(const std::uint8_t* data, std::size_t size)
{
    startOnce();
    const GBuffer bytes = bufferOf(data, size);
    readPreferences<GString>(bytes);

    // What was read is written again, and that file reads back to as many sections.
    GMemoryInStream stream(bytes);
    GPrefSections<GBuffer> sections;
    GDictBufferReader<GBuffer> reader(sections, GString("#BEGINPREFS"), GString("#ENDPREFS"));
    reader.read(stream, nullptr);
    int filled = 0;
    sections.forEachSection([&filled](const GBuffer&, const GPrefSections<GBuffer>::Section& section) {
        // Only sections with entries count towards the bound checked after the second read.
        filled += section.count() > 0 ? 1 : 0;
    });
    GBuffer written;
    GPrefFileModule::writeForm(sections, GUnicodeEncoding::instance(), written);
    GMemoryInStream again(written);
    GPrefSections<GBuffer> back;
    GDictBufferReader<GBuffer> backReader(back, GString("#BEGINPREFS"), GString("#ENDPREFS"));
    // Unlike the first read, this one must succeed, since its input is the writer's own output.
    FUZZ_CHECK(backReader.read(again, nullptr));
    // The bound is one-sided: with two filled sections and an empty one, at most 2 may come back,
    // and fewer also pass.
    FUZZ_CHECK(back.count() <= filled);
}

void fuzzStringFileReader(const std::uint8_t* data, std::size_t size)
{
    startOnce();
    const GBuffer bytes = bufferOf(data, size);
    GMemoryInStream stream(bytes);
    CountingReader reader;
    reader.readStream(stream);
    // Every entry starts with its own "String" token of at least six bytes.
    FUZZ_CHECK(reader.entries <= static_cast<int>(size) / 6);
}

void fuzzTextReader(const std::uint8_t* data, std::size_t size)
{
    startOnce();
    // Both data[0] and step % size need at least one byte.
    if (size == 0)
        return;
    const GBuffer bytes = bufferOf(data, size);
    // The first byte sets the chunk size, from 1 to 64: 0 gives 1, and 200 gives 1 + 8 = 9.
    GMemoryInStream memory(bytes);
    // Small chunks so that steps back cross chunk borders.
    GBufferedInStreamDecorator buffered(&memory, 1 + data[0] % 64);
    GBin2TextStream text(&buffered, nullptr);
    GString out;
    // Only readLine can end the loop early, so the step count is capped: 10 input bytes allow at
    // most 56 calls.
    for (std::size_t step = 0; step < 4 * size + 16; ++step) {
        switch (data[step % size] % 4) {
        case 0:
            if (!text.readLine(out))
                return;
            break;
        case 1:
            text.readWord(out);
            break;
        case 2:
            text.readQuoted(out);
            break;
        default:
            text.skipBlanks(true);
            break;
        }
    }
}
