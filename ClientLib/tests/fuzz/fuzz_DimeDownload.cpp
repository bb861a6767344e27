// libFuzzer entry point: arbitrary answers to a download, read as the engine reads them: a transfer
// proxy whose attachments stream into the engine's download sink (an unpacker in a fresh temporary
// folder). The first byte's lowest bit makes the rest the body of a well-formed DIME answer; without
// it the rest is the whole answer, HTTP header included. Nothing may crash or leak, content that
// came inline stays within the transfer answer's bound, a main file the download names lies inside
// the sink's folder, and a download that names none leaves no folder behind. A kept folder goes
// after each input.
#include "ClientLib/Sources/TransferAttachment.h"
#include "ServiceBinding/Attachments.h"
#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/ContextSettings.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/tests/MemoryTransport.h"
#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamer.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QString folder;
    QString mainFile;
    {
        // The sink outlives the proxy, which points at it.
        ClientLib09::DownloadSink sink;
        sarvolt::Service service(sarvolt::ContextUse::Transfer);
        MemoryTransport transport(service.context());
        if (data[0] & 1)
            transport.setAnswerBody(rest, "application/dime");
        else
            transport.setAnswer(rest);
        sarvolt::receiveAttachmentsInto(service, sink);
        sarvolt::xsd__base64Binary content;
        const int result = service.DownloadFile08(L"F1", L"CP1", L"J1", 0, content);
        if (sink.unpacker())
            folder = sink.unpacker()->destinationPath();
        const bool arrived = result == sarvolt::kCallOk && sink.unpacker() && sarvolt::cameThrough(content, sink);
        if (result == sarvolt::kCallOk && !sarvolt::cameThrough(content, sink)
            && std::uint64_t(content.__size) > sarvolt::kTransferAnswerLimit) {
            std::fprintf(stderr, "inline content of %d bytes was read\n", content.__size);
            std::abort();
        }
        mainFile = arrived ? sink.keepMainFile() : QString();
        if (!mainFile.isEmpty() && !mainFile.startsWith(folder + QLatin1Char('/'))) {
            std::fprintf(stderr, "main file outside the download folder: %s\n", qPrintable(mainFile));
            std::abort();
        }
    }
    if (mainFile.isEmpty() && !folder.isEmpty() && QFileInfo::exists(folder)) {
        std::fprintf(stderr, "a download that failed left its folder: %s\n", qPrintable(folder));
        std::abort();
    }
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
    return 0;
}
