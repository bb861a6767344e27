// The sample jobs: the model's data under the model tester, sorting by bytes, jobs missing from
// the job information, restoring the last choice in both layouts, and the header states.
#include "GuiLib/PropertiesExplorer/SampleJobs/SampleJobsModel.h"
#include "GuiLib/PropertiesExplorer/SampleJobs/SampleJobsView.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using GuiLib::SampleJobsModel;
using GuiLib::SampleJobsView;
using GuiTest::SampleJob;

namespace {

// Settings key of the last chosen job. The value is the job's full path, and both layouts read and
// write this one key.
const QString kLastSelection = QStringLiteral("Workspace/SampleJobsView/LastSelection");

// Keeps the order of the paths, so row n of a model built from it is m_jobs.at(n). An empty list
// gives an empty list.
QList<QFileInfo> fileInfos(const QStringList& paths)
{
    QList<QFileInfo> infos;
    for (const QString& path : paths)
        infos << QFileInfo(path);
    return infos;
}

} // namespace

// Qt Test runs init() and cleanup() around each test and data row, so every run starts with a new
// host and the same four jobs. The views are not handed the host, yet they work with its settings,
// so m_host has to exist before a view is made.
class tst_SampleJobs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_host.reset(); }

    void modelData();
    void toolTipsShowHostTextsAsTyped();
    void sizesSortByBytes();
    void restoreSelection_data();
    void restoreSelection();
    void layoutsKeepTheirHeadersAndShareTheChoice();
    void garbledHeaderStateKeepsTheLayout();

private:
    // The jobs' names in the view's order.
    QStringList shownNames(const SampleJobsView& view) const;
    std::unique_ptr<SampleJobsView> makeView(bool locationPathLayout) const;

    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
    QStringList m_jobs;
    // Maps a job's path to its object id and flow element, written as one text with "-/-" between
    // them.
    QMap<QString, QString> m_jobInfo;
};

void tst_SampleJobs::init()
{
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
    // The order added (brochure, all_pages, scans, unlisted) differs from the order by name and
    // from the order by size, so a sort that does nothing shows up. The first flag makes "scans" a
    // folder, the second leaves "unlisted.txt" out of the job information.
    m_host->addSampleJob({"0A1", "brochure.pdf", 2000, "obj-1", "Check"});
    m_host->addSampleJob({"0B2", "all_pages.pdf", 300, "obj-2", "Approve"});
    m_host->addSampleJob({"0C3", "scans", 1500000, "obj-3", "Archive", true});
    m_host->addSampleJob({"0D4", "unlisted.txt", 50, "obj-4", "Nowhere", false, false});
    QString flowId;
    // One test object serves all the tests, so the map still holds the entries of the test before.
    m_jobInfo.clear();
    m_jobs = m_host->sampleJobs(flowId, m_jobInfo);
    // The unlisted job counts too: it lacks an entry in m_jobInfo, not a place in the list. If
    // this fails, Qt Test skips the test itself.
    QCOMPARE(m_jobs.size(), 4);
}

// Reads through the view's own model, so the rows come in the sorted order on screen and not in
// the order of m_jobs.
QStringList tst_SampleJobs::shownNames(const SampleJobsView& view) const
{
    QStringList names;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        names << view.model()->index(row, SampleJobsModel::NameColumn).data().toString();
    return names;
}

std::unique_ptr<SampleJobsView> tst_SampleJobs::makeView(bool locationPathLayout) const
{
    return std::make_unique<SampleJobsView>(fileInfos(m_jobs), m_jobInfo, nullptr, locationPathLayout);
}

