// The text form of the dictionaries: "#BEGINDICT", one line per entry with the key and the value each
// escaped and between double quotes, "#ENDDICT".
#include "Foundation/Core/GDict.h"

#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Streams/GBin2TextStream.h"
#include "Foundation/Streams/GText2BinStream.h"

namespace {

GString keyText(const GString& key)
{
    return key;
}

// Overloads for the two key types let write and read share one template body; byte keys travel as
// ASCII text.
GString keyText(const GBuffer& key)
{
    return GString(key, GASCIIEncoding::instance());
}

void keyFromText(const GString& text, GString& key)
{
    key = text;
}

void keyFromText(const GString& text, GBuffer& key)
{
    text.convertTo(key, GASCIIEncoding::instance());
}

bool startsWithHash(const GString& token)
{
    GString first = token.mid(0, 1);
    return first == GString("#");
}

} // namespace

template <class K>
void GDictOf<K>::write(GText2BinStream& out) const
{
    const GString blank(" ");
    out.writeString(GString("#BEGINDICT"));
    out.writeLineEnd();
    m_entries.forEach([&](const K& key, const GString& value) {
        out.writeQuoted(keyText(key));
        out.writeString(blank);
        out.writeQuoted(value);
        out.writeLineEnd();
    });
    out.writeString(GString("#ENDDICT"));
    out.writeLineEnd();
}

template <class K>
bool GDictOf<K>::read(GBin2TextStream& in)
{
    // Entries go before the header is checked, so a failed read leaves the dictionary empty or
    // with the entries read up to the fault.
    clear();
    GString token;
    if (!in.readWord(token) || token != GString("#BEGINDICT"))
        return false;
    // Line ends are skipped too, which leads from the header to the first entry.
    in.skipBlanks(true);
    GString keyString;
    GString value;
    K key;
    for (;;) {
        in.skipBlanks(false);
        if (in.readQuoted(keyString)) {
            in.skipBlanks(false);
            if (!in.readQuoted(value))
                return false;
            // Drops whatever follows the value, with the line end, so the next round starts on a
            // new line.
            in.skipLine();
            keyFromText(keyString, key);
            set(key, value);
            continue;
        }
        if (!in.readWord(token))
            return false;
        // Any word starting with # closes the dictionary, not just #ENDDICT. The rest of its line
        // is consumed, so reading can go on after it.
        if (token == GString("#ENDDICT") || startsWithHash(token)) {
            in.skipLine();
            return true;
        }
        return false;
    }
}

// The template bodies are defined here, so each key type needs its instantiation in this place,
// along with its own keyText and keyFromText.
template class GDictOf<GString>;
template class GDictOf<GBuffer>;
