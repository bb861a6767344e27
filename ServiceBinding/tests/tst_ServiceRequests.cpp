// What the proxy sends: the request element of each operation the client calls, the HTTP
// header, the lexical forms of values, and the calling rules of the proxy itself.
#include "MemoryTransport.h"
#include "TestSupport.h"

#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/Service.h"

#include <QTest>

#include <functional>
#include <limits>

using namespace sarvolt;
using Call = std::function<int(Service&)>;
// QTest keeps column values as QVariant, which needs the function type registered as a metatype.
// The macro must stand outside any namespace and before the first addColumn or QFETCH of a Call.
Q_DECLARE_METATYPE(Call)

namespace {

// An envelope with nothing in its body. It gives the transport something to answer with, while the
// tests that use it look at the request and ignore the call's return code.
const QByteArray kEmptyAnswer = TestSupport::requestEnvelope("");

// The name selects the shape: "Job A" carries metadata and two connection ids, any other name
// leaves both empty. PushCheckpointJob is sent with the filled form and ReplaceFile08 with the
// empty one, so both are compared with a fixture.
PushJobStatus pushedJob(const std::wstring& jobName)
{
    PushJobStatus job;
    job.metadataXmlStr = jobName == L"Job A" ? L"<m/>" : L"";
    if (jobName == L"Job A")
        job.connectionIds = { L"c1", L"c2" };
    job.jobName = jobName;
    return job;
}

// Builds one RequestInfo per id and keeps the order given, so { 7, 8 } must appear in the request
// as 7 followed by 8.
std::vector<RequestInfo> requests(std::initializer_list<int> ids)
{
    std::vector<RequestInfo> list;
    for (int id : ids) {
        RequestInfo info;
        info.requestId = id;
        list.push_back(info);
    }
    return list;
}

} // namespace

// Each test creates its own Service and, where a request is to be captured, a MemoryTransport on
// that service's context. An answer is set before the call, and the request is then read back from
// the transport, so no server is involved.
class tst_ServiceRequests : public QObject
{
    Q_OBJECT

private:
    // Sends one call and returns its request body; the answer is irrelevant here.
    QByteArray send(const Call& call, Service& service, MemoryTransport& transport)
    {
        // The answer has to be in place before the call, because the proxy reads the reply within
        // the same call that sends the request.
        transport.setAnswerBody(kEmptyAnswer);
        call(service);
        return transport.requestBody();
    }

private slots:
    // Each row pairs a fixture's base name with the call that should produce it. The row label may
    // say more than the fixture name: "SubmitFile08 inline" is compared with SubmitFile08.xml. The
    // results inside the lambdas are left uninitialised because they are output arguments that
    // nothing reads afterwards.
    void requestElement_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<Call>("call");

