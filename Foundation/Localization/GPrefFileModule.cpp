/*
 * Keeps sections of settings in a marked text file, read directly into the base class's sections
 * and written back whole. A write first builds the complete form in memory with writeForm and then
 * passes the bytes to replaceFileWith, so a failed conversion leaves the disk untouched. The
 * modified flag decides whether a write happens at all; saveAs raises it to force one.
 */
#include "Foundation/Localization/GPrefFileModule.h"

#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Exceptions/GException.h"
#include "Foundation/Exceptions/GExceptionContext.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Localization/GDictListReader.h"
#include "Foundation/QtBridge/GflConversions.h"
#include "Foundation/Streams/GMemoryOutStream.h"
#include "Foundation/Streams/GText2BinStream.h"

#include <QSaveFile>

namespace {

GString beginMarker()
{
    return GString("#BEGINPREFS");
}

GString endMarker()
{
    return GString("#ENDPREFS");
}

// Writes the bytes to a temporary file beside the target and puts it in the target's place.
void replaceFileWith(const GPathName& path, const GBuffer& bytes)
{
    GExceptionContextGuard context(path);
    GPathName parent;
    path.getParent(parent);
    if (!GFileUtils::folderExists(parent))
        GFileUtils::createFolder(parent);
    GString platform;
    path.getPlatformPath(platform);
    QSaveFile file(gflToQString(platform));
    // A short write counts as a failure too. Leaving without commit discards the temporary file,
    // so the old target stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.constData(), bytes.length()) != bytes.length())
        throw GSimpleException(GPrefFileModule::WriteFailedCode);
    if (!file.commit())
        throw GSimpleException(GPrefFileModule::ReplaceFailedCode);
}

} // namespace

GPrefFileModule::GPrefFileModule(const GPathName& path, GEncoding* storageEncoding)
    : GPrefModule(storageEncoding), m_path(path)
{
    // The call runs this class's readStorage even while a derived object is being built. Only
    // GException is swallowed here.
    try {
        readStorage();
    } catch (const GException&) {
    }
}

void GPrefFileModule::readStorage()
{
    // Cleared before reading, so after a failed read the next writeStorage still does nothing
    // until a setting changes.
    setModified(false);
    sections().clear();
    GDictBufferReader<GBuffer> reader(sections(), beginMarker(), endMarker());
    reader.readFile(m_path);
}

void GPrefFileModule::writeForm(Sections& sections, GEncoding* encoding, GBuffer& bytes)
{
    if (!encoding)
        throw GSimpleException(NoEncodingCode);
    GMemoryOutStream memory(bytes);
    GText2BinStream text(&memory, encoding);
    text.writeString(beginMarker());
    text.writeLineEnd();
    GEncoding* ascii = GASCIIEncoding::instance();
    sections.forEachSection([&](const GBuffer& name, const Sections::Section& section) {
        // Empty sections are left out of the file and so do not come back on the next read.
        if (section.count() == 0)
            return;
        text.writeLineEnd();
        text.writeQuoted(GString(name, ascii));
        text.writeLineEnd();
        section.write(text);
    });
    text.writeLineEnd();
    text.writeString(endMarker());
    text.writeLineEnd();
}

void GPrefFileModule::writeStorage()
{
    if (!isModified())
        return;
    GBuffer bytes;
    writeForm(sections(), storageEncoding(), bytes);
    replaceFileWith(m_path, bytes);
    // Reached only once the file is in place; any exception above skips it.
    setModified(false);
}

void GPrefFileModule::saveAs(const GPathName& path)
{
    m_path = path;
    setModified(true);
    writeStorage();
}
