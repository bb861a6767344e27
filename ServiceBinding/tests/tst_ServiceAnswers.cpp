// How the proxy reads answers: lenient matching of children, lists, references, faults, value
// forms, the bare GetLogData09 answer, and the limits and clean-up around every call.
#include "MemoryTransport.h"
#include "TestSupport.h"

#include "ServiceBinding/AnswerBounds.h"
#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/WideText.h"

#include <QFile>
#include <QTest>

#include <limits>

using namespace sarvolt;

namespace {

QByteArray answer(const QString& name) { return TestSupport::fixture("answers/" + name + ".xml"); }

// The content goes in as it stands, neither escaped nor checked, so callers can build ill-formed
// answers. Only the prefixes SOAP-ENV and sarvolt are declared.
QByteArray soap11(const QByteArray& bodyContent)
{
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope"
           " xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
           " xmlns:sarvolt=\"http://tempuri.org/sarvolt.xsd\"><SOAP-ENV:Body>"
        + bodyContent + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QString text(const std::wstring& value) { return fromWide(value); }

// An HTTP answer with the status line's status, the content type and the body.
QByteArray httpAnswer(const QByteArray& status, const QByteArray& contentType, const QByteArray& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType + "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The page a gateway, or a web server, writes for a status.
QByteArray errorPage(const QByteArray& title)
{
    return "<html>\r\n<head><title>" + title + "</title></head>\r\n<body>\r\n<center><h1>" + title
        + "</h1></center>\r\n<hr><center>gateway</center>\r\n</body>\r\n</html>\r\n";
}

// The HTTP answer with the body deflated.
QByteArray deflated(const QByteArray& body)
{
    // qCompress puts a four-byte length before the zlib stream. It has to go, since HTTP's deflate
    // coding is the zlib stream alone.
    const QByteArray compressed = qCompress(body, 9).mid(4);
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Encoding: deflate\r\nContent-Length: "
        + QByteArray::number(compressed.size()) + "\r\n\r\n" + compressed;
}

// A deflated HTTP answer of the operation whose result element holds size 'x' characters.
QByteArray deflatedAnswer(const char* operation, const char* element, int size)
{
    // A run of one character deflates to a tiny part of its size, which gives answers that are
    // small on the wire and large once inflated.
    return deflated(soap11(QByteArray("<sarvolt:") + operation + "Response><" + element + ">"
        + QByteArray(size, 'x') + "</" + element + "></sarvolt:" + operation + "Response>"));
}

// An answer to CheckConnect whose result element has the attributes and is followed by unknown
// content nesting the levels deep (the envelope, its body and the response are three more).
QByteArray shapedAnswer(int attributes, int unknownDepth)
{
    // Numbering keeps the names distinct (256 attributes run from a0 to aff), because an element
    // with the same attribute twice is ill-formed and would fail for another reason than its
    // count.
    QByteArray names;
    for (int i = 0; i < attributes; ++i)
        names += " a" + QByteArray::number(i, 16) + "=\"\"";
    return soap11("<sarvolt:CheckConnectResponse><result" + names + ">1</result>"
        + QByteArray("<x>").repeated(unknownDepth) + QByteArray("</x>").repeated(unknownDepth)
        + "</sarvolt:CheckConnectResponse>");
}

// A proxy whose calls read the prepared answer.
struct Fixture
{
    // Has to stay before transport, which is initialised from this proxy's context and is
    // destroyed before it.
    Service service;
    MemoryTransport transport { service.context() };

    explicit Fixture(const QByteArray& body) { transport.setAnswerBody(body); }
};


// What a string reader makes of `content` as the text of a SendClientRequest answer, the answer
// handed over in pieces of `pieceSize` bytes; with the context's error code.
struct ReadText
{
    QByteArray text;
    int error = SOAP_OK;
};
using TextReader = char** (*)(struct soap*, const char*, char**, const char*);

enum class Framing { ContentLength, Chunked };

// The body in chunks of at most 1,000 bytes: an answer whose length the reader does not know.
QByteArray chunkedAnswer(const QByteArray& body)
{
    QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n"
                        "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    for (qsizetype at = 0; at < body.size(); at += 1000) {
        const QByteArray chunk = body.mid(at, 1000);
        answer += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return answer + "0\r\n\r\n";
}

// Walks the toolkit's receive steps by hand as far as the resultStr element and lets the given
// reader take it from there. Both readers thus start at the same point of the same content, with
// nothing of the proxy's own call code in between.
ReadText readAnswerText(TextReader reader, const QByteArray& content, int pieceSize,
    Framing framing = Framing::ContentLength)
{
    Service service;
    MemoryTransport transport(service.context());
    transport.setPieceSize(pieceSize);
    const QByteArray body = soap11("<sarvolt:SendClientRequestResponse><resultStr>" + content
        + "</resultStr><next>1</next></sarvolt:SendClientRequestResponse>");
    if (framing == Framing::Chunked)
        transport.setAnswer(chunkedAnswer(body));
    else
        transport.setAnswerBody(body);
    struct soap* context = service.context();
    char* text = nullptr;
    ReadText result;
    // The steps run in order and the first that fails stops the chain. The begin functions return
    // an error code, while the reader returns a pointer that is null on failure. The -1 covers a
    // failure for which the context recorded no code, so it cannot pass as SOAP_OK.
    if (soap_begin_recv(context) || soap_envelope_begin_in(context) || soap_recv_header(context)
        || soap_body_begin_in(context)
        || soap_element_begin_in(context, "sarvolt:SendClientRequestResponse", 0, nullptr)
        || !reader(context, "resultStr", &text, nullptr)
        // The end tag was left in place for the toolkit: the next element reads normally.
        || soap_element_begin_in(context, "next", 0, nullptr))
        result.error = context->error ? context->error : -1;
    // Copies the characters, which belong to the context and go with the proxy on return. A null
    // pointer from a failed read becomes an empty array.
    result.text = text;
    return result;
}

// What a string writer puts out for `content` as the resultStr element in the context's mode, and
// the length its counting pass gives.
struct WrittenText
{
    QByteArray bytes;
    std::size_t counted = 0;
    int error = SOAP_OK;
};
using TextWriter = int (*)(struct soap*, const char*, int, char* const*, const char*);

// Runs the writer twice on a bare context, first to count and then to write, as the toolkit does
// when it has to announce a length before sending. Tests can then compare the announced length as
// well as the bytes.
WrittenText writeAnswerText(TextWriter writer, const QByteArray& content, soap_mode mode)
{
    struct soap* context = soap_new();
    WrittenText written;
    // fsend is a plain function pointer, so its lambda can capture nothing; the context's user
    // pointer carries the target array to it.
    context->user = &written.bytes;
    context->fsend = [](struct soap* sending, const char* data, size_t length) {
        static_cast<QByteArray*>(sending->user)->append(data, qsizetype(length));
        return SOAP_OK;
    };
    // Copies up to the first zero byte, so content must not contain one.
    char* text = soap_strdup(context, content.constData());
    // With SOAP_IO_LENGTH set the writer adds to count and sends nothing. The count starts from
    // zero so that it covers this element alone.
    context->mode = mode | SOAP_IO_LENGTH;
    context->count = 0;
    written.error = writer(context, "resultStr", -1, &text, nullptr);
    written.counted = context->count;
    // Unbuffered: every piece goes straight to fsend.
    context->mode = mode;
    if (!written.error)
        written.error = writer(context, "resultStr", -1, &text, nullptr);
    // Managed objects go first, then the context's other memory, the copied text included, then
    // the context itself. The result holds its own bytes and outlives all three.
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
    return written;
}

// A text of escaped markup longer than the context's receive buffer.
QByteArray longEscapedMarkup()
{
    // Mixes named, decimal and hexadecimal references with plain text. The running number changes
    // the length of the items, so references fall at differing places relative to a buffer's end.
    QByteArray text;
    for (int i = 0; text.size() < 200000; ++i)
        text += "&lt;Job n=&quot;" + QByteArray::number(i) + " &amp; &#xE9;&#233;&apos;s&quot;&gt;x&lt;/Job&gt;\n";
    return text;
}
} // namespace

class tst_ServiceAnswers : public QObject
{
    Q_OBJECT

private slots:
    void listItemsInDocumentOrder()
    {
        Fixture f(answer("GetStatus-three"));
        std::vector<Status> status;
        QCOMPARE(f.service.GetStatus(status), 0);
        QCOMPARE(status.size(), size_t(3));
        QCOMPARE(text(status[0].mServerName), QString("Alpha"));
        QCOMPARE(text(status[0].mStatus), QString("Connected"));
        QCOMPARE(text(status[0].mFlavourName), QString("Pro"));
        QCOMPARE(status[0].mReleaseVersionNumber, 9);
        QCOMPARE(text(status[0].mReleaseType), QString("Release"));
        QCOMPARE(status[0].mReleaseTypeNumber, 3);
        QCOMPARE(status[0].mUpdateVersionNumber, -2);
        QCOMPARE(text(status[0].mOperatingSystemName), QString("Linux"));
        QCOMPARE(text(status[1].mServerName), QString("Beta"));
        QVERIFY(status[1].mStatus.empty());
        // An empty item keeps every default.
        QVERIFY(status[2].mServerName.empty());
        QCOMPARE(status[2].mReleaseVersionNumber, 0);
    }

    void noItemsGiveAnEmptyList()
    {
        Fixture f(answer("GetStatus-empty"));
        // Starts with two items, so an empty list afterwards shows that the call clears what the
        // caller passed in.
        std::vector<Status> status(2);
        QCOMPARE(f.service.GetStatus(status), 0);
        QVERIFY(status.empty());
    }

    // Children in any order, with any prefix; unknown children with content skipped; of a
    // repeated single member the first wins; numbers are trimmed.
    void lenientRecord()
    {
        Fixture f(answer("GetStatus-lenient"));
        std::vector<Status> status;
        QCOMPARE(f.service.GetStatus(status), 0);
        QCOMPARE(status.size(), size_t(1));
        QCOMPARE(text(status[0].mServerName), QString("Alpha"));
        QCOMPARE(text(status[0].mStatus), QString("Connected"));
        QCOMPARE(status[0].mReleaseVersionNumber, 9);
        QCOMPARE(text(status[0].mOperatingSystemName), QString("Linux"));
    }

    void lenientRecordInReverseOrderWithRepeats()
    {
        Fixture f(answer("GetJobsAdditionalInfo-twice"));
        std::vector<AdditionalInfo> info;
        QCOMPARE(f.service.GetJobsAdditionalInfo({}, info), 0);
        QCOMPARE(info.size(), size_t(1));
        QCOMPARE(info[0].status, 1);
        QCOMPARE(text(info[0].jobId), QString("j"));
        QCOMPARE(info[0].size, qint64(-5));
        QCOMPARE(info[0].files, 3);
        QCOMPARE(text(info[0].modified), QString("m"));
        QVERIFY(info[0].fileType.empty());
    }

    void soap12Envelope()
    {
        Fixture f(answer("GetStatus-soap12"));
        std::vector<Status> status;
        QCOMPARE(f.service.GetStatus(status), 0);
        QCOMPARE(status.size(), size_t(1));
        QCOMPARE(text(status[0].mServerName), QString("Alpha"));
    }

    void innerListsDoNotCarryOver()
    {
        Fixture f(answer("GetCheckPoints07-inner"));
        std::vector<CheckPoints07> flows;
        QCOMPARE(f.service.GetCheckPoints07({ L"f1" }, 1, flows), 0);
        QCOMPARE(flows.size(), size_t(1));
        QCOMPARE(flows[0].checkPoints.size(), size_t(2));
        QCOMPARE(flows[0].checkPoints[0].cpJobs.size(), size_t(2));
        QCOMPARE(text(flows[0].checkPoints[0].cpJobs[1].jobId), QString("j2"));
        // The first check point has two jobs and this one none; a list not emptied between records
        // would show the first one's jobs here.
        QVERIFY(flows[0].checkPoints[1].cpJobs.empty());
    }

    void int64ExtremesAndNestedRecords()
    {
        Fixture f(answer("GetUserJobs-int64"));
        std::vector<UserJob> jobs;
        QCOMPARE(f.service.GetUserJobs(24, 0, jobs), 0);
        QCOMPARE(jobs.size(), size_t(2));
        // The largest 64-bit value, 9223372036854775807, survives only if the text is read as an
        // integer. Going through a double would round it up to a power of two.
        QCOMPARE(jobs[0].size, std::numeric_limits<qint64>::max());
        QCOMPARE(text(jobs[0].holdConnection.connName), QString("Hold"));
        QCOMPARE(jobs[0].pushConnections.size(), size_t(2));
        QCOMPARE(text(jobs[0].pushConnections[1].connId), QString("p2"));
        QCOMPARE(jobs[1].size, std::numeric_limits<qint64>::min());
        QVERIFY(jobs[1].isRequiresMetadata);
        QVERIFY(jobs[1].pushConnections.empty());
    }

    void anonymousResultTakesAnyFirstChild()
    {
        Fixture f(answer("CheckConnect-anyName"));
        int result = 0;
        QCOMPARE(f.service.CheckConnect(result), 0);
        QCOMPARE(result, 1);
    }

    void textForms_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nested markup") << "SendClientRequest-nested"
                                       << "<Result a=\"1\">x</Result>";
        QTest::newRow("escaped markup") << "SendClientRequest-escaped"
                                        << "<Result a=\"1\">x</Result>";
        QTest::newRow("white space kept") << "SendClientRequest-whitespace"
                                          << "  ";
        QTest::newRow("nil") << "SendClientRequest-nil"
                             << "";
        QTest::newRow("UTF-8 and character references")
            << "SendClientRequest-utf8" << QStringLiteral("<R n=\"Grüße €\">\U0001F600é</R>");
    }

    void textForms()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, expected);
        Fixture f(answer(fixture));
        // The old value makes the nil row meaningful: the string must be replaced by an empty one,
        // not left alone.
        std::string result = "old";
        QCOMPARE(f.service.SendClientRequest(L"", result), 0);
        QCOMPARE(QString::fromStdString(result), expected);
    }

    // The binding's own reader of answer texts gives what the toolkit's string reader gives, for
    // every form of content and wherever the network cuts the answer.
    void answerTextReadsAsTheToolkitReads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("pieceSize");
        // References must be decoded exactly once: &amp;amp; comes out as &amp; and not as a bare
        // ampersand. The upper-case X in &#X43; is outside XML's grammar, but the test asks just
        // for agreement with the toolkit.
        const QList<QPair<const char*, QByteArray>> contents = {
            {"escaped markup", "&lt;R a=&quot;1&quot; b=&apos;2&apos;&gt;x &amp;amp; y&lt;/R&gt;"},
            {"character references", "&#65;&#x42;&#X43;&#0068;&#xe9;&#x20AC;"},
            {"UTF-8 and line ends", "Gr\xc3\xbc\xc3\x9f\xe2\x82\xac \xf0\x9f\x98\x80\r\na\rb\tc\n"},
            {"nested markup after text", "a&lt;b<x y=\"1\">c&amp;</x>d&amp;e"},
            {"CDATA", "x<![CDATA[<a>&amp;]]>y&gt;"},
            {"comment", "x<!--c&amp;-->y&lt;"},
            {"empty", ""},
            {"white space", "  \n "},
            {"longer than the receive buffer", longEscapedMarkup()},
        };
        // Nine contents in five piece sizes make 45 rows. The small sizes cut inside references,
        // line ends and multi-byte characters: one byte at a time, &lt; arrives in four parts.
        for (const auto& [name, content] : contents) {
            for (const int pieceSize : {1, 2, 3, 7, 0})
                QTest::addRow("%s, pieces of %d", name, pieceSize) << content << pieceSize;
        }
    }

    void answerTextReadsAsTheToolkitReads()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, pieceSize);
        const ReadText own = readAnswerText(soap_in_xsd__answerText, content, pieceSize);
        const ReadText toolkit = readAnswerText(sarvolt::soap_in_string, content, pieceSize);
        // Both error codes are checked before the texts, since two readers that both failed would
        // agree on an empty text.
        QCOMPARE(own.error, SOAP_OK);
        QCOMPARE(toolkit.error, SOAP_OK);
        QCOMPARE(own.text, toolkit.text);
    }

    // Without a length to size the text by, the reader grows it as the answer comes.
    void answerTextOfUnknownLength()
    {
        for (const QByteArray& content : {longEscapedMarkup(), QByteArray("a&lt;b<x>c</x>d&amp;e"), QByteArray()}) {
            for (const int pieceSize : {3, 0}) {
                const ReadText own = readAnswerText(soap_in_xsd__answerText, content, pieceSize, Framing::Chunked);
                // The reference is read from the same content without chunked framing, so the
                // expected text does not depend on how chunks are handled.
                const ReadText toolkit = readAnswerText(sarvolt::soap_in_string, content, pieceSize);
                QCOMPARE(own.error, SOAP_OK);
                QCOMPARE(own.text, toolkit.text);
            }
        }
    }

    // A character reference longer than six characters is read whole; the toolkit's reader
    // stopped after six and kept the ';' as text.
    void answerTextLongCharacterReferences()
    {
        for (const int pieceSize : {1, 3, 0}) {
            // Hexadecimal 1F600 and decimal 128512 are the same character, and the leading zeros
            // of the third reference do not change its value, 41, the letter A.
            const ReadText own = readAnswerText(
                soap_in_xsd__answerText, "&#x1F600;&#128512;&#x00000041;", pieceSize);
            QCOMPARE(own.error, SOAP_OK);
            // The literal is split before A because A is a hexadecimal digit and would otherwise
            // be taken into the \x80 escape.
            QCOMPARE(own.text, QByteArray("\xf0\x9f\x98\x80\xf0\x9f\x98\x80" "A"));
        }
    }

    // Entity references XML does not define make the answer ill-formed: the read fails, wherever
    // the network cuts it, and the call reports it.
    void answerTextWithUndefinedEntityFails_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("HTML entity") << QByteArray("a&nbsp;b");
        QTest::newRow("bare ampersand") << QByteArray("a & b");
        // Here the '<' of the end tag comes where ';' is due; the reader must report that and not
        // run on into the tag.
        QTest::newRow("unterminated before the end tag") << QByteArray("a&amp");
        QTest::newRow("reference to no character") << QByteArray("&#0;");
        // Code points D800 to DFFF are halves of UTF-16 pairs and no characters of their own;
        // 10FFFF is the last code point, so the next row is one past it.
        QTest::newRow("surrogate") << QByteArray("&#xD800;");
        QTest::newRow("past the last character") << QByteArray("&#x110000;");
        QTest::newRow("empty reference") << QByteArray("&#;");
        QTest::newRow("overlong") << "&" + QByteArray(40, 'a') + ";";
    }

    void answerTextWithUndefinedEntityFails()
    {
        QFETCH(QByteArray, content);
        for (const int pieceSize : {1, 3, 0}) {
            const ReadText own = readAnswerText(soap_in_xsd__answerText, content, pieceSize);
            QCOMPARE(own.error, SOAP_SYNTAX_ERROR);
        }
        Service service;
        MemoryTransport transport(service.context());
        transport.setAnswerBody(soap11(
            "<sarvolt:SendClientRequestResponse><resultStr>" + content + "</resultStr></sarvolt:SendClientRequestResponse>"));
        // A failed call leaves this string as the caller had it, unlike the scalar, list and
        // record results checked further down, which go back to their defaults.
        std::string result = "kept";
        QVERIFY(service.SendClientRequest(L"", result) != SOAP_OK);
        QCOMPARE(result, std::string("kept"));
    }

    void answerTextWritesAsTheToolkitWrites_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray everyByte;
        // Starts at 1 because a zero byte would end the C string handed to the writers. The bytes
        // from 128 up form no valid UTF-8 in this order; what counts is that both writers treat
        // them alike.
        for (int c = 1; c < 256; ++c)
            everyByte += char(c);
        QTest::newRow("every byte") << everyByte;
        QTest::newRow("markup") << QByteArray("<Job name=\"a & b\">it's > 1</Job>");
        QTest::newRow("line breaks and tabs") << QByteArray("one\r\ntwo\n\tthree\n");
        QTest::newRow("utf-8") << QByteArray("Gr\xc3\xbc\xc3\x9f\x65 \xe6\xbc\xa2 \xf0\x9f\x98\x80");
        QTest::newRow("plain") << QByteArray("plain");
        QTest::newRow("escapes only") << QByteArray("&&<<>>\x7f\x01");
        QTest::newRow("empty") << QByteArray();
        QByteArray answer;
        // The text already contains &amp;, whose ampersand is escaped once more on writing and
        // becomes &amp;amp;. Reading it back then gives the original text.
        for (int i = 0; answer.size() < 300000; ++i)
            answer += "<Job n=\"" + QByteArray::number(i) + "\">\n <Name>a &amp; b</Name>\n</Job>\n";
        QTest::newRow("long answer") << answer;
        // Long stretches without anything to escape, two of them 16383 and 16384 characters, one
        // to either side of a power-of-two step, each followed by a character that must be
        // escaped.
        QTest::newRow("runs longer than a piece")
            << QByteArray(40000, 'x') + "&" + QByteArray(16383, 'y') + "<" + QByteArray(16384, 'z') + ">";
    }

    // The fast writer's bytes and count are the toolkit's, in the binding's mode and in others.
    void answerTextWritesAsTheToolkitWrites()
    {
        QFETCH(QByteArray, content);
        // The first mode is the one the binding's contexts use. Mode 0 lacks SOAP_C_UTFSTRING, the
        // flag that makes the toolkit treat char strings as UTF-8, so bytes above 127 take another
        // path there.
        const soap_mode modes[] = {SOAP_C_UTFSTRING, 0, SOAP_C_UTFSTRING | SOAP_XML_CANONICAL,
            SOAP_C_UTFSTRING | SOAP_C_NILSTRING};
        for (const soap_mode mode : modes) {
            const WrittenText own = writeAnswerText(soap_out_xsd__answerText, content, mode);
            const WrittenText toolkit = writeAnswerText(sarvolt::soap_out_string, content, mode);
            QCOMPARE(own.error, SOAP_OK);
            QCOMPARE(toolkit.error, SOAP_OK);
            QCOMPARE(own.bytes, toolkit.bytes);
            // A length counted this way can go out as Content-Length before the body. One byte too
            // few or too many would leave the receiver with a cut text or waiting for more.
            QCOMPARE(own.counted, toolkit.counted);
        }
    }

    void booleans_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QByteArray("true") << 0 << true;
        QTest::newRow("padded true") << QByteArray(" true ") << 0 << true;
        QTest::newRow("1") << QByteArray("1") << 0 << true;
        // Digits are judged by their value, so a leading zero does no harm, while 2 is rejected
        // although it is a number. The words are matched in lower case, with white space around
        // them allowed.
        QTest::newRow("01") << QByteArray("01") << 0 << true;
        QTest::newRow("false") << QByteArray("false") << 0 << false;
        QTest::newRow("0") << QByteArray("0") << 0 << false;
        QTest::newRow("TRUE") << QByteArray("TRUE") << 4 << false;
        QTest::newRow("yes") << QByteArray("yes") << 4 << false;
        QTest::newRow("2") << QByteArray("2") << 4 << false;
    }

    void booleans()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, code);
        QFETCH(bool, expected);
        Fixture f(soap11("<sarvolt:GetCompressClientJobsResponse><param-2>" + value
            + "</param-2></sarvolt:GetCompressClientJobsResponse>"));
        // Starts at the opposite of the expected value, so a call that never touches the result
        // cannot pass. For the rejected forms this also shows the reset to false.
        bool result = !expected;
        QCOMPARE(f.service.GetCompressClientJobs(result), code);
        QCOMPARE(result, expected);
    }

    void emptyBoolElementIsFalse()
    {
        Fixture f(soap11("<sarvolt:GetJobsHeavyInfoResponse><jobsInfo><pages>3</pages></jobsInfo>"
                         "</sarvolt:GetJobsHeavyInfoResponse>"));
        std::vector<HeavyInfo> info;
        QCOMPARE(f.service.GetJobsHeavyInfo({}, info), 0);
        QCOMPARE(info.at(0).pages, 3);
    }

    void numberWithWrongSchemaTypeFails()
    {
        Fixture f(answer("GetJobsAdditionalInfo-types"));
        std::vector<AdditionalInfo> info;
        QCOMPARE(f.service.GetJobsAdditionalInfo({}, info), 4);
        // The type error fails the whole call and the list comes back empty, so a caller never
        // gets a record with a number silently left out.
        QVERIFY(info.empty());
    }

    // A fault in place of the answer: the fault's class as code, the result at its default.
    void faults_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("code");
        QTest::newRow("client") << "Fault-client" << 1;
        QTest::newRow("server") << "Fault-server" << 2;
        QTest::newRow("service's own code") << "Fault-own" << 12;
        // This row and the two after it are GetStatus answers that the reading itself turns down.
        // The caller learns of them through the same return code as of a fault the service sent.
        QTest::newRow("header entry that must be understood") << "GetStatus-mustUnderstand" << 8;
        QTest::newRow("envelope element inside the response") << "GetStatus-envelopeChild" << 3;
        QTest::newRow("reference to no element") << "GetStatus-missingId" << 25;
    }

    void faults()
    {
        QFETCH(QString, fixture);
        QFETCH(int, code);
        Fixture f(answer(fixture));
        // One item to begin with, so the check below shows that a failed call empties the list.
        std::vector<Status> status(1);
        QCOMPARE(f.service.GetStatus(status), code);
        QVERIFY(status.empty());
    }

    // What a call's code tells its caller about the peer, from what the toolkit really answers.
    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("outcome");
        QTest::newRow("answered") << answer("CheckConnect-anyName") << int(CallOutcome::Succeeded);
        // The empty array is a marker: outcomes() makes the transport refuse the connection for it
        // instead of answering.
        QTest::newRow("unreachable") << QByteArray() << int(CallOutcome::Unreachable);
        QTest::newRow("fault") << answer("Fault-server") << int(CallOutcome::Refused);
        // For status 500 the body decides. A SOAP fault shows that the service itself refused the
        // call; the HTML page and the empty body further down give HttpError for the same status.
        QTest::newRow("fault with its HTTP 500") << httpAnswer("500 Internal Server Error", "text/xml; charset=utf-8",
                                                        answer("Fault-server"))
                                                 << int(CallOutcome::Refused);
        QTest::newRow("fault of the client's call with its HTTP 400")
            << httpAnswer("400 Bad Request", "text/xml; charset=utf-8", answer("Fault-client")) << int(CallOutcome::Refused);
        // Status 401 means refused credentials with or without a page, whereas a 404 page counts
        // as a plain refusal and the 5xx pages as HttpError.
        QTest::newRow("credentials refused") << QByteArray("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n")
                                             << int(CallOutcome::LogInRefused);
        QTest::newRow("credentials refused with a page")
            << httpAnswer("401 Unauthorized", "text/html", errorPage("401 Unauthorized")) << int(CallOutcome::LogInRefused);
        QTest::newRow("not found") << httpAnswer("404 Not Found", "text/html", errorPage("404 Not Found"))
                                   << int(CallOutcome::Refused);
        // Pages of a gateway, or of a server that failed: no verdict of the server.
        QTest::newRow("500 page") << httpAnswer("500 Internal Server Error", "text/html", errorPage("500 Internal Server Error"))
                                  << int(CallOutcome::HttpError);
        QTest::newRow("500 without a body") << QByteArray("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n")
                                            << int(CallOutcome::HttpError);
        QTest::newRow("502 page") << httpAnswer("502 Bad Gateway", "text/html", errorPage("502 Bad Gateway"))
                                  << int(CallOutcome::HttpError);
        QTest::newRow("503 page") << httpAnswer("503 Service Temporarily Unavailable", "text/html",
                                         errorPage("503 Service Temporarily Unavailable"))
                                  << int(CallOutcome::HttpError);
        QTest::newRow("504 page") << httpAnswer("504 Gateway Time-out", "text/html", errorPage("504 Gateway Time-out"))
                                  << int(CallOutcome::HttpError);
        // The status reports success but the body is no SOAP envelope, so neither a result nor an
        // HTTP error can be told from it.
        QTest::newRow("page with 200") << httpAnswer("200 OK", "text/html", errorPage("Sign in")) << int(CallOutcome::NoAnswer);
        QTest::newRow("not an answer") << QByteArray("\x16\x03\x01 garbage") << int(CallOutcome::NoAnswer);
    }

    void outcomes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, outcome);
        Service service;
        MemoryTransport transport(service.context());
        // The row's first bytes choose how it is sent. Text starting with '<' is a bare envelope
        // and gets a plain HTTP header from the transport. Anything else goes out untouched,
        // whether a full HTTP answer or the garbage row.
        if (answer.isEmpty())
            transport.refuseConnections();
        else if (answer.startsWith("HTTP/") || !answer.startsWith("<"))
            transport.setAnswer(answer);
        else
            transport.setAnswerBody(answer);
        int result = 0;
        QCOMPARE(int(outcomeOf(service.CheckConnect(result))), outcome);
    }

    void outcomeOfTheToolkitCodes()
    {
        QCOMPARE(outcomeOf(kCallOk), CallOutcome::Succeeded);
        QCOMPARE(outcomeOf(SOAP_SSL_ERROR), CallOutcome::TlsFailed);
        QCOMPARE(outcomeOf(kNoContext), CallOutcome::NotSent);
    }

    // Who gave each outcome, and whether the call may have reached the server: only the server's
    // answer or refusal is a verdict on its work, and only a call that never left surely did none.
    void speakers_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("speaker");
        QTest::addColumn<bool>("mayHaveReached");
        // Outcome and speaker go through the table as int and are cast back in speakers(). The
        // lambda's typed parameters keep the two from being swapped within a row.
        const auto row = [](const char* name, CallOutcome outcome, Speaker speaker, bool reached) {
            QTest::newRow(name) << int(outcome) << int(speaker) << reached;
        };
        row("succeeded", CallOutcome::Succeeded, Speaker::Server, true);
        row("refused", CallOutcome::Refused, Speaker::Server, true);
        row("log-in refused", CallOutcome::LogInRefused, Speaker::Server, true);
        row("HTTP error page", CallOutcome::HttpError, Speaker::Between, true);
        row("reset", CallOutcome::Reset, Speaker::Between, true);
        row("lost", CallOutcome::Lost, Speaker::Between, true);
        row("no answer", CallOutcome::NoAnswer, Speaker::Between, true);
        // Nobody as speaker does not mean that nothing happened: after a time-out or a cancelled
        // call the server may have done the work, so repeating the call may do it twice. The last
        // four rows are the ones that rule this out.
        row("timed out", CallOutcome::TimedOut, Speaker::Nobody, true);
        row("cancelled", CallOutcome::Cancelled, Speaker::Nobody, true);
        row("not found", CallOutcome::NotFound, Speaker::Nobody, false);
        row("unreachable", CallOutcome::Unreachable, Speaker::Nobody, false);
        row("TLS failed", CallOutcome::TlsFailed, Speaker::Nobody, false);
        row("not sent", CallOutcome::NotSent, Speaker::Nobody, false);
    }

    void speakers()
    {
        QFETCH(int, outcome);
        QFETCH(int, speaker);
        QFETCH(bool, mayHaveReached);
        QCOMPARE(int(speakerOf(CallOutcome(outcome))), speaker);
        QCOMPARE(mayHaveReachedServer(CallOutcome(outcome)), mayHaveReached);
    }

    void faultResetsScalarResult()
    {
        Fixture f(answer("Fault-server"));
        // A value other than the default, so the 0 below can only come from a reset by the failed
        // call.
        int result = 5;
        QCOMPARE(f.service.CheckConnect(result), 2);
        QCOMPARE(result, 0);
    }

    void headerEntryForAnotherNodeIsSkipped()
    {
        // SOAP lets a header entry name the node it is meant for. One that must be understood
        // binds that node alone, so the call succeeds here, while the same demand without another
        // addressee gives code 8 in faults().
        Fixture f(answer("GetStatus-mustUnderstandElsewhere"));
        std::vector<Status> status;
        QCOMPARE(f.service.GetStatus(status), 0);
    }

    // Elements after the response are dropped, and the response element is matched by its
    // local name like every other element.
    void toleratedAroundTheResponse_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("record element after the response") << "GetStatus-trailingStatus";
        QTest::newRow("unknown element after the response") << "GetStatus-trailingUnknown";
        QTest::newRow("response in another namespace") << "GetStatus-otherNamespace";
    }

    void toleratedAroundTheResponse()
    {
        QFETCH(QString, fixture);
        Fixture f(answer(fixture));
        std::vector<Status> status;
        QCOMPARE(f.service.GetStatus(status), 0);
        // Exactly one item: a record element that follows the response must not be added to the
        // list.
        QCOMPARE(status.size(), size_t(1));
        QCOMPARE(text(status[0].mServerName), QString("Alpha"));
    }

    void referenceTakesTheReferencedValues()
    {
        Fixture f(answer("GetStatus-href"));
        std::vector<Status> status;
        QCOMPARE(f.service.GetStatus(status), 0);
        // The item takes over the values of the element it refers to, and that element does not
        // count as a second item.
        QCOMPARE(status.size(), size_t(1));
        QCOMPARE(text(status[0].mServerName), QString("Referenced"));
    }

    void malformedAfterResponseLeavesDefault()
    {
        Fixture f(answer("CheckConnect-unclosedBody"));
        int result = 5;
        QVERIFY(f.service.CheckConnect(result) != 0);
        // The failure comes after the response element, and still the scalar is at its default: a
        // result counts only when the whole envelope could be read. GetLogData09 differs, as
        // logInfoKeepsWhatWasReadOnLateFailure shows.
        QCOMPARE(result, 0);
    }

    void logInfoIsTheBodyElement()
    {
        // This answer has no response element around it: the record stands directly in the SOAP
        // body, and its members are read from there.
        Fixture f(answer("LogInfo-bare"));
        LogInfo log;
        QCOMPARE(f.service.GetLogData09(LogInfoID(), log), 0);
        QCOMPARE(log.totalNum, 2);
        QCOMPARE(log.minRecId, 3);
        QCOMPARE(log.maxRecId, 4);
        QVERIFY(log.isExistRec);
        // Runs of recList around other members land in one list, in document order.
        QCOMPARE(log.recList.size(), size_t(2));
        QCOMPARE(log.recList[0].recId, 3);
        QCOMPARE(text(log.recList[0].message), QString("<m/>"));
        QCOMPARE(log.recList[1].recId, 4);
        QCOMPARE(text(log.recList[1].type), QString("error"));
    }

    void logInfoInTheServiceNamespace()
    {
        Fixture f(answer("LogInfo-prefixed"));
        LogInfo log;
        QCOMPARE(f.service.GetLogData09(LogInfoID(), log), 0);
        QCOMPARE(log.totalNum, 5);
    }

    void logInfoWrappedIsRejected()
    {
        Fixture f(answer("LogInfo-wrapped"));
        LogInfo log;
        // Set beforehand so that the 0 below proves the reset: a wrapped record is refused and
        // leaves no earlier value behind.
        log.totalNum = 9;
        QVERIFY(f.service.GetLogData09(LogInfoID(), log) != 0);
        QCOMPARE(log.totalNum, 0);
    }

    void logInfoKeepsWhatWasReadOnLateFailure()
    {
        Fixture f(answer("LogInfo-unclosedBody"));
        LogInfo log;
        QVERIFY(f.service.GetLogData09(LogInfoID(), log) != 0);
        // The members read before the envelope broke stay in the caller's record despite the error
        // code. Callers must therefore go by the code and not by whether the record is filled.
        QCOMPARE(log.totalNum, 5);
    }

    void inlineBinary()
    {
        Fixture f(answer("DownloadFile08-inline"));
        xsd__base64Binary content;
        QCOMPARE(f.service.DownloadFile08(L"f", L"c", L"j", 0, content), 0);
        // Takes pointer and size together, because binary content has no terminator and may hold
        // zero bytes.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(content.__ptr), content.__size),
            QByteArray("\x01\x02\x03\x04\x05"));
        // In the toolkit a set id marks content that travels as an attachment; inline content must
        // leave it null.
        QVERIFY(!content.id);
    }

    void emptyBinary()
    {
        Fixture f(answer("DownloadFile08-empty"));
        xsd__base64Binary content;
        QCOMPARE(f.service.DownloadFile08(L"f", L"c", L"j", 0, content), 0);
        // Empty content is a success with a null pointer and size 0, so callers have to look at
        // the size before they touch the pointer.
        QVERIFY(!content.__ptr);
        QCOMPARE(content.__size, 0);
        QVERIFY(!content.id && !content.type && !content.options);
    }

    void attachmentReferenceWithoutAttachmentFails()
    {
        Fixture f(answer("DownloadFile08-attachment"));
        xsd__base64Binary content;
        // A reference with nothing behind it has to be an error. Reported as success it would look
        // just like the empty content above, and a lost file would pass for an empty one.
        QCOMPARE(f.service.DownloadFile08(L"f", L"c", L"j", 0, content), 33);
    }

    // The answer's objects are released once the result is copied out ...
    void answerMemoryReleasedAfterCall()
    {
        Fixture f(answer("GetUserJobs-int64"));
        std::vector<UserJob> jobs;
        QCOMPARE(f.service.GetUserJobs(24, 0, jobs), 0);
        // clist heads the toolkit's list of managed objects, and null means they are gone. The
        // name read on the next line still works because the result holds copies.
        QVERIFY(!f.service.context()->clist);
        QCOMPARE(text(jobs[0].name), QString("big"));
    }

    // ... except binary content, which points into the context until the next call.
    void binaryResultValidUntilNextCall()
    {
        Fixture f(answer("DownloadFile08-inline"));
        xsd__base64Binary content;
        QCOMPARE(f.service.DownloadFile08(L"f", L"c", L"j", 0, content), 0);
        QCOMPARE(content.__size, 5);
        // Reads the last byte through the pointer after the call has returned, when the other
        // answers' objects would already be released.
        QCOMPARE(content.__ptr[4], static_cast<unsigned char>(5));
        // The next call on the same proxy ends the content's life; its pointer must not be used
        // from here on.
        f.transport.setAnswerBody(answer("GetStatus-empty"));
        std::vector<Status> status;
        QCOMPARE(f.service.GetStatus(status), 0);
        QVERIFY(!f.service.context()->clist);
    }

    void contextSettings()
    {
        Service calls;
        QCOMPARE(calls.context()->send_timeout, kSendTimeoutSeconds);
        QCOMPARE(calls.context()->recv_timeout, kReceiveTimeoutSeconds);
        QCOMPARE(calls.context()->recv_maxlength, kAnswerSizeLimit);
        // Ignoring namespaces is what lets elements with any prefix, and a response in another
        // namespace, be matched by local name. Strict mode would turn unknown children into errors
        // and so must stay off.
        QVERIFY(calls.context()->imode & SOAP_XML_IGNORENS);
        QVERIFY(!(calls.context()->imode & SOAP_XML_STRICT));
        QVERIFY(calls.context()->imode & SOAP_C_UTFSTRING);
        Service transfer(ContextUse::Transfer);
        QCOMPARE(transfer.context()->recv_timeout, kReceiveTimeoutSeconds);
        // Zero switches the toolkit's total limit off, since a streamed download may be of any
        // length. What may come inline is bounded separately, as inlineDownloadContentIsBounded
        // checks.
        QCOMPARE(transfer.context()->recv_maxlength, quint64(0));
    }

    // The size bound counts inflated bytes: a small compressed answer cannot grow past it.
    void answerSizeBoundHoldsAfterInflation()
    {
        const QByteArray deflated = deflatedAnswer("GetFlowName", "flowName", 200000);
        QVERIFY(deflated.size() < 10000);
        Service service;
        MemoryTransport transport(service.context());
        // The compressed answer is under 10,000 bytes and would pass this bound if wire bytes were
        // counted. Its 200,000 inflated characters do not.
        service.context()->recv_maxlength = 100000;
        transport.setAnswer(deflated);
        std::wstring result;
        QVERIFY(service.GetFlowName(L"", result) != 0);
        QVERIFY(result.empty());

        // The same answer under a larger bound succeeds, which shows that the failure above came
        // from the bound and not from the compression.
        service.context()->recv_maxlength = 1000000;
        transport.setAnswer(deflated);
        QCOMPARE(service.GetFlowName(L"", result), 0);
        QCOMPARE(result.size(), size_t(200000));
    }

    // Text answers cost less memory per byte and have a larger bound of their own; the context's
    // bound holds again for the next call.
    void textAnswersHaveTheirOwnBound()
    {
        Service service;
        MemoryTransport transport(service.context());
        // The same 100,000 that makes GetFlowName fail on 200,000 characters. Here the call passes
        // because it works under the text bound for its duration and then puts this value back.
        service.context()->recv_maxlength = 100000;
        transport.setAnswer(deflatedAnswer("SendClientRequest", "resultStr", 200000));
        std::string text;
        QCOMPARE(service.SendClientRequest(L"", text), 0);
        QCOMPARE(text.size(), size_t(200000));
        QCOMPARE(service.context()->recv_maxlength, quint64(100000));
        QVERIFY(kTextAnswerSizeLimit > kAnswerSizeLimit);
    }

    // A transfer proxy reads no more than its bound before an attachment streams: a download whose
    // content comes inline fails instead of being decoded whole into memory.
    void inlineDownloadContentIsBounded_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("read");
        QTest::newRow("small") << 3000 << true;
        // Base64 turns three bytes into four characters, 3,000 bytes into 4,000. Content as large
        // as the bound itself is therefore certainly past it once encoded, even before the
        // envelope is added.
        QTest::newRow("past the bound") << int(kTransferAnswerLimit) << false;
    }

    void inlineDownloadContentIsBounded()
    {
        QFETCH(int, bytes);
        QFETCH(bool, read);
        Service service(ContextUse::Transfer);
        MemoryTransport transport(service.context());
        transport.setAnswerBody(soap11("<sarvolt:DownloadFile08Response><inSubmitData>"
            + QByteArray(bytes, 'x').toBase64() + "</inSubmitData></sarvolt:DownloadFile08Response>"));
        xsd__base64Binary content;
        const int code = service.DownloadFile08(L"f", L"c", L"j", 0, content);
        // Compares success alone, as the code for the refusal is not fixed here. The size is
        // looked at only after a successful read.
        QCOMPARE(code == 0, read);
        if (read)
            QCOMPARE(content.__size, bytes);
    }

    // Unknown content is passed over up to the nesting bound, an element's attributes up to theirs.
    void answersWithinTheBoundsAreRead_data()
    {
        QTest::addColumn<int>("attributes");
        QTest::addColumn<int>("depth");
        // 253 unknown elements inside the envelope, its body and the response make 256 levels, the
        // deepest that is still read. The corpus answer nested 257 deep is refused with
        // SOAP_LEVEL.
        QTest::newRow("deepest") << 0 << 256 - 3;
        // 256 attributes on one element are still read; the corpus answer with 257 is refused with
        // SOAP_OCCURS.
        QTest::newRow("widest") << 256 << 0;
    }

    void answersWithinTheBoundsAreRead()
    {
        QFETCH(int, attributes);
        QFETCH(int, depth);
        Fixture f(shapedAnswer(attributes, depth));
        int result = 0;
        QCOMPARE(f.service.CheckConnect(result), 0);
        QCOMPARE(result, 1);
        // A compressed answer is looked at as inflated.
        result = 0;
        f.transport.setAnswer(deflated(shapedAnswer(attributes, depth)));
        QCOMPARE(f.service.CheckConnect(result), 0);
        QCOMPARE(result, 1);
    }

    // Crafted answers past the bounds (the fuzz corpus keeps them) are refused before the toolkit
    // parses them, plain and compressed alike, also as the second answer a context reads.
    void craftedAnswersAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        for (const char* name : { "CheckConnect-element-with-257-attributes",
                 "CheckConnect-element-with-20000-attributes", "CheckConnect-element-with-20000-attributes-gzip" })
            QTest::newRow(name) << QString(name) << int(SOAP_OCCURS);
        // The nested markup of SendClientRequest becomes part of a text result, and the depth
        // bound applies to it all the same.
        for (const char* name : { "CheckConnect-nested-257-deep", "CheckConnect-unknown-content-nested-20000-deep",
                 "CheckConnect-nested-20000-deep-gzip", "SendClientRequest-markup-nested-20000-deep" })
            QTest::newRow(name) << QString(name) << int(SOAP_LEVEL);
    }

    void craftedAnswersAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QFile file(QStringLiteral(ANSWER_CORPUS_DIR "/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        // The corpus's first byte chooses the operation; its high bit, a body under a plain header.
        const QByteArray crafted = input.mid(1);
        Service service;
        MemoryTransport transport(service.context());
        // Each round first reads a normal answer on the same context. The second round thus shows
        // that a refusal neither spoils later calls nor is forgotten, and that the scan starts
        // afresh for each answer.
        for (int round = 0; round < 2; ++round) {
            transport.setAnswerBody(answer("GetStatus-three"));
            std::vector<Status> status;
            QCOMPARE(service.GetStatus(status), 0);
            if (uchar(input[0]) & 0x80)
                transport.setAnswerBody(crafted);
            else
                transport.setAnswer(crafted);
            // The operation is taken from the file's name, not from the low bits of its first
            // byte; the text result and the number each need their own call and check.
            if (name.startsWith(QLatin1String("SendClientRequest"))) {
                std::string text;
                QCOMPARE(service.SendClientRequest(L"<RequestList/>", text), code);
                QVERIFY(text.empty());
            } else {
                int result = 0;
                QCOMPARE(service.CheckConnect(result), code);
                QCOMPARE(result, 0);
            }
            QCOMPARE(outcomeOf(code), CallOutcome::NoAnswer);
        }
    }

    // The bounds' scan judges an answer the same whatever pieces the toolkit hands it in: text
    // passed over in runs, escaped markup, what follows the root, DIME framing and attachments.
    void shapeIsJudgedAlikeInAnyPieces_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("code");
        // 300 open elements, well past the 256 allowed, and never closed: the verdict falls while
        // the document is still going down.
        const QByteArray deep = QByteArray("<a>").repeated(300);
        // The '<' inside a quoted attribute value and the <d> inside the comment open no element.
        // A scan that counted each '<' would go wrong on them.
        QTest::newRow("within") << QByteArray("<a><b x='1' y=\"<\">text &lt;c&gt;<!-- <d> --></b></a>") << int(SOAP_OK);
        QTest::newRow("nested too deep") << QByteArray("<r>text") + deep << int(SOAP_LEVEL);
        // 300 escaped tags are plain text and add no level below r.
        QTest::newRow("escaped markup") << QByteArray("<r>") + QByteArray("&lt;a&gt;").repeated(300) + "</r>"
                                        << int(SOAP_OK);
        // Once the root is closed, what follows is no longer judged, so the same 300 elements pass
        // here.
        QTest::newRow("after the root") << QByteArray("<r/>") + deep << int(SOAP_OK);
        // The attributes share one name: the scan counts them and does not compare names.
        QTest::newRow("too many attributes") << QByteArray("<r>") + "<a" + QByteArray(" x='1'").repeated(300) + "/>"
                                             << int(SOAP_OCCURS);
        // The <x> stands in the part's header, before the empty line that starts its content, and
        // so is not taken for an element.
        QTest::newRow("mime part") << QByteArray("--b\r\nContent-Type: text/xml <x>\r\n\r\n<r>t</r>") << int(SOAP_OK);
        QTest::newRow("mime part too deep") << QByteArray("--b\r\n\r\n<r>") + deep << int(SOAP_LEVEL);
        // The second record is an attachment, whose bytes are not judged even when they look like
        // deeply nested markup.
        QTest::newRow("dime envelope") << dimeRecord("<r>t &lt;a&gt;</r>", true) + dimeRecord(deep, false) << int(SOAP_OK);
        // The first record's chunk flag makes the second a continuation of the envelope. Its 300
        // elements then nest below r and s and count.
        QTest::newRow("dime envelope in chunks") << dimeRecord("<r><s>t", true, true) + dimeRecord(deep, false)
                                                 << int(SOAP_LEVEL);
    }

    void shapeIsJudgedAlikeInAnyPieces()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, code);
        // Single bytes split each token, five bytes split them at shifting places, and the full
        // size gives the undivided scan the others must agree with.
        for (const int piece : {1, 5, int(document.size())}) {
            // Each piece size gets a scan of its own, reset before its first piece, so no count
            // carries over from the previous round.
            AnswerShape shape;
            shape.reset();
            for (qsizetype at = 0; at < document.size(); at += piece)
                shape.scan(document.constData() + at, size_t(std::min<qsizetype>(piece, document.size() - at)));
            QCOMPARE(shape.result(), code);
        }
    }