        // Static, because the lambdas run in requestElement after this function has returned, and
        // because a lambda without captures can name a static local.
        static unsigned char bytes[] = { 1, 2, 3 };
        QTest::newRow("CheckConnect") << "CheckConnect" << Call([](Service& s) {
            int r;
            return s.CheckConnect(r);
        });
        QTest::newRow("GetCompressClientJobs") << "GetCompressClientJobs" << Call([](Service& s) {
            bool r;
            return s.GetCompressClientJobs(r);
        });
        QTest::newRow("CheckUserNameAndPass") << "CheckUserNameAndPass" << Call([](Service& s) {
            int r;
            return s.CheckUserNameAndPass(r);
        });
        QTest::newRow("CloseConnection") << "CloseConnection" << Call([](Service& s) {
            int r;
            return s.CloseConnection(r);
        });
        QTest::newRow("GetStatus") << "GetStatus" << Call([](Service& s) {
            std::vector<Status> r;
            return s.GetStatus(r);
        });
        QTest::newRow("GetJobLockStatus") << "GetJobLockStatus" << Call([](Service& s) {
            std::wstring r;
            return s.GetJobLockStatus(L"flow-1", L"cp-2", L"job-3", r);
        });
        QTest::newRow("SetJobLockStatus") << "SetJobLockStatus" << Call([](Service& s) {
            int r;
            // A negative value shows that the sign reaches the request text.
            return s.SetJobLockStatus(L"flow-1", L"cp-2", L"job-3", -1, r);
        });
        QTest::newRow("PushCheckpointJob") << "PushCheckpointJob" << Call([](Service& s) {
            int r;
            return s.PushCheckpointJob(L"flow-1", L"cp-2", L"job-3", pushedJob(L"Job A"), r);
        });
        QTest::newRow("DownloadFile08") << "DownloadFile08" << Call([](Service& s) {
            xsd__base64Binary r;
            return s.DownloadFile08(L"flow-1", L"cp-2", L"job-3", 1, r);
        });
        QTest::newRow("GetLogData09") << "GetLogData09" << Call([](Service& s) {
            LogInfoID query;
            query.requestType = 3;
            query.queryStr = L"type = 'error'";
            LogInfo r;
            return s.GetLogData09(query, r);
        });
        QTest::newRow("AbortClientRequest") << "AbortClientRequest" << Call([](Service& s) {
            std::string r;
            return s.AbortClientRequest(requests({ 7, 8 }), r);
        });
        QTest::newRow("CheckClientRequestStatus")
            << "CheckClientRequestStatus" << Call([](Service& s) {
                   std::string r;
                   return s.CheckClientRequestStatus(requests({ 42 }), r);
               });
        QTest::newRow("SendClientRequest") << "SendClientRequest" << Call([](Service& s) {
            std::string r;
            return s.SendClientRequest(L"<Data/>", r);
        });
        // The submission with content in the message: three raw bytes, one metadata field and a
        // full size of 5000000000. That size is above 4294967295, the largest unsigned 32-bit
        // value, so a narrowed size would not match the fixture.
        QTest::newRow("SubmitFile08 inline") << "SubmitFile08" << Call([](Service& s) {
            SubmitEntry entry;
            entry.flowId = L"flow-1";
            entry.submitPointId = L"sp-4";
            entry.jobName = L"a.pdf";
            entry.jobOrigin = L"/home/u/a.pdf";
            MetadataToFillClass field;
            field.mtfLabel = L"Label";
            field.mtfDataType = L"string";
            field.mtfValueIsRequired = true;
            field.mtfValue = L"v";
            xsd__base64Binary content;
            content.__ptr = bytes;
            content.__size = 3;
            std::wstring r;
            return s.SubmitFile08(entry, content, { field }, 5000000000LL, r);
        });
        // The default binary has a null pointer and size 0, which covers the request form for a
        // replacement that carries no bytes.
        QTest::newRow("ReplaceFile08 no data") << "ReplaceFile08" << Call([](Service& s) {
            ReplaceEntry entry;
            entry.flowId = L"flow-1";
            entry.checkPointId = L"cp-2";
            entry.jobId = L"job-3";
            entry.fileName = L"b.pdf";
            int r;
            return s.ReplaceFile08(entry, xsd__base64Binary(), pushedJob(L"Job B"), 0, r);
        });
        QTest::newRow("GetCheckPoints07") << "GetCheckPoints07" << Call([](Service& s) {
            std::vector<CheckPoints07> r;
            return s.GetCheckPoints07({ L"f1", L"f2" }, 0, r);
        });
    }

    void requestElement()
    {
        QFETCH(QString, fixture);
        QFETCH(Call, call);
        Service service;
        // The transport is attached to the service's own context, so it must be built before the
        // call. Being declared after the service, it is also destroyed before it.
        MemoryTransport transport(service.context());

        const QByteArray body = send(call, service, transport);

        // The fixture holds the operation's element alone; the shared envelope is wrapped around
        // it here, so a change to the envelope does not touch every fixture.
        const QByteArray expected = TestSupport::fixture("requests/" + fixture + ".xml");
        // The canonical comparison covers content and structure. Layout is outside its scope, so
        // the raw bytes are checked separately below.
        QCOMPARE(TestSupport::canonicalXml(body),
            TestSupport::canonicalXml(TestSupport::requestEnvelope(expected)));
        // The declaration and its line feed, then one line without indentation and nothing after
        // the envelope.
        QVERIFY(body.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "));
        // The single line feed is the one after the XML declaration; a second would mean
        // indentation or an unescaped line end in a value.
        QCOMPARE(body.count('\n'), 1);
        QVERIFY(body.endsWith("</SOAP-ENV:Envelope>"));
        // These searches run over the whole body, so type attributes, ids, encoding styles and a
        // SOAP header must be absent from nested elements as well as from the envelope.
        QVERIFY(!body.contains("xsi:type"));
        QVERIFY(!body.contains(" id="));
        QVERIFY(!body.contains("encodingStyle"));
        QVERIFY(!body.contains("SOAP-ENV:Header"));
    }

    void httpHeader()
    {
        Service service;
        MemoryTransport transport(service.context());
        // The endpoint has no path and a port other than 80, so the request line must use "/" and
        // the Host header must name the port.
        service.setEndpoint("http://server.example:51088");
        transport.setAnswerBody(kEmptyAnswer);
        std::vector<Status> status;
        service.GetStatus(status);

        const QByteArray header = transport.requestHeader();
        QVERIFY(header.startsWith("POST / HTTP/1.1\r\n"));
        QVERIFY(header.contains("\r\nHost: server.example:51088\r\n"));
        QVERIFY(header.contains("\r\nContent-Type: text/xml; charset=utf-8\r\n"));
        // The length counts bytes. requestBody() returns a QByteArray, so its size is the number
        // of encoded bytes, not of characters.
        QVERIFY(header.contains(
            "\r\nContent-Length: " + QByteArray::number(transport.requestBody().size()) + "\r\n"));
        // SOAPAction is sent as a quoted empty string; the header is present even though it names
        // no action.
        QVERIFY(header.contains("\r\nSOAPAction: \"\"\r\n"));
        QVERIFY(!header.contains("Authorization"));
    }

    void defaultEndpointIsLocalHostPort80()
    {
        Service service;
        // Wrapping both sides in QByteArray compares the text of the endpoint and not pointers.
        QCOMPARE(QByteArray(service.endpoint()), QByteArray("http://localhost:80"));
        MemoryTransport transport(service.context());
        transport.setAnswerBody(kEmptyAnswer);
        int result;
        service.CheckConnect(result);
        // Port 80 is the default for http, so the Host header leaves it out although the endpoint
        // spells it out.
        QVERIFY(transport.requestHeader().contains("\r\nHost: localhost\r\n"));
    }

    // The toolkit forgets the credentials after each request; the proxy hands them over again.
    void credentialsGoWithEveryCall()
    {
        Service service;
        MemoryTransport transport(service.context());
        service.setCredentials("bob", "s3cret");
        // Basic authentication sends user and password joined by a colon, in Base64. The
        // surrounding line ends make sure that a complete header line is matched.
        const QByteArray expected
            = "\r\nAuthorization: Basic " + QByteArray("bob:s3cret").toBase64() + "\r\n";
        // The first pass would succeed even if the credentials were handed over just once. The
        // second pass is the one that shows they are set again for a later call on the same
        // context.
        for (int i = 0; i < 2; ++i) {
            transport.setAnswerBody(kEmptyAnswer);
            int result;
            service.CheckConnect(result);
            QVERIFY2(transport.requestHeader().contains(expected),
                transport.requestHeader().constData());
        }
        // Clearing must also reach the context, so the next request on the same service carries no
        // Authorization line at all.
        service.clearCredentials();
        transport.setAnswerBody(kEmptyAnswer);
        int result;
        service.CheckConnect(result);
        QVERIFY(!transport.requestHeader().contains("Authorization"));
    }

    void textIsEscaped()
    {
        Service service;
        MemoryTransport transport(service.context());
        const QByteArray body = send(
            [](Service& s) {
                std::string r;
                // The input already contains an escaped ampersand. The text is data here, so it is
                // escaped again and &amp; becomes &amp;amp;, which the reader turns back into the
                // original five characters.
                return s.SendClientRequest(L"<a x=\"1\">&amp;\tb\r\nc</a>", r);
            },
            service, transport);
        // Carriage return and line feed travel as character references because an XML parser would
        // otherwise turn the pair into a single line feed. Tab and double quote need no escaping
        // inside element text.
        QVERIFY2(body.contains("<requestStr>&lt;a x=\"1\"&gt;&amp;amp;\tb&#xD;&#xA;c&lt;/a&gt;</requestStr>"),
            body.constData());
    }

    // The whole message of a request document written over several indented lines, byte for byte
    // as the service reads it: line ends as character references, tab and quote as they are, one
    // line after the declaration and nothing after the envelope.
    void multiLineRequestDocumentGolden()
    {
        Service service;
        MemoryTransport transport(service.context());
        const QByteArray body = send(
            [](Service& s) {
                std::string r;
                // The lines end in different ways on purpose: a lone line feed must become &#xA;,
                // and the pair after Hours must become &#xD;&#xA;.
                return s.SendClientRequest(L"<Request type=\"jobs\">\n"
                                           L"  <Hours>24</Hours>\r\n"
                                           L"\t<Name>a & b</Name>\n"
                                           L"</Request>\n",
                    r);
            },
            service, transport);

        // The envelope's bytes are the fixed ones of every request (requestEnvelope).
        const QByteArray expected = TestSupport::requestEnvelope(
            "<sarvolt:SendClientRequest><requestStr>"
            "&lt;Request type=\"jobs\"&gt;&#xA;"
            "  &lt;Hours&gt;24&lt;/Hours&gt;&#xD;&#xA;"
            "\t&lt;Name&gt;a &amp; b&lt;/Name&gt;&#xA;"
            "&lt;/Request&gt;&#xA;"
            "</requestStr></sarvolt:SendClientRequest>");
        // Plain byte equality, without the canonical form, so a change in escaping, spacing or
        // envelope layout fails here even when the XML means the same.
        QCOMPARE(body, expected);
        QVERIFY(transport.requestHeader().contains(
            "\r\nContent-Length: " + QByteArray::number(expected.size()) + "\r\n"));
    }

    // A metadata document travels as one escaped text in every operation that carries one.
    void multiLineMetadataIsEscaped_data()
    {
        QTest::addColumn<Call>("call");
        // Static for the same reason as the bytes above: the lambdas capture nothing and run after
        // this function has returned.
        static const std::wstring metadata = L"<fields>\n\t<field name=\"a\"/>\n</fields>";
        // Apart from the metadata the arguments are empty, default or one-letter values. The three
        // operations take the text from different records: SubmitEntry for this one, PushJobStatus
        // for the other two.
        QTest::newRow("SubmitFile08") << Call([](Service& s) {
            SubmitEntry entry;
            entry.metadataXmlStr = metadata;
            std::wstring r;
            return s.SubmitFile08(entry, xsd__base64Binary(), {}, 0, r);
        });
        QTest::newRow("ReplaceFile08") << Call([](Service& s) {
            PushJobStatus job;
            job.metadataXmlStr = metadata;
            int r;
            return s.ReplaceFile08(ReplaceEntry(), xsd__base64Binary(), job, 0, r);
        });
        QTest::newRow("PushCheckpointJob") << Call([](Service& s) {
            PushJobStatus job;
            job.metadataXmlStr = metadata;
            int r;
            return s.PushCheckpointJob(L"f", L"c", L"j", job, r);
        });
    }

    void multiLineMetadataIsEscaped()
    {
        QFETCH(Call, call);
        Service service;
        MemoryTransport transport(service.context());
        const QByteArray body = send(call, service, transport);
        QVERIFY2(body.contains("<metadataXmlStr>&lt;fields&gt;&#xA;\t&lt;field name=\"a\"/&gt;&#xA;"
                               "&lt;/fields&gt;</metadataXmlStr>"),
            body.constData());
        // The metadata contains two line feeds of its own. A count of 1 shows that both were
        // written as references and that just the one after the declaration remains.
        QCOMPARE(body.count('\n'), 1);
        QVERIFY(body.endsWith("</SOAP-ENV:Envelope>"));
    }

    void nonAsciiTextIsUtf8()
    {
        Service service;
        MemoryTransport transport(service.context());
        const QByteArray body = send(
            [](Service& s) {
                std::string r;
                // The wide string comes from a Qt literal, so toStdWString picks the encoding that
                // fits the platform's wchar_t.
                return s.SendClientRequest(QStringLiteral("Grüße €").toStdWString(), r);
            },
            service, transport);
        // Two bytes each for ü (C3 BC) and ß (C3 9F), three for the euro sign (E2 82 AC). The
        // literal is split before the "e" because that letter is a hex digit and would otherwise
        // be read as part of the \x9f escape.
        QVERIFY(body.contains("<requestStr>Gr\xc3\xbc\xc3\x9f"
                              "e \xe2\x82\xac</requestStr>"));
    }

    void emptyListsWriteNothing()
    {
        Service service;
        MemoryTransport transport(service.context());
        const QByteArray body = send(
            [](Service& s) {
                std::string r;
                // An empty list adds no child element, so the operation's element is expected with
                // nothing inside it.
                return s.AbortClientRequest({}, r);
            },
            service, transport);
        QCOMPARE(TestSupport::canonicalXml(body),
            TestSupport::canonicalXml(
                TestSupport::requestEnvelope("<sarvolt:AbortClientRequest/>")));
    }

    // The limits of a signed 64-bit value and zero. The smallest has a magnitude one larger than
    // the largest, so code that negates a value before printing it would overflow on that row.
    void int64Extremes_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("largest") << std::numeric_limits<qint64>::max()
                                 << QByteArray("9223372036854775807");
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                                  << QByteArray("-9223372036854775808");
        QTest::newRow("zero") << qint64(0) << QByteArray("0");
    }

    void int64Extremes()
    {
        QFETCH(qint64, value);
        QFETCH(QByteArray, text);
        Service service;
        MemoryTransport transport(service.context());
        const QByteArray body = send(
            [value](Service& s) {
                std::wstring r;
                // The lambda captures the number, so it goes through the same parameter as a real
                // file size. The other arguments stay empty.
                return s.SubmitFile08(SubmitEntry(), xsd__base64Binary(), {}, value, r);
            },
            service, transport);
        QVERIFY(body.contains("<fullSubmitSize>" + text + "</fullSubmitSize>"));
    }

    void noContextReturns20AndLeavesResult()
    {
        // The derived class passes a null context to the base constructor, giving a proxy on which
        // no request can be made.
        struct NoContextService : Service
        {
            NoContextService()
                : Service(nullptr, ContextUse::Calls)
            {
            }
        } service;
        QVERIFY(!service.context());
        // 77 is an arbitrary marker: if the call wrote to its result before finding that there is
        // no context, the marker would be gone.
        int number = 77;
        QCOMPARE(service.CheckConnect(number), kNoContext);
        QCOMPARE(number, 77);
        std::vector<Status> status(2);
        // The number is written out here while the first check uses kNoContext, so changing the
        // constant alone makes the test fail. The list keeps its two elements, so a caller's
        // earlier data survives the failed call.
        QCOMPARE(service.GetStatus(status), 20);
        QCOMPARE(status.size(), size_t(2));
        LogInfo log;
        log.totalNum = 5;
        QCOMPARE(service.GetLogData09(LogInfoID(), log), 20);
        QCOMPARE(log.totalNum, 5);
    }

    void failedConnectLeavesResult()
    {
        Service service;
        MemoryTransport transport(service.context());
        // Refusal has to be set up before the call. Unlike the case above there is a context, so
        // the failure comes from connecting; the test asks for a nonzero code without fixing which
        // one.
        transport.refuseConnections();
        int number = 77;
        QVERIFY(service.CheckConnect(number) != 0);
        // A caller therefore has to look at the return code, since the result still holds its old
        // value.
        QCOMPARE(number, 77);
    }
};

QTEST_GUILESS_MAIN(tst_ServiceRequests)
#include "tst_ServiceRequests.moc"
