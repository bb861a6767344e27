/*
 * Parses marked, sectioned preference text into a GPrefSections target. readFile opens the file
 * and passes its stream to read, which stacks buffering and text decoding on it and runs the loop
 * over sections. The derived reader supplies only the key conversion and the marker tests.
 */
#include "Foundation/Localization/GDictListReader.h"

#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Streams/GBin2TextStream.h"
#include "Foundation/Streams/GBufferedInStreamDecorator.h"
#include "Foundation/Streams/GFileInStream.h"

namespace {
constexpr int ReadChunk = 1024;
}

template <class K>
GDictListReader<K>::GDictListReader(GPrefSections<K>& target, const GString& beginMarker, const GString& endMarker)
    : m_target(target), m_beginMarker(beginMarker), m_endMarker(endMarker)
{
}

template <class K>
bool GDictListReader<K>::read(GInStream& stream, GEncoding* encoding)
{
    m_target.clear();
    GBufferedInStreamDecorator buffered(&stream, ReadChunk);
    GBin2TextStream text(&buffered, encoding);
    GString token;
    if (!text.readWord(token) || !isBegin(token))
        return false;
    GString name;
    GBuffer key;
    for (;;) {
        text.skipBlanks(true);
        // A quoted name opens a section. Anything else must be the end marker, though text that
        // simply runs out here also counts as success.
        if (!text.readQuoted(name)) {
            if (!text.readWord(token))
                return true;
            return isEnd(token);
        }
        sectionKey(name, key);
        // The section is already in the target while its block is being parsed, so a failed block
        // has to be removed again.
        if (!m_target.fresh(key).read(text)) {
            m_target.remove(key);
            return true;
        }
    }
}

template <class K>
bool GDictListReader<K>::readFile(const GPathName& path)
{
    if (!GFileUtils::fileExists(path)) {
        m_target.clear();
        return true;
    }
    GFileInStream stream(path);
    return read(stream, nullptr);
}

template <class K>
void GDictBufferReader<K>::sectionKey(const GString& name, GBuffer& key)
{
    name.convertTo(key, GASCIIEncoding::instance());
}

template <class K>
bool GDictBufferReader<K>::isBegin(const GString& token)
{
    return token == this->m_beginMarker;
}

template <class K>
bool GDictBufferReader<K>::isEnd(const GString& token)
{
    return token == this->m_endMarker;
}

// The template bodies live in this source file, so a further key type needs its own instantiation
// here or it will not link.
template class GDictListReader<GBuffer>;
template class GDictListReader<GString>;
template class GDictBufferReader<GBuffer>;
template class GDictBufferReader<GString>;
