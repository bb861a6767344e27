/*
 * Turns the user-jobs requests in the server's journal into the work that the client's start-up is
 * compared with. The data goes through in steps: requestMessages() rebuilds the messages, fetch()
 * posts them, answerTexts() unwraps the answers, and the texts then feed both readerPass() and
 * recordsBytes(). The last of these starts this same program again, where runRecordsSide() builds
 * the records and prints their size. The steps share no state; each takes the list the one before
 * it returned.
 */
#include "UserJobsReplay.h"

#include "BenchReport.h"
#include "ClientLib/Sources/ClientRequest.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/UserJobsAnswer.h"
#include "Mantlelib/Requests/AnswerReader.h"
#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/WideText.h"
#include "ServiceBinding/tests/MemoryTransport.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <curl/curl.h>
#include <libxml/xmlreader.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

namespace UserJobsReplay {

namespace {

// curl may call this many times for one answer, so it appends. Returning anything but the full
// byte count would make curl abort the transfer.
size_t appendTo(char* data, size_t size, size_t count, void* answer)
{
    static_cast<QByteArray*>(answer)->append(data, qsizetype(size * count));
    return size * count;
}

// A document with the one request, as the engine's request documents hold it.
QString requestDocument(int id, const QString& data)
{
    // The data goes in last, so a "%1" inside it is not taken for a placeholder. It is not
    // escaped, so it must already be valid as element content.
    return QStringLiteral("<RequestList><Request Id=\"%1\" Type=\"%2\">%3</Request></RequestList>")
        .arg(id)
        .arg(int(ClientLib09::UserJobsRequestKind))
        .arg(data);
}

} // namespace

QList<QByteArray> requestMessages(const QList<TorvexTestServer::ClientRequestRecord>& requests)
{
    QList<QByteArray> messages;
    // Counts only the requests that are kept: user-jobs, another kind, user-jobs gives the ids 1
    // and 2.
    int id = 0;
    for (const TorvexTestServer::ClientRequestRecord& request : requests) {
        if (request.kind != ClientLib09::UserJobsRequestKind)
            continue;
        sarvolt::Service service;
        MemoryTransport transport(service.context());
        transport.setAnswerBody("");
        std::string ignored;
        // Called only to have the message written; the result and the answer text are ignored, and
        // the body is taken from the transport.
        service.SendClientRequest(sarvolt::toWide(requestDocument(++id, request.data)), ignored);
        messages << transport.requestBody();
    }
    return messages;
}

bool fetch(const QList<QByteArray>& messages, const QString& url, const QString& user, const QString& password,
    QList<QByteArray>* answers)
{
    // On failure the list keeps the answers that came before the failed one.
    answers->clear();
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return false;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: text/xml; charset=utf-8");
    headers = curl_slist_append(headers, "SOAPAction: \"\"");
    // curl keeps just a pointer to the list, so it has to live until the last transfer is done.
    const std::unique_ptr<curl_slist, void (*)(curl_slist*)> headerList(headers, curl_slist_free_all);
    const QByteArray endpoint = url.toUtf8();
    const QByteArray credentials = (user + QLatin1Char(':') + password).toUtf8();
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, endpoint.constData());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_USERPWD, credentials.constData());
    // curl unpacks the body itself, so appendTo() receives plain bytes and the sizes are unpacked
    // sizes.
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendTo);
    // The engine's calls ask the server to close each connection.
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    qsizetype lastSize = 0;
    for (const QByteArray& message : messages) {
        // Room for an answer like the last one, as the engine sizes its block by the answer's length.
        QByteArray answer;
        // An eighth is added as slack: after an answer of 8,000,000 bytes, 9,000,000 are reserved.
        // The first answer starts with none.
        answer.reserve(lastSize + lastSize / 8);
        // curl does not copy the body; it reads from the message, which the caller's list keeps
        // alive during the transfer.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, message.constData());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, long(message.size()));
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
        long status = 0;
        if (curl_easy_perform(handle) != CURLE_OK
            || curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
            return false;
        // Read before the move, which leaves the answer without its bytes.
        lastSize = answer.size();
        answers->append(std::move(answer));
    }
    return true;
}

