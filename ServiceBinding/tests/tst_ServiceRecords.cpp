// The service's records as values: defaults, resets, copies, and the element order in which a
// record is written.
#include "TestSupport.h"

#include "ServiceBinding/Service.h"

#include <QTest>

#include <sstream>
#include <type_traits>

using namespace sarvolt;

// File sizes can exceed what 32 bits hold, so a narrower type for either member, or a LONG64 that
// is not 8 bytes wide, stops the build here instead of cutting values short at run time.
static_assert(std::is_same_v<decltype(UserJob::size), LONG64> && sizeof(LONG64) == 8);
static_assert(std::is_same_v<decltype(AdditionalInfo::size), LONG64>);
// With a virtual destructor, deleting a derived record through a UserJob pointer is well defined.
static_assert(std::has_virtual_destructor_v<UserJob>);

namespace {

// Writes one record as an element of the given name, through its own writer.
template <typename Record> QByteArray written(const Record& record, const char* tag)
{
    // The writer needs a toolkit context even though nothing is sent. With os set, gSOAP writes to
    // the string stream rather than to a socket or standard output.
    struct soap* context = soap_new();
    std::ostringstream out;
    context->os = &out;
    // Tree mode writes nested data in place, without id and href references, so the record can be
    // written without a preceding serialize pass.
    soap_set_omode(context, SOAP_XML_TREE);
    soap_begin_send(context);
    // An id of -1 and an empty type string keep the id and xsi:type attributes out of the start
    // tag.
    record.soap_out(context, tag, -1, "");
    // Ending the send flushes the context's buffer. Reading the stream before this could return a
    // cut-off element.
    soap_end_send(context);
    // Managed objects go first, then the context's remaining data, then the context itself; the
    // first two calls still need a live context.
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
    return QByteArray::fromStdString(out.str());
}

bool isDefault(const ConnectionInfo& c) { return c.connId.empty() && c.connName.empty(); }

} // namespace

// Each slot builds its own records on the stack, so the tests share no state and can run in any
// order.
class tst_ServiceRecords : public QObject
{
    Q_OBJECT

private slots:
    void userJobDefaults()
    {
        // Nothing is assigned after construction, so every value checked below comes from default
        // construction alone.
        const UserJob job;
        QCOMPARE(job.jobType, 0);
        QVERIFY(job.pointId.empty() && job.pointName.empty() && job.flowId.empty());
        QVERIFY(!job.isRequiresMetadata && !job.isAllowMultipleOutputs);
        QVERIFY(job.pushConnections.empty());
        QVERIFY(
            !job.isEnableReportViewing && job.reportFileName.empty() && !job.isAllowReplacingJob);
        QVERIFY(job.prefix.empty() && job.name.empty() && job.fileType.empty());
        QCOMPARE(job.size, LONG64(0));
        QCOMPARE(job.files + job.pages + job.dimensionHor + job.dimensionVer, 0);
        QVERIFY(job.modified.empty() && job.flowName.empty());
        QVERIFY(isDefault(job.holdConnection));
        QVERIFY(job.onHoldSince.empty() && job.userName.empty() && job.submittedTo.empty());
        QVERIFY(job.initiated.empty() && job.checkpointName.empty() && job.onAlertSince.empty());
        QVERIFY(job.state.empty() && job.inStateSince.empty() && job.clientLock.empty());
        QVERIFY(job.familyStarter.empty() && job.dispMetadata.empty() && job.fillMetadata.empty());
        QVERIFY(job.metadataXmlStr.empty());
        QVERIFY(!job.backingItemAccessible && !job.additionalDataComplete && !job.metadataComplete);
        QCOMPARE(job.internalError, 0);
    }

    void binaryDefaults()
    {
        const xsd__base64Binary content;
        QVERIFY(!content.__ptr);
        QCOMPARE(content.__size, 0);
        QVERIFY(!content.id && !content.type && !content.options);
    }

