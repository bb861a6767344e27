// Attachments: an upload streamed through the read callbacks goes out as a DIME message, and a
// download's DIME attachment reaches the write callbacks or the result.
#include "MemoryTransport.h"
#include "TestSupport.h"

#include "ServiceBinding/Attachments.h"
#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/Service.h"

#include <QTest>

using namespace sarvolt;

namespace {

// The type string the test answers give their envelope record, and the type the upload test
// expects on the first record of a request.
constexpr char kEnvelopeUri[] = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr char kOptionsText[] = "<ClientDimeOptions requestType=\"2\"/>";

// Byte i is i * 7 % 251, so byte 35 is 245 and byte 36 is 252 % 251 = 1. The pattern repeats after
// 251 bytes, which divides no power-of-two block size, so a block of such a size that is lost,
// repeated or swapped changes the comparison.
QByteArray payload(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes;
}

// The file an upload streams: handed out exactly as asked until it ends.
struct Source
{
    QByteArray bytes;
    qsizetype pos = 0;
    bool opened = false;
    bool closed = false;
};

// The handle is the attachment's __ptr. What is returned here is what the toolkit passes on to
// read and readClose, so the same Source serves the whole upload.
void* readOpen(struct soap*, void* handle, const char*, const char*, const char*)
{
    static_cast<Source*>(handle)->opened = true;
    return handle;
}

size_t read(struct soap*, void* handle, char* buffer, size_t length)
{
    Source* source = static_cast<Source*>(handle);
    // Once pos reaches the end the difference is 0, so the callback returns 0, which tells the
    // toolkit that the stream is finished.
    const qsizetype count
        = qMin(static_cast<qsizetype>(length), source->bytes.size() - source->pos);
    memcpy(buffer, source->bytes.constData() + source->pos, static_cast<size_t>(count));
    source->pos += count;
    return static_cast<size_t>(count);
}

void readClose(struct soap*, void* handle) { static_cast<Source*>(handle)->closed = true; }

// The download side: what the write callbacks were given.
struct Sink
{
    QByteArray id;
    QByteArray type;
    QByteArray options;
    QByteArray bytes;
    bool closed = false;
};
// The open callback for writing gets no user handle, so the test passes its Sink through this
// global and must set it before the call.
Sink* g_sink = nullptr;

void* writeOpen(struct soap*, const char* id, const char* type, const char* options)
{
    g_sink->id = id;
    g_sink->type = type;
    // A DIME option starts with a two-byte type and a two-byte big-endian length, followed by the
    // text. For "srv" the length bytes are 0 and 3, giving 4 + 3 = 7 bytes. The uchar casts keep a
    // length byte above 127 from being sign-extended.
    if (options)
        g_sink->options = QByteArray(options, 4 + ((uchar(options[2]) << 8) | uchar(options[3])));
    // The returned pointer becomes the handle for write and writeClose, and the caller later finds
    // it in the content's __ptr.
    return g_sink;
}

int write(struct soap*, void* handle, const char* bytes, size_t length)
{
    static_cast<Sink*>(handle)->bytes.append(bytes, static_cast<qsizetype>(length));
    return SOAP_OK;
}

void writeClose(struct soap*, void* handle) { static_cast<Sink*>(handle)->closed = true; }

// The same two sides through the binding's own attachment functions; the source can fail after a
// number of bytes, the sink can refuse the attachment.
class StreamedSource : public AttachmentSource
{
public:
    // A negative failAt, the default, turns the failure off. The bytes are held as a member, so a
    // test may pass a temporary.
    explicit StreamedSource(const QByteArray& bytes, qsizetype failAt = -1) : m_bytes(bytes), m_failAt(failAt) {}