QList<QByteArray> answerTexts(const QList<QByteArray>& answers)
{
    QList<QByteArray> texts;
    for (const QByteArray& answer : answers) {
        sarvolt::Service service;
        MemoryTransport transport(service.context());
        transport.setAnswerBody(answer);
        std::string text;
        // The request text doesn't matter, as the transport already holds the answer. One failure
        // drops the texts read so far, so a caller never gets a partial list.
        if (service.SendClientRequest(L"", text) != sarvolt::kCallOk)
            return {};
        texts << QByteArray::fromStdString(text);
    }
    return texts;
}

bool readerPass(const QList<QByteArray>& texts)
{
    for (const QByteArray& text : texts) {
        xmlTextReaderPtr reader = xmlReaderForMemory(text.constData(), int(text.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        int read = 0;
        // The nodes are read and ignored, so the pass costs parsing alone. The loop ends with 0 at
        // the end of the document and -1 on an error or a reader that could not be created.
        while ((read = xmlTextReaderRead(reader)) == 1) {
        }
        xmlFreeTextReader(reader);
        if (read != 0)
            return false;
    }
    return true;
}

long long recordsBytes(const QList<QByteArray>& texts)
{
    QTemporaryFile file;
    if (!file.open())
        return -1;
    {
        // The texts go through a file that is closed before the other process starts, so
        // everything is written out by then. The temporary file is removed when this function
        // returns.
        QDataStream out(&file);
        out << texts;
    }
    file.close();
    QProcess side;
    side.start(QCoreApplication::applicationFilePath(), {QStringLiteral("records"), file.fileName()});
    // Waits without a time limit; a process that could not be started also ends up here.
    if (!side.waitForFinished(-1) || side.exitStatus() != QProcess::NormalExit || side.exitCode() != 0) {
        std::fprintf(stderr, "records: %s\n", side.readAllStandardError().constData());
        return -1;
    }
    bool isNumber = false;
    const long long bytes = side.readAllStandardOutput().trimmed().toLongLong(&isNumber);
    return isNumber ? bytes : -1;
}

int runRecordsSide(const QString& fileName)
{
    // Taken before the texts are loaded, as the base that is subtracted at the end.
    const long long before = BenchReport::residentBytes();
    // Declared outside the block: the records stay alive for the second measurement, while the
    // texts and the file are gone by then.
    std::vector<JobInfo09> records;
    {
        QList<QByteArray> texts;
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        QDataStream in(&file);
        in >> texts;
        // Each text is moved into its reader, so its bytes need not outlive its turn in the loop.
        for (QByteArray& text : texts) {
            QVCore::AnswerReader reader(std::move(text));
            // Moves on to the first Request element, where the answer is read. Without one the
            // reader runs to the end, and the check below judges the result.
            while (reader.readNext() && !(reader.isStartElement() && reader.name() == "Request")) {
            }
            ClientLib09::UserJobsAnswer answer = ClientLib09::readUserJobsAnswer(reader, 1, QStringLiteral("Server"));
            if (reader.hasError() || !answer.hasResult)
                return 2;
            // Moved rather than copied, so that the records' contents are not held twice.
            records.insert(records.end(), std::make_move_iterator(answer.jobs.begin()),
                std::make_move_iterator(answer.jobs.end()));
        }
    }
    std::printf("%lld\n", BenchReport::residentBytes() - before);
    // The exit codes tell the failures apart: 1 for a file that can't be opened, 2 for an answer
    // that can't be read, 3 for no records. recordsBytes() turns each into -1.
    return records.empty() ? 3 : 0;
}

} // namespace UserJobsReplay