private:
    // One DIME record: its data, the first record's flag, and whether the next record goes on with it.
    static QByteArray dimeRecord(const QByteArray& data, bool first, bool chunked = false)
    {
        const QByteArray type("text/xml");
        // The twelve header bytes start as zero, so the lengths of the options and the id, which
        // are not filled in below, say that the record has neither.
        QByteArray record(12, '\0');
        // The upper five bits hold version 1, which gives 0x08; 0x04 marks the first record of a
        // message and 0x01 one that the next record continues. A first record in chunks starts
        // with 0x0d.
        record[0] = char(0x08 | (first ? 0x04 : 0) | (chunked ? 0x01 : 0));
        record[6] = char(type.size() >> 8);
        record[7] = char(type.size());
        // Writes the data length with the highest byte first: the 900 bytes of 300 "<a>" tags
        // become 0, 0, 3, 0x84.
        for (int at = 0; at < 4; ++at)
            record[8 + at] = char(data.size() >> (8 * (3 - at)));
        // Fields are filled up to a multiple of four, while the header gives their length without
        // the filling. Seven bytes get one more; for a multiple of four the outer remainder turns
        // 4 into 0.
        const auto padding = [](qsizetype size) { return QByteArray((4 - size % 4) % 4, '\0'); };
        return record + type + padding(type.size()) + data + padding(data.size());
    }
};

QTEST_GUILESS_MAIN(tst_ServiceAnswers)
#include "tst_ServiceAnswers.moc"
