/*
 * Keeps document kinds in two structures: a table that owns the records in registration order, and
 * a hash from lower-case extension to the first record that claimed it. registerBuiltInTypes()
 * hands the English names to the string tables, then sends its rows through registerType(), which
 * fills both. Lookups give out pointers to the table's records, so these last only until clear().
 * The platform's file-type implementation sits in a slot of its own, which clear() leaves alone.
 */
#include "Foundation/Files/GFileTypeRegistry.h"

#include "Foundation/Core/GHashTable.h"
#include "Foundation/Core/GInstanceSlot.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/Platform/GFileTypeImp.h"

namespace {

struct Registry
{
    // Owns the records. byExtension borrows the same pointers and may hold fewer, since a repeated
    // extension adds no entry.
    GTable<GFileTypeRecord*> records;
    GHashTable<GBuffer, GFileTypeRecord*> byExtension{7};
};

// Filled and emptied during framework start and stop; never destroyed, so no exit-time destructor
// runs after the allocator is gone.
Registry& registry()
{
    static Registry* const instance = new Registry;
    return *instance;
}

GInstanceSlot<GFileTypeImp> g_implementation;

// Lower-cases a copy, as toLower() changes its string in place, and takes the UTF-8 bytes, so
// "PDF" and "pdf" give one key. A leading dot is not stripped: ".pdf" is another key.
GBuffer keyOf(const GString& extension)
{
    GString lower = extension;
    lower.toLower();
    GBuffer key;
    lower.convertTo(key, GUTF8Encoding::instance());
    return key;
}

const GStringTablePair kTypeNames[] = {
    {7000, "PDF Files"},
    {7001, "Preflight Profile"},
    {7002, "Check Profile"},
    {7003, "Action List"},
    {7004, "Page Template"},
    {7005, "ICC Profile"},
    {7006, "Temporary File"},
    {7007, "Text Document"},
    {7008, "PostScript Document"},
    {7009, "QuarkXPress PDF Export Options"},
    {7010, "Adobe PDF Settings"},
    {7011, "QuarkXPress Print Styles"},
    {7012, "InDesign PDF Styles"},
    {7013, "InDesign Printer Styles"},
    {7014, "Guide Template"},
    {7015, "PostScript Printer Definition"},
    {7016, "Executable Files"},
    {7017, "View Settings"},
    {7018, "Hot Folder"},
    {7019, "Adobe Print Settings"},
    {7020, "Output Intent"},
    {7022, "Workspace"},
    {7023, "XML File"},
    {7024, "QuarkXPress PDF Output Style"},
    {7025, "QuarkXPress PS Output Style"},
    {7026, "Profile Comparison Setting"},
    {7027, "Global Change"},
    {7028, "Design Layout"},
    {7029, "Quick Run"},
    {7200, "Undefined"},
    {7201, "Not Implemented"},
    {7202, "Empty"},
    {7203, "Portable Document Format (PDF)"},
    {7204, "PostScript"},
    {7205, "Extended PostScript"},
    {7206, "JPG"},
    {7207, "GIF"},
    {7208, "TIFF"},
    {7209, "Bitmap"},
    {7210, "CMap"},
    {7211, "MMType1"},
    {7212, "WinType1"},
    {7213, "PS Type1"},
    {7214, "OpenType CFF"},
    {7215, "TrueType"},
    {7216, "OpenType CFF TrueType"},
    {7217, "TrueType Collection"},
    {7218, "Type1 Mac SFNT"},
    {7219, "TrueType Mac"},
    {7220, "Mac Resource Fork"},
    {7221, "ICC Profile"},
    {7222, "FontMetrics"},
    {7228, "Color Management Module"},
    {7229, "Color Library"},
    {7230, "Library Color"},
    {7231, "Comma Separated Values"},
    {7232, "Adobe Color Table"},
    {7233, "Adobe Photoshop Swatch"},
    {7234, "Adobe Swatch Exchange"},
    {7235, "Preflight Report Template"},
    {7236, "Check Report Template"},
};

// One row of kBuiltInTypes. creator and type must each hold four characters, blanks included as in
// "PDF ", because registerBuiltInTypes() reads exactly four bytes. Rows may share a nameId: icc,
// icm and pf all use 7005.
struct BuiltInType
{
    std::int32_t fileTypeNumber;
    std::int32_t nameId;
    const char* extension;
    const char* creator;
    const char* type;
};

// In registration order.
const BuiltInType kBuiltInTypes[] = {
    {1, 7000, "pdf", "CARO", "PDF "},
    {2, 7001, "kpfp", "KRVN", "KPFP"},
    {3, 7002, "kchp", "KRVN", "KCHP"},
    {4, 7003, "kacl", "KRVN", "KACL"},
    {5, 7004, "kptp", "KRVN", "KPTP"},
    {6, 7005, "icc", "sync", "prof"},
    {7, 7005, "icm", "sync", "prof"},
    {8, 7005, "pf", "KCMM", "prof"},
    {9, 7006, "tmp", "????", "TEXT"},
    {12, 7010, "joboptions", "DSTL", "JOpt"},
    {14, 7007, "txt", "????", "TEXT"},
    {15, 7008, "ps", "LMAN", "TEXT"},
    {16, 7009, "qpo", "LMAN", "XQPO"},
    {17, 7011, "qpj", "XPR3", "XQPJ"},
    {18, 7012, "pdfs", "LMAN", "TEXT"},
    {19, 7013, "prst", "LMAN", "TEXT"},
    {20, 7017, "kvws", "KRVN", "KVWS"},
    {21, 7015, "ppd", "ALD5", "TEXT"},
    {10, 7016, "exe", "????", "APPL"},
    {13, 7014, "kgtp", "KRVN", "KGTP"},
    {22, 7018, "khfd", "KRVN", "KHFD"},
    {23, 7019, "printsettings", "????", "????"},
    {24, 7020, "koin", "KRVN", "KOIN"},
    {25, 7022, "kwsp", "KRVN", "KWSP"},
    {26, 7023, "xml", "????", "????"},
    {27, 7024, "xml", "XPR3", "XML "},
    {28, 7025, "xml", "XPR3", "XML "},
    {29, 7026, "kpcs", "KRVN", "KPCS"},
    {30, 7027, "kgch", "KRVN", "KGCH"},
    {31, 7028, "kdsl", "KRVN", "KDSL"},
    {32, 7029, "kqrn", "KRVN", "KQRN"},
    {33, 7228, "kcmm", "KRVN", "KCMM"},
    {34, 7229, "kclb", "KRVN", "KCLB"},
    {35, 7230, "klbc", "KRVN", "KLBC"},
    {36, 7231, "csv", "????", "TEXT"},
    {37, 7232, "act", "8BIM", "8BCT"},
    {38, 7233, "aco", "8BIM", "8BCO"},
    {39, 7234, "ase", "ART5", "ASE "},
    {40, 7235, "kprt", "KRVN", "KPRT"},
    {41, 7236, "kcrt", "KRVN", "KCRT"},
    {42, 7236, "kcrx", "KRVN", "KCRX"},
};

} // namespace

