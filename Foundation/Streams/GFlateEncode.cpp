/*
 * Pulls chunks from a source and deflates them on demand into the caller's buffer. restart reads
 * the first chunk and sets up zlib; read then drains the compressor and refills the input when it
 * runs dry, until zlib reports the end. Once the state is Complete the zlib stream is gone, so
 * read checks the state before it touches m_stream.
 */
#include "Foundation/Streams/GFlateEncode.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"

#include <zlib.h>

#include <algorithm>

GFlateEncode::GFlateEncode(GInStream* source, int level)
    : m_ownsSource(false), m_source(source), m_stream(nullptr), m_inputState(Complete), m_level(0), m_total(0)
{
    restart(level);
}

GFlateEncode::~GFlateEncode()
{
    endStream();
    if (m_ownsSource)
        delete m_source;
}

void GFlateEncode::endStream()
{
    if (!m_stream)
        return;
    deflateEnd(m_stream);
    delete m_stream;
    m_stream = nullptr;
}

void GFlateEncode::readInput()
{
    const int got = m_source->read(m_input, InputChunk);
    // A short read counts as the end, so the source must fill the chunk unless it is finished.
    // With exactly 102400 bytes the first chunk leaves MoreInput; the next read gets nothing and
    // sets LastInput, and Z_FINISH still writes the trailer.
    if (got < InputChunk)
        m_inputState = LastInput;
    m_stream->next_in = reinterpret_cast<Bytef*>(m_input.data());
    m_stream->avail_in = static_cast<uInt>(std::max(got, 0));
}

int GFlateEncode::restart(int level)
{
    endStream();
    m_level = std::clamp(level, 0, 9);
    m_total = 0;
    const int got = m_source->read(m_input, InputChunk);
    // An empty source yields no output at all, not even a zlib header: read then answers -1.
    if (got < 1) {
        m_inputState = Complete;
        return got;
    }
    m_stream = new z_stream_s{};
    if (deflateInit(m_stream, m_level) != Z_OK) {
        // endStream does not fit here, as deflateEnd needs a stream that was initialised.
        delete m_stream;
        m_stream = nullptr;
        m_inputState = Complete;
        throw GSimpleException(ZlibErrorCode);
    }
    m_stream->next_in = reinterpret_cast<Bytef*>(m_input.data());
    m_stream->avail_in = static_cast<uInt>(got);
    m_inputState = got < InputChunk ? LastInput : MoreInput;
    return 0;
}

int GFlateEncode::read(GBuffer& out, int count)
{
    out.resize(0);
    if (m_inputState == Complete)
        return -1;
    if (count < 1)
        return 0;
    out.resize(count);
    m_stream->next_out = reinterpret_cast<Bytef*>(out.data());
    m_stream->avail_out = static_cast<uInt>(count);
    while (m_stream->avail_out > 0 && m_inputState != Complete) {
        const int result = deflate(m_stream, m_inputState == LastInput ? Z_FINISH : Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            throw GSimpleException(ZlibErrorCode);
        if (m_stream->avail_in == 0 && m_inputState == MoreInput)
            readInput();
        if (result == Z_STREAM_END) {
            m_inputState = Complete;
            m_input.resize(0);
        }
    }
    const int produced = count - static_cast<int>(m_stream->avail_out);
    // produced is worked out first, because endStream deletes the structure that holds avail_out.
    if (m_inputState == Complete)
        endStream();
    out.resize(produced);
    m_total += produced;
    if (produced == 0 && m_inputState == Complete)
        return -1;
    return produced;
}

int GFlateEncode::rewind()
{
    m_source->rewind();
    endStream();
    m_input.resize(0);
    return restart(m_level);
}

GInStream* GFlateEncode::clone()
{
    GInStream* source = m_source->clone();
    if (!source)
        return nullptr;
    GFlateEncode* copy = nullptr;
    try {
        source->rewind();
        copy = new GFlateEncode(source, m_level);
    } catch (...) {
        delete source;
        throw;
    }
    copy->m_ownsSource = true;
    try {
        // Compresses again and drops what was already delivered: for m_total 10000 the reads ask
        // for 4096, 4096 and 1808 bytes.
        GBuffer discarded;
        std::int32_t delivered = 0;
        while (delivered < m_total) {
            const int got = copy->read(discarded, std::min<std::int32_t>(4096, m_total - delivered));
            if (got <= 0)
                break;
            delivered += got;
        }
    } catch (...) {
        delete copy;
        throw;
    }
    return copy;
}
