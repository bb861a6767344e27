// The log model's status line (LogRoles::StatusTexts) and search button (LogRoles::SearchButton).
#include "GuiLib/LogPane/BasicLogModel.h"

#include "Foundation/QtBridge/GflTranslators.h"
#include "GuiLib/LogPane/BasicLogProvider.h"

#include <QDateTime>
#include <QLocale>

namespace GuiLib {

QStringList BasicLogModel::statusTexts() const
{
    if (m_state == RecentMessages || m_state == SearchResults) {
        qint64 count = 0;
        const LogRecord* since = nullptr;
        if (m_state == RecentMessages) {
            count = rowCount();
            if (!m_loaded.isEmpty())
                since = &m_loaded.first().record;
        } else if (m_queryFilter.phase() == QueryFilter::Done) {
            count = qint64(m_examined) + m_loaded.size() - m_separator - 1;
            since = &m_lastExamined;
        }
        QStringList texts{QString::number(count), sinceText(since)};
        QStringList notes;
        if (isLoading())
            notes << tr("loading newer messages...");
        const QStringList unanswered = m_provider ? m_provider->unansweredSources() : QStringList();
        if (!unanswered.isEmpty())
            notes << tr("no answer from %1").arg(unanswered.join(QStringLiteral(", ")));
        if (!notes.isEmpty())
            texts << notes.join(QStringLiteral("; "));
        return texts;
    }
    if (m_state == Searching && m_queryFilter.phase() == QueryFilter::Searching) {
        if (m_total <= 0)
            return QStringList{tr("Searching database: initializing...")};
        const int examined = qMax(0, m_examined);
        // 64 bits: examined * 100 passes an int at about 21 million messages.
        const qint64 percent = qint64(examined) * 100 / m_total;
        return QStringList{tr("Searching database: %1% (%2 out of %3 checked)...")
                               .arg(percent)
                               .arg(examined)
                               .arg(m_total)};
    }
    return QStringList{m_statusMessage};
}

// "Today 14:05", "Yesterday 14:05" or "Monday 3/4/24 14:05" for the record's time; a time text that
// is not in the log form is shown as it stands.
QString BasicLogModel::sinceText(const LogRecord* record) const
{
    if (!record || record->time.isEmpty())
        return QString();
    const QDateTime time = QDateTime::fromString(record->time, QStringLiteral("yyyy-MM-dd'T'hh:mm:ss.zzz'Z'"));
    if (!time.isValid())
        return record->time;
    const QLocale locale = gflInterfaceLocale();
    const QDate today = QDate::currentDate();
    QString day;
    if (time.date() == today)
        day = tr("Today");
    else if (time.date() == today.addDays(-1))
        day = tr("Yesterday");
    else
        day = locale.toString(time.date(), QStringLiteral("dddd ")) + locale.toString(time.date(), QLocale::ShortFormat);
    return day + QLatin1Char(' ') + locale.toString(time.time(), QLocale::ShortFormat);
}

QVariantList BasicLogModel::searchButton() const
{
    return QVariantList{isSearchEnabled(), searchButtonText(), searchButtonToolTip()};
}

bool BasicLogModel::isSearchEnabled() const
{
    switch (m_state) {
    case RecentMessages:
        return !createQueryFilter().hasNoSearchTerms();
    case SearchResults:
        return m_queryFilter.phase() == QueryFilter::Done && !createQueryFilter().isEquivalent(m_queryFilter);
    case Searching:
        return m_queryFilter.phase() == QueryFilter::Searching;
    default:
        return false;
    }
}

QString BasicLogModel::searchButtonText() const
{
    if (m_state != Searching)
        return tr("Search all");
    return m_queryFilter.phase() == QueryFilter::Aborting ? tr("Aborting...") : tr("Abort");
}

QString BasicLogModel::searchButtonToolTip() const
{
    if (m_state == RecentMessages) {
        if (createQueryFilter().hasNoSearchTerms())
            return tr("To enable searching, enter search terms in the filter fields at the top");
        if (m_loaded.isEmpty())
            return tr("The database is empty");
        if (m_provider && m_provider->boundaryId(true) >= m_loaded.first().record.id)
            return tr("All messages in the database are shown");
    } else if (m_state == SearchResults && m_queryFilter.phase() == QueryFilter::Done) {
        if (createQueryFilter().isEquivalent(m_queryFilter))
            return tr("To enable searching, adjust the filter so that a smaller number of messages match");
        if (m_queryFilter.allSearched())
            return tr("All messages in the database have been searched");
        return tr("The database may contain more messages matching current filter");
    } else if (m_state == Searching) {
        if (m_queryFilter.phase() == QueryFilter::Searching)
            return tr("Abort the on-going search");
        return tr("Aborting may take several seconds; please wait");
    }
    if (isSearchEnabled())
        return tr("Search for more messages matching the current filter");
    return QString();
}

} // namespace GuiLib