GFileTypeRecord::GFileTypeRecord(std::int32_t nameId, const GString& extension, const GBuffer& creator,
                                 const GBuffer& type, std::int32_t fileTypeNumber)
    : m_nameId(nameId),
      m_extension(extension),
      m_creator(creator),
      m_type(type),
      m_fileTypeNumber(fileTypeNumber)
{
}

namespace GFileTypeRegistry {

// Adds a record on every call, but only the first one for an extension can be found by it. With
// just the built-ins registered, the xml rows 26, 27 and 28 are all in records(), while
// recordForExtension("xml") gives 26.
void registerType(std::int32_t nameId, const GString& extension, const GBuffer& creator, const GBuffer& type,
                  std::int32_t fileTypeNumber)
{
    Registry& r = registry();
    GFileTypeRecord* record = new GFileTypeRecord(nameId, extension, creator, type, fileTypeNumber);
    try {
        // Until Append() succeeds nothing owns the record, hence the delete on failure. Afterwards
        // the table owns it, even if filling the hash throws.
        r.records.Append(record);
    } catch (...) {
        delete record;
        throw;
    }
    const GBuffer key = keyOf(extension);
    int position;
    // find() answers a negative value for an absent key; an existing entry is left as it is.
    if (r.byExtension.find(key, position) < 0)
        r.byExtension.insert(key, record);
}

void registerBuiltInTypes()
{
    GStringTableRegistry::registerEnglish(kTypeNames);
    // Row order decides who wins a shared extension. Into an empty registry the 41 rows bring 41
    // records but 39 extensions. A second call without clear() would append all the records again.
    for (const BuiltInType& row : kBuiltInTypes)
        registerType(row.nameId, GString(row.extension), GBuffer(row.creator, 4), GBuffer(row.type, 4),
                     row.fileTypeNumber);
}

void clear()
{
    Registry& r = registry();
    // The hash is emptied first, so it never holds pointers to deleted records.
    r.byExtension.destroyAll();
    r.records.DeleteAll();
}

const GTable<GFileTypeRecord*>& records()
{
    return registry().records;
}

const GFileTypeRecord* recordForExtension(const GString& extension)
{
    const Registry& r = registry();
    int position;
    // The condition runs before valueAt(), so find() has set position by the time it is used.
    return r.byExtension.find(keyOf(extension), position) < 0 ? nullptr : r.byExtension.valueAt(position);
}

// Counts distinct extensions, which can be fewer than the records.
int extensionCount()
{
    return registry().byExtension.count();
}

} // namespace GFileTypeRegistry

void setFileTypeImplementation(GFileTypeImp* implementation)
{
    g_implementation.install(implementation);
}

GFileTypeImp* fileTypeImplementation()
{
    return g_implementation.get();
}
