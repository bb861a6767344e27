// The processing of a user-jobs answer of 20,000 jobs (about 40 MB of XML): the scheduler reads the
// answer the transport handed over and the request delivers its job records, against a libxml2
// reader pass over the same bytes, measured in the same run; goal: at most 2 times the reader pass.
// Also the peak resident memory that processing the answer adds, relative to the answer's bytes;
// goal: at most 4 times.
#include "BenchReport.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/UserJobsRequest.h"

#include "Mantlelib/Requests/BasicRequestCollector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Builds one large answer text and times two ways through it: the scheduler and request under
// test, and a bare libxml2 reader loop. Each round of the first needs a preparation step that
// creates a request and writes its id into the answer; processing then queues the request and runs
// the event loop until the request object is gone. The sink keeps the delivered job count, which
// is checked before any ratio is reported. The memory measurement comes ahead of the repeated
// rounds and shares its run with the first timing.
constexpr int kJobs = 20000;
constexpr int kRounds = 5;

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString userJob(int i)
{
    // Zero-padded to six digits, so job 42 gets J000042.
    const QString prefix = QStringLiteral("J%1").arg(i, 6, 10, QLatin1Char('0'));
    // The remainders keep every date valid: days run from 1 to 28 and hours from 0 to 23. Job 30
    // gives day 3 and hour 6, so 2011-03-03T06:06:07.089Z.
    const QString date = QStringLiteral("2011-03-%1T%2:06:07.089Z").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 24, 2, 10, QLatin1Char('0'));
    // The metadata is XML carried as text inside XML, so its markup is escaped once more: the
    // &amp; in the customer name becomes &amp;amp; in the answer.
    const QString metadata = escaped(QStringLiteral(
        "<ValueDescription Type=\"metadatafields\"><Customer LocalizedTagName=\"Customer\" Tooltip=\"Who ordered the job\" "
        "Type=\"string\" Editor=\"inline\" Subtype=\"inline\" ReadOnly=\"No\" DisplayField=\"Yes\">ACME &amp; Sons %1</Customer>"
        "<Priority LocalizedTagName=\"Priority\" Tooltip=\"\" Type=\"enum:Low;Normal;High\" Editor=\"inline\" Subtype=\"inline\" "
        "ReadOnly=\"No\" DisplayField=\"Yes\">Normal</Priority></ValueDescription>").arg(i));
    // All values go in through one arg() call, which fills repeated markers such as %1 and %6
    // everywhere and does not scan inserted values for markers. Job 42 gets type 0, point SP2 and
    // size 100000 + 42 * 977 = 141034.
    return QStringLiteral(
               "<UserJobs><Prefix>%1</Prefix><Type>%2</Type><PointId>SP%3</PointId><PointName>Approve brochures</PointName>"
               "<FlowId>F%3</FlowId><FlowName>Brochures and flyers</FlowName><Name>Spring brochure %4.pdf</Name>"
               "<FileType>PDF</FileType><FileSize>%5</FileSize><FilesCount>-1</FilesCount><Pages>12</Pages>"
               "<DimentionHor>595</DimentionHor><DimentionVer>842</DimentionVer><Modified>%6</Modified>"
               "<OnHoldSince>%6</OnHoldSince><UserName>operator</UserName><SubmittedTo>Brochures inbox</SubmittedTo>"
               "<Initiated>%6</Initiated><CheckPointName>Approve</CheckPointName><OnAlertSince>%6</OnAlertSince>"
               "<State>Waiting for approval</State><InStateSince>%6</InStateSince><ClientLock></ClientLock>"
               "<FamilyStarter>%1</FamilyStarter><MetadataXmlString>%7</MetadataXmlString>"
               "<IsRequiresMetadata>true</IsRequiresMetadata><IsAllowMultipleOutputs>false</IsAllowMultipleOutputs>"
               "<IsEnableReportViewing>true</IsEnableReportViewing><ReportFileName>report_%1.xml</ReportFileName>"
               "<IsAllowReplacingJob>true</IsAllowReplacingJob><IsJobAccessible>true</IsJobAccessible>"
               "<IsAdditionalDataComplete>false</IsAdditionalDataComplete><IsMetadataComplete>false</IsMetadataComplete>"
               "<PushConnectionList><PushConnection PushConnectionId=\"c1\" PushConnectionName=\"Print\"/>"
               "<PushConnection PushConnectionId=\"c2\" PushConnectionName=\"Archive\"/></PushConnectionList></UserJobs>\n")
        .arg(prefix, QString::number(i % 7), QString::number(i % 40), QString::number(i),
             QString::number(100000 + qint64(i) * 977), date, metadata);
}