    void open() override { opened = true; }
    bool read(char* buffer, std::size_t length, std::size_t& count) override
    {
        // The limit is tested before a read and does not shorten one. With failAt 20000 and reads
        // of 8192 bytes, those at 0, 8192 and 16384 succeed, and the one at 24576 fails.
        if (m_failAt >= 0 && m_pos >= m_failAt)
            return false;
        // The end of the data is a successful read with count 0; a false return is kept for
        // failure.
        count = std::size_t(qMin(qsizetype(length), m_bytes.size() - m_pos));
        memcpy(buffer, m_bytes.constData() + m_pos, count);
        m_pos += qsizetype(count);
        return true;
    }
    void close() override { closed = true; }

    bool opened = false;
    bool closed = false;

private:
    QByteArray m_bytes;
    qsizetype m_failAt;
    qsizetype m_pos = 0;
};

class CollectingSink : public AttachmentSink
{
public:
    explicit CollectingSink(bool accept = true) : m_accept(accept) {}

    // Returning false refuses the attachment before any byte is written.
    bool open() override { return m_accept; }
    bool write(const char* data, std::size_t length) override
    {
        bytes.append(data, qsizetype(length));
        return true;
    }
    void close() override { closed = true; }

    QByteArray bytes;
    bool closed = false;

private:
    bool m_accept;
};

QByteArray submitAnswer()
{
    return TestSupport::requestEnvelope(
        "<sarvolt:SubmitFile08Response><outJobId>J1</outJobId></sarvolt:SubmitFile08Response>");
}

// The href in the envelope and the id of the attachment record are separate arguments, so a test
// can make them disagree. The href goes into the attribute unescaped, which lets a caller close
// the quote and add further attributes.
QByteArray dimeAnswer(
    const QByteArray& href, const QByteArray& attachmentId, const QByteArray& data)
{
    const QByteArray envelope = "<?xml version=\"1.0\"?><SOAP-ENV:Envelope"
                                " xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
                                " xmlns:sarvolt=\"http://tempuri.org/sarvolt.xsd\"><SOAP-ENV:Body>"
                                "<sarvolt:DownloadFile08Response><inSubmitData href=\""
        + href + "\"/></sarvolt:DownloadFile08Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    return TestSupport::dimeMessage({ { "id0", kEnvelopeUri, {}, envelope },
        { attachmentId, "streamer", TestSupport::dimeOption(0, "srv"), data } });
}

} // namespace

class tst_ServiceDime : public QObject
{
    Q_OBJECT

private slots:
    void streamedUploadIsADimeMessage_data()
    {
        QTest::addColumn<bool>("callerSetsChunked");
        QTest::newRow("caller sets chunked output") << true;
        QTest::newRow("caller leaves the default output") << false;
    }

