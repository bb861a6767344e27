/*
 * Prepares jobs, French texts and a wired-up table for the tests of the job views. Jobs start from
 * the plain server job and get the fields the columns display, derived from a running number so
 * that every run gives the same rows. The French texts act on the whole application from
 * construction to destruction, and views reach the jobs through a sorting proxy.
 */
#include "JobsViewsTestSupport.h"

#include "JobsTestSupport.h"

#include "Client/FiltersPane/JobAttributeTranslations.h"
#include "Client/JobsPane/JobsGroupModel.h"
#include "Client/JobsPane/JobsTableHeader.h"
#include "tests/GuiTestSupport/TableTranslator.h"

#include <QCoreApplication>
#include <QSortFilterProxyModel>

#include <utility>

namespace JobsViewsTest {

JobInfo09 jobOn(ulong connectionId, const QString& prefix, int status, const QString& serverName)
{
    JobInfo09 job = JobsTest::serverJob(connectionId, prefix, status);
    job.serverName = serverName;
    return job;
}

QList<JobInfo09> demoJobs(int count, const QList<int>& statuses)
{
    QList<JobInfo09> jobs;
    for (int n = 1; n <= count; ++n) {
        // With three statuses, job 1 takes the second, job 2 the third and job 3 the first. The
        // list must not be empty, as its size is the divisor. Prefixes are padded to four digits,
        // so job 1 is "J0001".
        JobInfo09 job = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("J%1").arg(n, 4, 10, QLatin1Char('0')),
                                            statuses.at(n % statuses.size()));
        job.name = QStringLiteral("job%1.pdf").arg(n);
        job.serverName = QStringLiteral("Torvex Demo Server");
        job.userName = QStringLiteral("Administrator");
        // Cycles through six submit points: job 1 gets number 2, job 5 number 6 and job 6 number
        // 1.
        job.submittedTo = QStringLiteral("Submit point %1").arg(n % 6 + 1);
        job.initiated = QStringLiteral("4 Mar 2026 05:%1:07").arg(n + 10);
        job.metadataXml = QStringLiteral("<Metadata/>");
        if (job.status == JobStatusAlert)
            job.checkpointName = QStringLiteral("Check point %1").arg(n % 3 + 1);
        jobs << job;
    }
    return jobs;
}

FrenchTexts::FrenchTexts()
    : m_translator(std::make_unique<GuiTest::TableTranslator>())
{
    const QList<std::pair<const char*, const char*>> titles{{"Job Name", "Nom du travail"}, {"Status", "Statut"},
        {"User", "Utilisateur"}, {"Submitted to", "Soumis à"}, {"Initiated", "Lancé"},
        {"Checkpoint", "Point de contrôle"}, {"Metadata", "Métadonnées"}};
    // The translator looks texts up by context and source text, so the context has to be the class
    // that asks for them. The French is decoded as UTF-8 because of its accents.
    for (const auto& [source, translation] : titles)
        m_translator->add(QStringLiteral("Client09::JobModel"), QLatin1String(source), QString::fromUtf8(translation));
    // The job attributes' values, statuses and the metadata column's "Yes", are QObject texts.
    const QList<std::pair<const char*, const char*>> statuses{{"Processing", "En traitement"}, {"On hold", "En attente"},
        {"Submitted", "Soumis"}, {"Completed", "Terminé"}, {"Yes", "Oui"}};
    for (const auto& [source, translation] : statuses)
        m_translator->add(QStringLiteral("QObject"), QLatin1String(source), QString::fromUtf8(translation));
    QCoreApplication::installTranslator(m_translator.get());
    // Called after the translator is installed, so that texts fetched in response are already
    // French.
    Client09::interfaceLanguageChanged();
}

FrenchTexts::~FrenchTexts()
{
    // The same order as in the constructor: the translator goes first, so that texts fetched after
    // the notice are no longer French.
    QCoreApplication::removeTranslator(m_translator.get());
    Client09::interfaceLanguageChanged();
}

void setUpProxy(QSortFilterProxyModel& proxy, QAbstractItemModel* source)
{
    proxy.setDynamicSortFilter(true);
    proxy.setSortRole(Client09::JobSortRole);
    proxy.setSourceModel(source);
}

// The proxy has its source before the view is given the proxy. The members are declared in the
// order model, proxy, view, so destruction runs the other way and the view goes first.
Table::Table(int width, int height)
{
    setUpProxy(proxy, &jobs);
    view.setJobsModel(&proxy);
    view.resize(width, height);
}

Client09::JobsTableHeader& Table::header()
{
    return *view.jobsHeader();
}

QModelIndex groupRow(const QAbstractItemModel& model, const QString& key, const QModelIndex& parent)
{
    // Searches only the direct children of the parent and returns the first match; for a nested
    // group, pass its outer group's index as parent.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data(Client09::GroupKeyRole).toString() == key)
            return index;
    }
    return QModelIndex();
}

} // namespace JobsViewsTest