// The answer to the request with the given id; the id is written as a fixed-width number so that
// each round can put its own in place.
QString answerTemplate()
{
    // The %1 stays open here for the request id. The job texts must contain no such marker, or the
    // later arg() would alter them too.
    QString text = QStringLiteral("<RequestList>\n <Request Id=\"%1\" Status=\"Complete\">\n  <Result>\n"
                                  "   <ObsoletePrefixList>X1;X2</ObsoletePrefixList>\n   <UserJobsList>\n");
    // Counted in UTF-16 units, not bytes; it spares the loop repeated reallocation.
    text.reserve(36 * 1024 * 1024);
    for (int i = 0; i < kJobs; ++i)
        text += userJob(i);
    text += QStringLiteral("   </UserJobsList>\n  </Result>\n </Request>\n</RequestList>\n");
    return text;
}

class JobsSink : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != ClientLib09::eventType(ClientLib09::UserJobsArrivedEventType))
            return QObject::event(event);
        // Assigned, not added up: the whole list has to arrive in one event for the final count to
        // match.
        jobs = int(static_cast<ClientLib09::UserJobsArrivedEvent*>(event)->jobs().size());
        return true;
    }
    int jobs = 0;
};

class SinkReceiver : public ClientLib09::IEventReceiver
{
public:
    // Every receiver id leads to the same sink, which lives inside this object and must not be
    // deleted by a caller.
    QObject* getReceiver(int) override { return &sink; }
    JobsSink sink;
};

// A scheduler whose server answers at once with the prepared text.
class CannedScheduler : public QVCore::BasicRequestCollector
{
public:
    CannedScheduler() : QVCore::BasicRequestCollector(10, QString(), 1, 200) {}
    QByteArray answer;

protected:
    bool sendRequest(const QString&, QByteArray& answer) override
    {
        // The parameter hides the member, hence this->. QByteArray shares its data on assignment,
        // so handing over the answer copies no bytes at this point.
        answer = this->answer;
        return true;
    }
};

double millisOf(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SinkReceiver receiver;
    const QString answerText = answerTemplate();
    const QByteArray utf8 = answerText.arg(1).toUtf8();
    std::printf("answer: %d jobs, %.1f MB\n", kJobs, utf8.size() / 1e6);

    CannedScheduler scheduler;
    // Becomes null when the request is destroyed, which is the signal the processing loop waits
    // for.
    QPointer<ClientLib09::UserJobsRequest> request;
    const auto prepare = [&] {
        request = new ClientLib09::UserJobsRequest(QStringLiteral("operator"), 24, QStringLiteral("Server"), 101,
                                                   {QStringLiteral("J1")}, nullptr);
        // Done per round because each new request has its own id, and outside the timed part.
        scheduler.answer = answerText.arg(request->getId()).toUtf8();
        // Cleared so that a count from an earlier round cannot pass for this one's.
        receiver.sink.jobs = 0;
    };
    const auto process = [&] {
        scheduler.addRequest(request);
        while (request)
            QCoreApplication::processEvents();
        // Delivers what is still queued for the sink once the request has gone, inside the
        // measured time.
        QCoreApplication::sendPostedEvents();
    };

    // Memory first, while the heap holds nothing freed by earlier rounds.
    prepare();
    // Read after the preparation, so the template and the answer itself are already in the figure
    // and are not charged to processing.
    const long long residentBefore = BenchReport::residentBytes();
    const bool peakReset = BenchReport::resetPeakResident();
    const double firstRound = millisOf(process);
    const long long added = BenchReport::peakResidentBytes() - residentBefore;

    const auto libxmlPass = [&] {
        xmlTextReaderPtr reader = xmlReaderForMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        while (xmlTextReaderRead(reader) == 1) {
        }
        xmlFreeTextReader(reader);
    };
    const std::vector<double> best = BenchReport::bestMilliseconds({{process, prepare}, {libxmlPass}}, kRounds);
    // The memory round was timed as well, so it competes for the best time.
    const double ours = std::min(firstRound, best[0]);
    const double libxml = best[1];
    if (receiver.sink.jobs != kJobs) {
        std::fprintf(stderr, "delivered %d jobs, expected %d\n", receiver.sink.jobs, kJobs);
        return 1;
    }

    std::printf("user-jobs answer processing: %8.1f ms\n", ours);
    std::printf("libxml2 reader pass:         %8.1f ms\n", libxml);
    BenchReport::row("userjobs", "processing_vs_libxml2", ours / libxml, 2.0);
    if (!peakReset || added < 0) {
        std::fprintf(stderr, "the peak resident memory cannot be measured here\n");
        return 1;
    }
    std::printf("memory added while processing: %.1f MB for an answer of %.1f MB\n", added / 1e6, utf8.size() / 1e6);
    // For example, 120 MB added for a 40 MB answer gives 3.0, within the goal.
    BenchReport::row("userjobs", "peakmemory_vs_answerbytes", double(added) / double(utf8.size()), 4.0);
    return 0;
}