    void streamedUploadIsADimeMessage()
    {
        QFETCH(bool, callerSetsChunked);
        Service service(ContextUse::Transfer);
        // Declared after the service, so it is destroyed first, while the service whose context it
        // was given still exists.
        MemoryTransport transport(service.context());
        struct soap* context = service.context();
        // With these read callbacks set, the toolkit takes an attachment's __ptr as a handle for
        // them and not as the address of the bytes.
        context->fdimereadopen = readOpen;
        context->fdimeread = read;
        context->fdimereadclose = readClose;
        if (callerSetsChunked)
            soap_set_omode(context, SOAP_IO_CHUNK);
        transport.setAnswerBody(
            TestSupport::requestEnvelope("<sarvolt:SubmitFile08Response><outJobId>J1</outJobId></"
                                         "sarvolt:SubmitFile08Response>"));

        Source source { payload(100000) };
        SubmitEntry entry;
        entry.flowId = L"flow-1";
        entry.submitPointId = L"sp-4";
        entry.jobName = L"a.pdf";
        entry.metadataXmlStr = L"<f>\n</f>";
        xsd__base64Binary content;
        // Only the address is passed, so source has to live until the call returns.
        content.__ptr = reinterpret_cast<unsigned char*>(&source);
        // Size 0 with a read handle means the length is not known in advance: the toolkit sends
        // DIME chunks until read returns 0. That needs chunked output, which the header check
        // below expects in both rows.
        content.__size = 0;
        content.type = const_cast<char*>("streamer");
        // The option is allocated in the context's memory, so the test does not free it.
        content.options = soap_dime_option(context, 0, kOptionsText);
        std::wstring jobId;
        QCOMPARE(service.SubmitFile08(entry, content, {}, 100000, jobId), 0);
        QVERIFY(jobId == L"J1");
        // Both flags are needed: opened shows that the callbacks were used, closed that the handle
        // was released by the time the call returned.
        QVERIFY(source.opened && source.closed);

        const QByteArray header = transport.requestHeader();
        QVERIFY(header.contains("\r\nContent-Type: application/dime\r\n"));
        QVERIFY(header.contains("\r\nTransfer-Encoding: chunked\r\n"));
        const QList<TestSupport::DimeRecord> records
            = TestSupport::dimeRecords(transport.requestBody());
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].id, QByteArray("cid:id0"));
        QCOMPARE(records[0].type, QByteArray(kEnvelopeUri));
        const QByteArray expected = TestSupport::fixture("requests/SubmitFile08-attachment.xml");
        QCOMPARE(TestSupport::canonicalXml(records[0].data),
            TestSupport::canonicalXml(TestSupport::requestEnvelope(expected)));
        // The record holds the envelope alone, its line feed written as a reference.
        QVERIFY(records[0].data.contains("<metadataXmlStr>&lt;f&gt;&#xA;&lt;/f&gt;</metadataXmlStr>"));
        QVERIFY(records[0].data.endsWith("</SOAP-ENV:Envelope>"));
        // A raw line feed from the metadata would bring the count to two.
        QCOMPARE(records[0].data.count('\n'), 1);
        QCOMPARE(records[1].id, QByteArray("id1"));
        QCOMPARE(records[1].type, QByteArray("streamer"));
        QCOMPARE(records[1].options, TestSupport::dimeOption(0, kOptionsText));
        QCOMPARE(records[1].data, source.bytes);
        // The call needs chunked output for itself, but the caller's own mode must be back
        // afterwards: chunked if it was set, otherwise the default. A DIME flag left on would
        // affect the next call.
        QCOMPARE(context->omode & SOAP_IO, callerSetsChunked ? SOAP_IO_CHUNK : SOAP_IO_FLUSH);
        QVERIFY(!(context->omode & SOAP_ENC_DIME));
    }

    // The next call on the same proxy goes out as plain XML again.
    void dimeModeEndsWithTheUpload()
    {
        Service service;
        MemoryTransport transport(service.context());
        // No read callbacks are set here, so __ptr and __size describe the bytes in memory. DIME
        // pads data to a multiple of four, so three bytes also show that the padding stays out of
        // the record's data.
        static unsigned char bytes[] = { 9, 8, 7 };
        xsd__base64Binary content;
        content.__ptr = bytes;
        content.__size = 3;
        content.type = const_cast<char*>("application/octet-stream");
        transport.setAnswerBody(TestSupport::requestEnvelope(""));
        int replaced;
        // The return value is not checked, because the test looks at the request alone and the
        // answer body is empty.
        service.ReplaceFile08(ReplaceEntry(), content, PushJobStatus(), 3, replaced);
        const QList<TestSupport::DimeRecord> records
            = TestSupport::dimeRecords(transport.requestBody());
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[1].data, QByteArray("\x09\x08\x07"));

        transport.setAnswerBody(TestSupport::requestEnvelope(""));
        service.CheckConnect(replaced);
        QVERIFY(transport.requestHeader().contains("Content-Type: text/xml; charset=utf-8"));
    }

    // The toolkit's own write callbacks (a call proxy: on a transfer proxy only the binding's sink
    // lifts the bound on the answer).
    void attachmentReachesTheWriteCallbacks()
    {
        Sink sink;
        // Must be in place before the download, since writeOpen dereferences it.
        g_sink = &sink;
        Service service;
        MemoryTransport transport(service.context());
        service.context()->fdimewriteopen = writeOpen;
        service.context()->fdimewrite = write;
        service.context()->fdimewriteclose = writeClose;
        const QByteArray data = payload(70000);
        transport.setAnswerBody(dimeAnswer("cid:id1", "id1", data), "application/dime");

        xsd__base64Binary content;
        QCOMPARE(service.DownloadFile08(L"f", L"c", L"j", 0, content), 0);
        // With write callbacks the content holds the handle from writeOpen and size 0, as the
        // bytes went to the sink and not into memory.
        QCOMPARE(static_cast<void*>(content.__ptr), static_cast<void*>(&sink));
        QCOMPARE(content.__size, 0);
        // The content keeps the reference as the envelope wrote it, with its cid: prefix, while
        // the sink was given the record's bare id.
        QCOMPARE(QByteArray(content.id), QByteArray("cid:id1"));
        QCOMPARE(QByteArray(content.type), QByteArray("streamer"));
        QCOMPARE(sink.id, QByteArray("id1"));
        QCOMPARE(sink.type, QByteArray("streamer"));
        QCOMPARE(sink.options, TestSupport::dimeOption(0, "srv"));
        QCOMPARE(sink.bytes, data);
        QVERIFY(sink.closed);
        g_sink = nullptr;
    }

    void streamedAttachmentPullsItsSource_data()
    {
        QTest::addColumn<bool>("compress");
        QTest::newRow("plain") << false;
        QTest::newRow("compressed") << true;
    }

    void streamedAttachmentPullsItsSource()
    {
        QFETCH(bool, compress);
        Service service(ContextUse::Transfer);
        MemoryTransport transport(service.context());
        transport.setAnswerBody(submitAnswer());
        StreamedSource source(payload(50000));
        const xsd__base64Binary content = streamedAttachment(service, source, "streamer", kOptionsText, compress);
        std::wstring jobId;
        QCOMPARE(service.SubmitFile08(SubmitEntry(), content, {}, 50000, jobId), kCallOk);
        QVERIFY(source.opened && source.closed);
        // Compares in both directions: the header must be there when compression was asked for and
        // absent when it was not.
        QCOMPARE(transport.requestHeader().contains("Content-Encoding: gzip"), compress);
        // The compressed body is not plain DIME records, so the checks below cannot parse it.
        if (compress)
            return;
        const QList<TestSupport::DimeRecord> records = TestSupport::dimeRecords(transport.requestBody());
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[1].type, QByteArray("streamer"));
        QCOMPARE(records[1].options, TestSupport::dimeOption(0, kOptionsText));
        QCOMPARE(records[1].data, payload(50000));
    }

    // A source that fails mid-stream fails the call: a short attachment never passes for the whole.
    void failingSourceFailsTheCall()
    {
        Service service(ContextUse::Transfer);
        MemoryTransport transport(service.context());
        transport.setAnswerBody(submitAnswer());
        // The source holds 50000 bytes but refuses reads from position 20000 on, so the failure
        // comes after part of the attachment was read.
        StreamedSource source(payload(50000), 20000);
        const xsd__base64Binary content = streamedAttachment(service, source, "streamer", kOptionsText, false);
        std::wstring jobId;
        QCOMPARE(service.SubmitFile08(SubmitEntry(), content, {}, 50000, jobId), SOAP_DIME_ERROR);
        // Ties the error to the source, since the call's code alone does not say which side
        // failed.
        QVERIFY(source.hasFailed());
    }

    void sinkReceivesTheAttachment()
    {
        Service service(ContextUse::Transfer);
        MemoryTransport transport(service.context());
        CollectingSink sink;
        // The sink is attached before the call and has to outlive it.
        QVERIFY(receiveAttachmentsInto(service, sink));
        transport.setAnswerBody(dimeAnswer("cid:id1", "id1", payload(70000)), "application/dime");
        xsd__base64Binary content;
        QCOMPARE(service.DownloadFile08(L"f", L"c", L"j", 0, content), kCallOk);
        QVERIFY(cameThrough(content, sink));
        QCOMPARE(sink.bytes, payload(70000));
        QVERIFY(sink.closed);
    }

    // Only the envelope of a DIME answer is held to the XML bounds: an attachment is any bytes,
    // markup past the bounds too.
    void onlyTheEnvelopeOfADimeAnswerIsBounded()
    {
        Service service(ContextUse::Transfer);
        MemoryTransport transport(service.context());
        CollectingSink sink;
        QVERIFY(receiveAttachmentsInto(service, sink));
        QByteArray wide = " a=\"\"";
        wide = wide.repeated(300);
        // One element repeating the same attribute 300 times, then 300 elements that are not
        // closed. Read as XML this would be rejected, so the call succeeds only if the attachment
        // is passed through unread.
        const QByteArray markup = "<a" + wide + ">" + QByteArray("<b>").repeated(300);
        transport.setAnswerBody(dimeAnswer("cid:id1", "id1", markup), "application/dime");
        xsd__base64Binary content;
        QCOMPARE(service.DownloadFile08(L"f", L"c", L"j", 0, content), kCallOk);
        QCOMPARE(sink.bytes, markup);

        // Each piece closes the open quote and starts another attribute, so the element reads
        // href="cid:id1" b0="" b1="" up to b299="". The names differ, so the XML stays well formed
        // and the number of attributes is what fails the call.
        QByteArray names;
        for (int i = 0; i < 300; ++i)
            names += "\" b" + QByteArray::number(i) + "=\"";
        transport.setAnswerBody(dimeAnswer("cid:id1" + names, "id1", markup), "application/dime");
        QCOMPARE(service.DownloadFile08(L"f", L"c", L"j", 0, content), SOAP_OCCURS);
    }

    // Without a sink an attachment would be kept in memory: on a transfer proxy the answer's bound
    // holds for it.
    void transferWithoutSinkIsBounded()
    {
        Service service(ContextUse::Transfer);
        MemoryTransport transport(service.context());
        // The attachment alone is as large as the limit, so the envelope and the record headers
        // take the whole answer past it.
        transport.setAnswerBody(dimeAnswer("cid:id1", "id1", payload(int(kTransferAnswerLimit))), "application/dime");
        xsd__base64Binary content;
        QVERIFY(service.DownloadFile08(L"f", L"c", L"j", 0, content) != kCallOk);
    }

    void refusedAttachmentFailsTheCall()
    {
        Service service(ContextUse::Transfer);
        MemoryTransport transport(service.context());
        CollectingSink sink(false);
        QVERIFY(receiveAttachmentsInto(service, sink));
        transport.setAnswerBody(dimeAnswer("cid:id1", "id1", "abc"), "application/dime");
        xsd__base64Binary content;
        QVERIFY(service.DownloadFile08(L"f", L"c", L"j", 0, content) != kCallOk);
        // The content must not pass for a delivered attachment after a refusal, even though the
        // answer held one.
        QVERIFY(!cameThrough(content, sink));
        QVERIFY(sink.bytes.isEmpty());
    }

    void attachmentKeptInMemoryWithoutCallbacks()
    {
        Service service;
        MemoryTransport transport(service.context());
        transport.setAnswerBody(dimeAnswer("cid:id1", "id1", "abc"), "application/dime");
        xsd__base64Binary content;
        QCOMPARE(service.DownloadFile08(L"f", L"c", L"j", 0, content), 0);
        // Here __ptr points to the bytes themselves and __size is their count, 3, unlike the
        // streamed cases where the size is 0.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(content.__ptr), content.__size),
            QByteArray("abc"));
        QCOMPARE(QByteArray(content.id), QByteArray("cid:id1"));
    }

    void referenceToAnotherAttachmentFails()
    {
        Service service;
        MemoryTransport transport(service.context());
        // The envelope refers to id1 but the record is id7. The call has to fail and not return
        // content without its data.
        transport.setAnswerBody(dimeAnswer("cid:id1", "id7", "abc"), "application/dime");
        xsd__base64Binary content;
        QCOMPARE(service.DownloadFile08(L"f", L"c", L"j", 0, content), 33);
    }
};

// The tests need no GUI, so a core application is enough. The moc output is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ServiceDime)
#include "tst_ServiceDime.moc"
