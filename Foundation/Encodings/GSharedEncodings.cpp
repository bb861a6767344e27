// The process-wide shared encodings and the names of the built-in encodings. Both live in this one
// file so that, at process exit, the shared encodings are released before the names are freed.
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Encodings/GEncodingNames.h"
#include "Foundation/Encodings/GSharedEncodings.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"

namespace GEncodingNames {
// Objects in one source file are constructed in order of definition and destroyed in reverse, so
// the names must stay above the slots below. The extern declarations in the included header give
// these constants external linkage; without them, const would keep each one private to this file.
const GBuffer ascii("ASCIIEncoding");
const GBuffer utf8("UTF-8Encoding");
const GBuffer unicode("UnicodeEncoding");
const GBuffer winAnsi("WinAnsiEncoding");
const GBuffer macRoman("MacRomanEncoding");
const GBuffer pdfDoc("PDFDocEncoding");
const GBuffer standard("StandardEncoding");
const GBuffer macExpert("MacExpertEncoding");
} // namespace GEncodingNames

namespace {
// Every slot starts out null and holds one reference once filled. At exit its destructor drops
// whatever reference is left, which does nothing if release has already emptied it.
GSharedEncoding<GASCIIEncoding> g_ascii;
GSharedEncoding<GUTF8Encoding> g_utf8;
GSharedEncoding<GUnicodeEncoding> g_unicode;
GSharedEncoding<GPDFDocEncoding> g_pdfDoc;
GSharedEncoding<GMacRomanEncoding> g_macRoman;
GSharedEncoding<GWinAnsiEncoding> g_winAnsi;
GSharedEncoding<GStandardEncoding> g_standard;
GSharedEncoding<GMacExpertEncoding> g_macExpert;
} // namespace

// Lends the pointer without adding a reference, so code that keeps it beyond the slot's lifetime
// needs its own addRef. The answer is null before create and after release.
GASCIIEncoding* GASCIIEncoding::instance() { return g_ascii.get(); }
// Replacing an encoding deletes the old one if the slot was its last owner, which leaves earlier
// borrowed pointers dangling.
void GASCIIEncoding::setInstance(GASCIIEncoding* encoding) { g_ascii.set(encoding); }

GUTF8Encoding* GUTF8Encoding::instance() { return g_utf8.get(); }
void GUTF8Encoding::setInstance(GUTF8Encoding* encoding) { g_utf8.set(encoding); }

// The default conversions and the glyph name lookups fetch this on each call, so its slot has to
// be filled before any of them runs.
GUnicodeEncoding* GUnicodeEncoding::instance() { return g_unicode.get(); }
void GUnicodeEncoding::setInstance(GUnicodeEncoding* encoding) { g_unicode.set(encoding); }

GPDFDocEncoding* GPDFDocEncoding::instance() { return g_pdfDoc.get(); }
void GPDFDocEncoding::setInstance(GPDFDocEncoding* encoding) { g_pdfDoc.set(encoding); }

GMacRomanEncoding* GMacRomanEncoding::instance() { return g_macRoman.get(); }
void GMacRomanEncoding::setInstance(GMacRomanEncoding* encoding) { g_macRoman.set(encoding); }

GWinAnsiEncoding* GWinAnsiEncoding::instance() { return g_winAnsi.get(); }
void GWinAnsiEncoding::setInstance(GWinAnsiEncoding* encoding) { g_winAnsi.set(encoding); }

void GStandardEncoding::setInstance(GStandardEncoding* encoding) { g_standard.set(encoding); }

void GMacExpertEncoding::setInstance(GMacExpertEncoding* encoding) { g_macExpert.set(encoding); }

// The slots are plain pointers without a lock, so this and release must run while no other thread
// uses the encodings. A second call replaces every object.
void GSharedEncodings::create()
{
    // A new object starts with a count of 0 and the slot raises it to 1, so no extra release is
    // needed here.
    GASCIIEncoding::setInstance(new GASCIIEncoding);
    GMacRomanEncoding::setInstance(new GMacRomanEncoding);
    GPDFDocEncoding::setInstance(new GPDFDocEncoding);
    GUnicodeEncoding::setInstance(new GUnicodeEncoding);
    GMacExpertEncoding::setInstance(new GMacExpertEncoding);
    GStandardEncoding::setInstance(new GStandardEncoding);
    GUTF8Encoding::setInstance(new GUTF8Encoding);
    GWinAnsiEncoding::setInstance(new GWinAnsiEncoding);
}

void GSharedEncodings::release()
{
    GUnicodeEncoding::freeTables();
    // Null drops the slot's reference: a count of 1 falls to 0 and deletes the encoding, while one
    // that is also held elsewhere lives on until its last owner lets go.
    GWinAnsiEncoding::setInstance(nullptr);
    GUTF8Encoding::setInstance(nullptr);
    GUnicodeEncoding::setInstance(nullptr);
    GStandardEncoding::setInstance(nullptr);
    GPDFDocEncoding::setInstance(nullptr);
    GMacRomanEncoding::setInstance(nullptr);
    GMacExpertEncoding::setInstance(nullptr);
    GASCIIEncoding::setInstance(nullptr);
}