    void copyIsDeepForLists()
    {
        JobStatus source;
        source.jobName = L"a";
        source.connections.resize(1);
        // Resizing creates elements with default values, so mtdValue starts empty; the check after
        // the copy is changed relies on that.
        source.jobMetadata.resize(2);
        source.jobRequiredMetadata.resize(1);
        source.jobRequiredMetadata[0].mtfLabel = L"label";

        JobStatus copy = source;
        // The copy is changed in three ways: one list is emptied and an element is edited in each
        // of two others. A list shared between the records would show at least one of these in the
        // source.
        copy.connections.clear();
        copy.jobMetadata[0].mtdValue = L"changed";
        copy.jobRequiredMetadata[0].mtfLabel = L"other";

        QCOMPARE(source.connections.size(), size_t(1));
        QVERIFY(source.jobMetadata[0].mtdValue.empty());
        QVERIFY(source.jobRequiredMetadata[0].mtfLabel == L"label");
    }

    void binaryCopySharesData()
    {
        // The bytes live on the stack, so a destructor that freed __ptr would fail here. Copies
        // hold the same address, which means the buffer must outlive all of them.
        unsigned char bytes[] = { 1, 2 };
        char type[] = "streamer";
        xsd__base64Binary source;
        source.__ptr = bytes;
        source.__size = 2;
        source.type = type;
        const xsd__base64Binary copy = source;
        QCOMPARE(copy.__ptr, bytes);
        QCOMPARE(copy.__size, 2);
        QCOMPARE(copy.type, type);
    }

    void optionalListsAreShared()
    {
        // The nested scopes end the copy first and the source second, with a size check after
        // each. A record that deleted its list on destruction would break one of these checks,
        // because the vector belongs to the test.
        std::vector<Selection> choices(2);
        {
            UserSelection source;
            source.mChoices = &choices;
            {
                UserSelection copy = source;
                QCOMPARE(copy.mChoices, &choices);
            }
            QCOMPARE(source.mChoices->size(), size_t(2));
        }
        QCOMPARE(choices.size(), size_t(2));
    }

    void resetEmptiesEverything()
    {
        struct soap* context = soap_new();
        std::vector<std::wstring> made { L"x" };
        UserSelection selection;
        selection.mName = L"n";
        selection.mChoicesMade = &made;
        selection.mExclusive = true;
        // The reset sets the list pointer to null but leaves the vector it pointed to alone: made
        // still holds its one element afterwards.
        selection.soap_default(context);
        QVERIFY(selection.mName.empty());
        QVERIFY(!selection.mChoicesMade);
        QVERIFY(!selection.mExclusive);
        QCOMPARE(made.size(), size_t(1));

        MetadataInfo info;
        info.status = 3;
        info.jobId = L"j";
        info.dispMetadata.resize(2);
        info.soap_default(context);
        QCOMPARE(info.status, 0);
        QVERIFY(info.jobId.empty() && info.dispMetadata.empty());
        soap_free(context);
    }

    void loggedRecordStartsWithItsId()
    {
        LoggedRecord record;
        record.recId = -4;
        record.message = L"m";
        const QString xml = TestSupport::canonicalXml(written(record, "rec"));
        QVERIFY(xml.startsWith("<rec "));
        QCOMPARE(xml.section('\n', 1, 4), QString("<recId\ntext -4\n</recId\n<timeStamp"));
        // An empty string is still written as an element, and type directly before the closing rec
        // tag shows that it comes last.
        QVERIFY(xml.contains("<type\n</type\n</rec"));
    }

    void optionalListAbsentWritesNothing()
    {
        UserSelection selection;
        selection.mExclusive = true;
        const QByteArray xml = written(selection, "sel");
        // Both list pointers are null here. The searched text is also the beginning of
        // mChoicesMade, so the one check covers both names.
        QVERIFY(!xml.contains("mChoices"));
        QVERIFY(xml.contains("<mExclusive>true</mExclusive>"));
        // A flag is written even when it is false, unlike a null list, which leaves no element
        // behind.
        QVERIFY(xml.contains("<mCouldDownload>false</mCouldDownload>"));
    }
};

// The guiless main runs the tests under a QCoreApplication, so no display is needed. The class is
// declared in a source file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(tst_ServiceRecords)
#include "tst_ServiceRecords.moc"