void tst_SampleJobs::modelData()
{
    SampleJobsModel model(fileInfos(m_jobs), m_jobInfo);
    // Checks the model's indexes, parents and roles now and again on each change signal; a breach
    // counts as a failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.columnCount(), 6);

    const auto cell = [&model](int row, int column, int role = Qt::DisplayRole) {
        return model.index(row, column).data(role);
    };
    QCOMPARE(cell(1, SampleJobsModel::NameColumn).toString(), QStringLiteral("all_pages.pdf"));
    QCOMPARE(cell(1, SampleJobsModel::NameColumn, Qt::ToolTipRole).toString(),
             Qt::convertFromPlainText(m_jobs.at(1), Qt::WhiteSpaceNormal));
    QCOMPARE(cell(1, SampleJobsModel::PrefixColumn).toString(), QStringLiteral("0B2"));
    QCOMPARE(cell(1, SampleJobsModel::FlowElementColumn).toString(), QStringLiteral("Approve"));
    QCOMPARE(model.objectId(1), QStringLiteral("obj-2"));
    // The expected text comes from the same formatter, so the test does not depend on how 300
    // bytes are written.
    QCOMPARE(cell(1, SampleJobsModel::SizeColumn).toString(),
             QVCore::BaseFileHandler::GetInstance()->sizeToString(300));
    // The plain byte count lies beside the formatted text, under its own role, because the text
    // cannot be compared by size.
    QCOMPARE(cell(1, SampleJobsModel::SizeColumn, Qt::UserRole), QVariant(qint64(300)));
    QVERIFY(cell(2, SampleJobsModel::SizeColumn, Qt::UserRole).toLongLong() >= 1500000); // the folder's content
    QVERIFY(cell(1, SampleJobsModel::ModifiedColumn).toDateTime().isValid());
    QVERIFY(!cell(1, SampleJobsModel::NameColumn, Qt::DecorationRole).isNull());
    QVERIFY(cell(1, SampleJobsModel::SizeColumn, Qt::DecorationRole).isNull());
    QCOMPARE(cell(1, SampleJobsModel::SizeColumn, Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(model.headerData(SampleJobsModel::PrefixColumn, Qt::Horizontal).toString(), QStringLiteral("Job prefix"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());

    // Missing from the job information: no object id, no flow element.
    QCOMPARE(model.objectId(3), QString());
    QCOMPARE(cell(3, SampleJobsModel::FlowElementColumn).toString(), QString());
    // The prefix is there although the job information has no entry, so it has to come from the
    // file's path.
    QCOMPARE(cell(3, SampleJobsModel::PrefixColumn).toString(), QStringLiteral("0D4"));
}

void tst_SampleJobs::toolTipsShowHostTextsAsTyped()
{
    GuiTest::FakeAppProxy host;
    // A file name cannot hold a slash, so its tag stays open; the flow element's name can have the
    // closing tag as well.
    const QString job = host.addSampleJob({"0E5", "<b>bold", 10, "obj-5", "<i>Check</i>"});
    SampleJobsModel model(fileInfos({job}), {{job, QStringLiteral("obj-5-/-<i>Check</i>")}});
    QCOMPARE(model.index(0, SampleJobsModel::NameColumn).data().toString(), QStringLiteral("<b>bold"));
    // Qt shows a tooltip that looks like HTML as rich text. Without the conversion the tag would
    // vanish and the rest turn bold.
    QCOMPARE(model.index(0, SampleJobsModel::NameColumn).data(Qt::ToolTipRole).toString(),
             Qt::convertFromPlainText(job, Qt::WhiteSpaceNormal));
    QCOMPARE(model.index(0, SampleJobsModel::FlowElementColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("<p>&lt;i&gt;Check&lt;/i&gt;</p>"));
}

void tst_SampleJobs::sizesSortByBytes()
{
    const auto view = makeView(false);
    // Stays attached while the view sorts, so the layout changes are checked as well as the first
    // state.
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // By bytes the order is 50, 300, 2000, 1500000.
    view->sortByColumn(SampleJobsModel::SizeColumn, Qt::AscendingOrder);
    // As texts, "1.5 MB" < "2.0 KB" < "300 bytes" < "50 bytes".
    QCOMPARE(shownNames(*view), (QStringList{"unlisted.txt", "all_pages.pdf", "brochure.pdf", "scans"}));
    view->sortByColumn(SampleJobsModel::NameColumn, Qt::AscendingOrder);
    QCOMPARE(shownNames(*view), (QStringList{"all_pages.pdf", "brochure.pdf", "scans", "unlisted.txt"}));
}

void tst_SampleJobs::restoreSelection_data()
{
    QTest::addColumn<bool>("locationPathLayout");
    QTest::addColumn<QString>("lastChoice"); // "gone", "foreign" or a job's index
    // The first two arguments of currentJobChanged: the prefix, then the object id.
    QTest::addColumn<QStringList>("reported");

    QTest::newRow("last choice, variables layout") << false << "1" << QStringList{"0B2", "obj-2"};
    QTest::newRow("last choice, location layout") << true << "1" << QStringList{"0B2", "obj-2"};
    QTest::newRow("gone, variables layout") << false << "gone" << QStringList{"", ""};
    QTest::newRow("gone, location layout: first job") << true << "gone" << QStringList{"0A1", "obj-1"};
    QTest::newRow("not offered, variables layout") << false << "foreign" << QStringList{"", ""};
    QTest::newRow("not offered, location layout: first job") << true << "foreign" << QStringList{"0A1", "obj-1"};
}

void tst_SampleJobs::restoreSelection()
{
    QFETCH(bool, locationPathLayout);
    QFETCH(QString, lastChoice);
    QFETCH(QStringList, reported);

    QTemporaryDir elsewhere;
    QString last;
    if (lastChoice == QLatin1String("gone")) {
        last = m_jobs.at(0) + QStringLiteral(".gone");
    } else if (lastChoice == QLatin1String("foreign")) {
        // The file has the prefix and name of job 0A1 but lies in another folder. A match on these
        // alone would report 0A1 in the variables layout, where two empty texts are expected.
        last = elsewhere.filePath(QStringLiteral("_0A1_brochure.pdf"));
        QFile foreign(last);
        // Opening for writing creates the file, so this choice exists on disk, unlike the "gone"
        // one. The folder lives until the test ends.
        QVERIFY(foreign.open(QIODevice::WriteOnly));
    } else {
        last = m_jobs.at(lastChoice.toInt());
    }
    m_host->setValue(kLastSelection, last);

    const auto view = makeView(locationPathLayout);
    // Attached after the view is built, so only what restoreSelection() emits is counted.
    QSignalSpy changed(view.get(), &SampleJobsView::currentJobChanged);
    view->restoreSelection();
    // One signal comes even when nothing is restored; it then carries empty texts.
    QCOMPARE(changed.count(), 1);
    QCOMPARE((QStringList{changed.first().at(0).toString(), changed.first().at(1).toString()}), reported);
}

void tst_SampleJobs::layoutsKeepTheirHeadersAndShareTheChoice()
{
    {
        // The block destroys the view, so what the later views show can only come from the
        // settings.
        const auto location = makeView(true);
        location->horizontalHeader()->resizeSection(0, 321);
        // selectRow() takes a row as sorted on screen, so the row is looked up by name and not
        // taken from m_jobs.
        location->selectRow(int(shownNames(*location).indexOf(QStringLiteral("scans"))));
    }
    {
        const auto variablesLayout = makeView(false);
        QVERIFY(variablesLayout->horizontalHeader()->sectionSize(0) != 321);
        QSignalSpy changed(variablesLayout.get(), &SampleJobsView::currentJobChanged);
        variablesLayout->restoreSelection();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toString(), QStringLiteral("0C3"));
        variablesLayout->horizontalHeader()->resizeSection(0, 123);
    }
    const auto location = makeView(true);
    QCOMPARE(location->horizontalHeader()->sectionSize(0), 321);
    // The temporary view lives until the end of this statement, long enough to read its header.
    QCOMPARE(makeView(false)->horizontalHeader()->sectionSize(0), 123);
    QCOMPARE(m_host->value(kLastSelection, QString()).toString(), m_jobs.at(2));
}

void tst_SampleJobs::garbledHeaderStateKeepsTheLayout()
{
    // Its saved state is well-formed data, but of another widget class, next to bytes that are no
    // state at all.
    QSplitter otherWidget;
    for (const QByteArray& state : {QByteArray("garbage"), otherWidget.saveState()}) {
        m_host->setValue(QStringLiteral("Workspace/Headers/SampleJobsView/VariablesDlg"), state);
        const auto view = makeView(false);
        const QHeaderView* header = view->horizontalHeader();
        QCOMPARE(header->count(), 6);
        // With the stored state refused, the view falls back to its own layout: six columns in
        // their order, sorted by name from Z to A. The rows have to agree with the indicator.
        QCOMPARE(header->sortIndicatorSection(), int(SampleJobsModel::NameColumn));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(header->visualIndex(5), 5);
        QCOMPARE(shownNames(*view), (QStringList{"unlisted.txt", "scans", "brochure.pdf", "all_pages.pdf"}));
    }
}

QTEST_MAIN(tst_SampleJobs)
#include "tst_SampleJobs.moc"
