// The memory a client-request answer costs while the client takes it in: a SendClientRequest answer
// of about 64 MB (a user-jobs document, escaped inside the SOAP envelope, as servers send it) read
// by the binding, handed to the engine as UTF-8 and read through by the answer reader. The figure is
// the peak resident memory added, relative to the answer's bytes on the wire; goal: at most 3 times.
// For comparison the same text is also taken in the way wide answers are (a wide string, then UTF-16,
// then UTF-8); each way runs in a process of its own, so neither inherits the other's heap.
#include "BenchReport.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/WideText.h"
#include "ServiceBinding/tests/MemoryTransport.h"

#include "Mantlelib/Requests/AnswerReader.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <string>

namespace {

constexpr int kJobs = 130000;

QByteArray escapedDocument()
{
    QByteArray text = "&lt;RequestList&gt;&lt;Request Id=\"1\" Status=\"Complete\"&gt;&lt;Result&gt;&lt;UserJobsList&gt;";
    for (int i = 0; i < kJobs; ++i) {
        text += "&lt;UserJobs&gt;&lt;Prefix&gt;J" + QByteArray::number(i)
            + "&lt;/Prefix&gt;&lt;Name&gt;Spring brochure " + QByteArray::number(i)
            + ".pdf&lt;/Name&gt;&lt;FlowName&gt;Brochures and flyers&lt;/FlowName&gt;"
              "&lt;MetadataXmlString&gt;&amp;lt;ValueDescription Type=\"metadatafields\"&amp;gt;&amp;lt;Customer "
              "LocalizedTagName=\"Customer\" Type=\"string\"&amp;gt;ACME &amp;amp;amp; Sons&amp;lt;/Customer&amp;gt;"
              "&amp;lt;/ValueDescription&amp;gt;&lt;/MetadataXmlString&gt;"
              "&lt;State&gt;Waiting for approval — Prüfung&lt;/State&gt;&lt;/UserJobs&gt;\n";
    }
    return text + "&lt;/UserJobsList&gt;&lt;/Result&gt;&lt;/Request&gt;&lt;/RequestList&gt;";
}

QByteArray envelope(const char* operation, const char* element, const QByteArray& text)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "xmlns:sarvolt=\"http://tempuri.org/sarvolt.xsd\"><SOAP-ENV:Body><sarvolt:")
        + operation + "Response><" + element + ">" + text + "</" + element + "></sarvolt:" + operation
        + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

int readThrough(QByteArray utf8)
{
    QVCore::AnswerReader reader(std::move(utf8));
    int elements = 0;
    while (reader.readNext())
        elements += reader.isStartElement() ? 1 : 0;
    return reader.hasError() ? -1 : elements;
}

// One way of taking the answer in, in this process: prints the peak added and the answer's bytes.
int measure(bool wide)
{
    sarvolt::Service service;
    MemoryTransport transport(service.context());
    const QByteArray wire = wide ? envelope("GetFlowName", "flowName", escapedDocument())
                                 : envelope("SendClientRequest", "resultStr", escapedDocument());
    transport.setAnswerBody(wire);
    const long long before = BenchReport::residentBytes();
    if (!BenchReport::resetPeakResident() || before < 0)
        return 2;
    int elements = -1;
    if (wide) {
        std::wstring text;
        if (service.GetFlowName(L"", text) == 0) {
            QString widened = sarvolt::fromWide(text);
            text = std::wstring();
            elements = readThrough(widened.toUtf8());
        }
    } else {
        std::string text;
        if (service.SendClientRequest(L"", text) == 0) {
            QByteArray utf8 = QByteArray::fromStdString(text);
            text = std::string();
            elements = readThrough(std::move(utf8));
        }
    }
    if (elements < kJobs)
        return 3;
    std::printf("%lld %lld\n", BenchReport::peakResidentBytes() - before, (long long)wire.size());
    return 0;
}

bool runMeasurement(const QString& way, double& added, double& bytes)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {way});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        return false;
    added = figures[0].toDouble();
    bytes = figures[1].toDouble();
    return bytes > 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 2)
        return measure(arguments[1] == QLatin1String("wide"));
    double utf8Added = 0, utf8Bytes = 0, wideAdded = 0, wideBytes = 0;
    if (!runMeasurement(QStringLiteral("utf8"), utf8Added, utf8Bytes)
        || !runMeasurement(QStringLiteral("wide"), wideAdded, wideBytes)) {
        std::fprintf(stderr, "the peak resident memory cannot be measured here\n");
        return 1;
    }
    std::printf("answer of %.1f MB: %.1f MB added as UTF-8, %.1f MB through wide strings\n", utf8Bytes / 1e6,
                utf8Added / 1e6, wideAdded / 1e6);
    BenchReport::row("answers", "peakmemory_vs_answerbytes", utf8Added / utf8Bytes, 3.0);
    return 0;
}
