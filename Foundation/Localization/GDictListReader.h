#pragma once

#include "Foundation/Core/GString.h"
#include "Foundation/Localization/GPrefSections.h"

class GEncoding;
class GInStream;
class GPathName;

// Reads a file of quoted section names, each followed by a "#BEGINDICT" block, between a begin and an
// end marker, into sections whose keys are of type K. The target is not owned.
template <class K>
class GDictListReader
{
public:
    GDictListReader(GPrefSections<K>& target, const GString& beginMarker, const GString& endMarker);
    virtual ~GDictListReader() = default;
    GDictListReader(const GDictListReader&) = delete;
    GDictListReader& operator=(const GDictListReader&) = delete;

    virtual void sectionKey(const GString& name, GBuffer& key) = 0;
    virtual bool isBegin(const GString& token) = 0;
    virtual bool isEnd(const GString& token) = 0;

    // Empties the target first. False when the text does not start with the begin marker or has
    // something else than a section where one may start; a section whose block is malformed is
    // dropped and ends the reading, keeping the sections before it. No encoding: the byte-order mark
    // decides.
    bool read(GInStream& stream, GEncoding* encoding);
    // A missing file gives an empty target and true.
    bool readFile(const GPathName& path);

protected:
    GPrefSections<K>& m_target;
    GString m_beginMarker;
    GString m_endMarker;
};

// The reader of preference files: section names as ASCII bytes, the markers compared as texts.
template <class K>
class GDictBufferReader : public GDictListReader<K>
{
public:
    using GDictListReader<K>::GDictListReader;

    void sectionKey(const GString& name, GBuffer& key) override;
    bool isBegin(const GString& token) override;
    bool isEnd(const GString& token) override;
};
