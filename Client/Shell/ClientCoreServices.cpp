// The root object's static services: the panes, the job status names and search texts, and the
// client's data folder.
#include "Client/Shell/ClientCore.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "Client/FiltersPane/JobAttributeTranslations.h"
#include "Client/JobsPane/JobFields.h"
#include "Client/Shell/ClientWindow.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "Foundation/QtBridge/GflShellFolders.h"

#include <QDir>

namespace Client09 {

namespace {

// A branding name as one folder below the application-data folder: separators (and ':', which
// names a drive on Windows) become '_', and a name of dots alone, which would climb, gets its dots
// replaced as well.
QString brandingFolderName(const QString& name)
{
    QString folder = name;
    for (QChar& character : folder) {
        if (character == QLatin1Char('/') || character == QLatin1Char('\\') || character == QLatin1Char(':'))
            character = QLatin1Char('_');
    }
    if (folder.isEmpty() || folder.count(QLatin1Char('.')) == folder.size())
        folder.fill(QLatin1Char('_'), qMax<qsizetype>(1, folder.size()));
    return folder;
}

} // namespace

JobsPane* ClientCore::jobsPane()
{
    const ClientCore* core = instance();
    return core && core->m_window ? core->m_window->jobsPane() : nullptr;
}

MessagePane* ClientCore::messagePane()
{
    const ClientCore* core = instance();
    return core && core->m_window ? core->m_window->messagePane() : nullptr;
}

FilterPane* ClientCore::filterPane() const
{
    return m_window ? m_window->filterPane() : nullptr;
}

QString ClientCore::statusName(int status)
{
    switch (status) {
    case JobStatusSubmitted:
        return QStringLiteral("Submitted");
    case JobStatusSubmitting:
        return QStringLiteral("Submitting");
    case JobStatusReplacing:
        return QStringLiteral("Replacing");
    case JobStatusProcessing:
        return QStringLiteral("Processing");
    case JobStatusOnHold:
        return QStringLiteral("On hold");
    case JobStatusAlert:
        return QStringLiteral("Alert");
    case JobStatusCompleted:
        return QStringLiteral("Completed");
    default:
        return QStringLiteral("Undefined");
    }
}

QString ClientCore::localizedStatusName(int status)
{
    return jobAttributeTranslations().value(statusName(status));
}

QStringList ClientCore::jobSearchValues(const JobInfo09& job)
{
    QStringList values;
    for (const JobField& field : jobFields()) {
        if (field.appendSearchTexts)
            field.appendSearchTexts(job, values);
        else
            values.append(field.display(job).toString());
    }
    return values;
}

QString ClientCore::applicationDataPath()
{
    const GTCTorvexBranding* branding = GTCTorvexBranding::instance();
    QDir folder(QDir::fromNativeSeparators(gflAppDataFolder()));
    for (const QString& name : {branding->companyName(), branding->internalProductName()}) {
        const QString level = brandingFolderName(name);
        folder.mkpath(level);
        folder.setPath(folder.filePath(level));
    }
    return folder.absolutePath();
}

} // namespace Client09
