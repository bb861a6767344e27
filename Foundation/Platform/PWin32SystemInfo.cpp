/*
 * Builds a plain-text report on the machine and looks up shared libraries. Each part of the report
 * takes one snapshot from PSystemQueries, appends it to the caller's text as lines of label, tab
 * and value, and ends with a separator line. The caller's text is not cleared first, so parts
 * called one after another form a single report in that order. Which lines appear is partly
 * settled at compile time, since some figures have a meaning on Windows alone. The slot behind
 * GSystemInfo's static accessors lives here too.
 */
#include "Foundation/Platform/PWin32SystemInfo.h"

#include "Foundation/Core/GInstanceSlot.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/PWin32System.h"
#include "Foundation/Platform/PSystemQueries.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QString>
#include <QSysInfo>

namespace {

GInstanceSlot<GSystemInfo> g_systemInfo;

// The label is read as Latin-1, so it must not hold UTF-8 text. "Num Processors:" with the value 8
// gives the label, a tab, "8" and a line feed.
void appendLine(GString& text, const char* label, const QString& value)
{
    text.append(gflToGString(QString::fromLatin1(label) + QLatin1Char('\t') + value + QLatin1Char('\n')));
}

// Taking 64 bits lets byte counts above 4 GiB through whole; the 32-bit fields simply widen.
void appendLine(GString& text, const char* label, std::uint64_t value)
{
    appendLine(text, label, QString::number(value));
}

// The lone tab keeps the separator in the two-column form of the other lines, with both columns
// empty.
void endBlock(GString& text)
{
    text.append(GString("\t\n"));
}

#ifdef Q_OS_WIN
// ARM's numbers 5 and 12 have no case here and fall to the default text, which differs from the
// one for 0xFFFF, where the system itself gave no answer.
QString architectureName(std::uint32_t architecture)
{
    switch (architecture) {
    case 0:
        return QStringLiteral("x86");
    case 6:
        return QStringLiteral("Intel Itanium Processor Family (IPF)");
    case 9:
        return QStringLiteral("x64");
    case 0xFFFF:
        return QStringLiteral("Architecture not known by the OS");
    default:
        return QStringLiteral("Architecture unknown");
    }
}
#endif

} // namespace

void GSystemInfo::setInstance(GSystemInfo* info)
{
    g_systemInfo.install(info);
}

GSystemInfo* GSystemInfo::instance()
{
    return g_systemInfo.get();
}

void PWin32SystemInfo::addProcessorInfo(GString& text)
{
    const PSystemQueries::Processor processor = PSystemQueries::processor();
    appendLine(text, "Num Processors:", processor.count);
#ifdef Q_OS_WIN
    appendLine(text, "Processor Architecture:",
               QStringLiteral("%1  (%2)").arg(processor.architecture).arg(architectureName(processor.architecture)));
#else
    // The Windows architecture numbers mean nothing here: the machine names its own.
    appendLine(text, "Processor Architecture:", processor.machineName);
#endif
    appendLine(text, "Processor Level:", processor.level);
    appendLine(text, "Processor Revision:", processor.revision);
    if (PWin32System::isWow64Process())
        text.append(GString("Running under Wow64\n"));
    endBlock(text);
}

void PWin32SystemInfo::addOSInfo(GString& text)
{
    const PSystemQueries::OperatingSystem system = PSystemQueries::operatingSystem();
#ifdef Q_OS_WIN
    appendLine(text, "Windows Major Version:", system.majorVersion);
    appendLine(text, "Windows Minor Version:", system.minorVersion);
    appendLine(text, "Build number:", system.buildNumber);
    appendLine(text, "Platform ID:", system.platformId);
#else
    // The Windows version numbers mean nothing here: the system's own names stand instead.
    appendLine(text, "Operating System:", QSysInfo::prettyProductName());
    appendLine(text, "Kernel:", QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion());
#endif
    appendLine(text, "OS Description:", system.description);
    endBlock(text);
}

void PWin32SystemInfo::addMemoryInfo(GString& text)
{
    // One snapshot feeds all the lines, so totals and available figures belong to the same query.
    // They are written as plain byte counts, where zero means the system could not tell.
    const PSystemQueries::Memory memory = PSystemQueries::memory();
    appendLine(text, "Memory Total physical:", memory.totalPhysical);
    appendLine(text, "Memory Available physical:", memory.availablePhysical);
#ifdef Q_OS_WIN
    appendLine(text, "Memory Total pagefile:", memory.totalPageFile);
    appendLine(text, "Memory Available pagefile:", memory.availablePageFile);
#else
    // What stands for the page file here is the swap space.
    appendLine(text, "Memory Total swap:", memory.totalSwap);
    appendLine(text, "Memory Available swap:", memory.availableSwap);
#endif
    appendLine(text, "Memory Total virtual:", memory.totalVirtual);
    appendLine(text, "Memory Available virtual:", memory.availableVirtual);
    endBlock(text);
}

// Searches the given folder first, then the system folder, then the Windows folder, and returns
// the first existing file; a library in the caller's folder therefore hides one of the same name
// in the others. An empty path means none was found, so callers must check for it.
GPathName PWin32SystemInfo::findLibrary(const GPathName& folder, const GString& name)
{
    GPathName systemFolder;
    GPathName windowsFolder;
    GFileUtils::getSpecialFolder(systemFolder, GFileUtils::SystemFolder);
    GFileUtils::getSpecialFolder(windowsFolder, GFileUtils::WindowsFolder);
    const GString extension = gflToGString(PSystemQueries::libraryExtension());
    const GPathName* const folders[] = {&folder, &systemFolder, &windowsFolder};
    for (const GPathName* base : folders) {
        // Works on a copy, since the name and extension are added in place and the caller's folder
        // must stay as it was.
        GPathName candidate = *base;
        candidate.appendText(name);
        // The extension comes from the platform ("so" on Linux), so callers need not choose one
        // themselves.
        candidate.setExtension(extension);
        if (GFileUtils::fileExists(candidate))
            return candidate;
    }
    return GPathName();
}

GString PWin32SystemInfo::fileVersionText(const GPathName&)
{
    // Version resources are a Windows thing: files elsewhere carry none.
    return GString();
}
