#pragma once

#include "Foundation/Core/GString.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Files/GPathName.h"

#include <cstdint>

class GBin2TextStream;
class GEncoding;
class GInStream;

// Reads string files (".lng"): tables of string ids and texts per language, with comments and
// conditional blocks on platform symbols. Malformed content never fails a read; it ends the current
// table. What a table's entries become is up to the subclass (addString).
class GStringFileReaderBase
{
public:
    explicit GStringFileReaderBase(const GPathName& path);
    virtual ~GStringFileReaderBase();
    GStringFileReaderBase(const GStringFileReaderBase&) = delete;
    GStringFileReaderBase& operator=(const GStringFileReaderBase&) = delete;

    // Reads the file; failures to open or read it raise the file layer's exceptions.
    void read();
    // Reads string-file text from a stream.
    void readStream(GInStream& stream);

    // "WIN" on Windows, "MAC_ENV" on macOS, "Unix_ENV" elsewhere.
    static GString platformSymbol();

    const GString& language() const { return m_language; }
    GEncoding* tableEncoding() const { return m_encoding; }

protected:
    virtual void defineSymbols();
    virtual void normalizeLanguage();
    // Comments and directives between entries; false ends the table.
    virtual bool handleToken(const GString& token, GBin2TextStream& text);
    virtual bool handleUnknownDirective(const GString& token, GBin2TextStream& text);
    virtual bool handleDirective(const GString& token, GBin2TextStream& text);
    virtual void beginRead();
    virtual void endRead();
    virtual void beginTable();
    virtual void addString(std::int32_t id, const GString& text) = 0;

    bool isDefined(const GString& symbol) const;

private:
    void readTable(GBin2TextStream& text);
    // Skips lines up to the "#endif" that closes the block (nested blocks counted), or to the end.
    void skipConditionalBlock(GBin2TextStream& text);
    bool skipBlockComment(const GString& token, GBin2TextStream& text);

    GPathName m_path;
    GTable<GString> m_symbols;
    GString m_language;
    GEncoding* m_encoding;
};

// The id of an entry: "Next," is the previous id + 1; otherwise the leading decimal number (with an
// optional sign) of the token, 0 when there is none; numbers beyond 32 bits saturate.
std::int32_t gStringFileId(const GString& token, std::int32_t previous);
