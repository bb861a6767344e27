#include "Client/MessagesPane/MessageFilterModel.h"

#include "Client/FiltersPane/CustomFilterRules.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/JobsPane/FilterList.h"
#include "Client/Shell/Messanger.h"
#include "Client/Shell/SearchWidget.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/JobKey.h"
#include "GuiLib/LogPane/BasicLogModel.h"
#include "GuiLib/LogPane/LogCellTexts.h"
#include "GuiLib/LogPane/LogFilters.h"
#include "GuiLib/LogPane/LogRoles.h"
#include "GuiLib/LogPane/LogTexts.h"
#include "Mantlelib/Files/StaticFileManager.h"

namespace Client09 {

namespace {

// The search fields of the messages view, in the order a word is looked for.
constexpr int kSearchFields[] = {SearchWidget::MessageJobNameField, SearchWidget::MessageField,
                                 SearchWidget::ModuleField, SearchWidget::FlowField, SearchWidget::FlowElementField};

bool isJobList(int value)
{
    switch (value) {
    case MyJobsFilter:
    case AlertJobsFilter:
    case ActiveJobsFilter:
    case FinishedJobsFilter:
    case ListedJobsFilter:
        return true;
    default:
        return false;
    }
}

bool showsEverything(int value)
{
    switch (value) {
    case JobsGroupFilter:
    case ServersGroupFilter:
    case AllServersFilter:
    case MessageTypeGroupFilter:
    case AllTypesFilter:
    case AllMessagesFilter:
        return true;
    default:
        return false;
    }
}

// The types a message type filter passes; empty for any other value.
QStringList typesOf(int value)
{
    switch (value) {
    case InfoMessagesFilter:
        return {QStringLiteral("info")};
    case WarningMessagesFilter:
        return {QStringLiteral("warning")};
    case ErrorMessagesFilter:
        return {QStringLiteral("error")};
    case DebugMessagesFilter:
        return {QStringLiteral("debug")};
    case AssertMessagesFilter:
        return {QStringLiteral("assert")};
    case InfoAndWarningMessagesFilter:
        return {QStringLiteral("info"), QStringLiteral("warning")};
    case WarningAndErrorMessagesFilter:
        return {QStringLiteral("warning"), QStringLiteral("error")};
    default:
        return {};
    }
}

// The key under which the job controller knows the message's job; empty without a file name.
QString jobKey(const LogRecord& record)
{
    if (record.file.isEmpty())
        return QString();
    return ClientLib09::jobKey(record.serverId, QVCore::StaticFileManager::getPrefix(record.file));
}

LogRecord recordOf(const QModelIndex& index)
{
    return index.data(GuiLib::LogRoles::Record).value<LogRecord>();
}

} // namespace

QString flattenedLogMessage(const LogRecord& record)
{
    return GuiLib::messageOnOneLine(GuiLib::localizedLogMessage(record));
}

MessageFilterModel::MessageFilterModel(bool cardView, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_cardView(cardView)
{
    Messanger* hub = Messanger::instance();
    connect(hub, &Messanger::filterList, this, &MessageFilterModel::filterList);
    connect(hub, &Messanger::AllJobsData, this, &MessageFilterModel::SetJobsData);
}

MessageFilterModel::~MessageFilterModel() = default;

void MessageFilterModel::setFilterPane(FilterPane* filterPane)
{
    m_filterPane = filterPane;
}

void MessageFilterModel::setSearchWidget(SearchWidget* searchWidget)
{
    m_searchWidget = searchWidget;
}

void MessageFilterModel::setActive(bool active)
{
    m_active = active;
    if (active)
        RefreshModel();
}

QStringList MessageFilterModel::readSearchSettings(QMap<int, bool>& settings) const
{
    if (!m_searchWidget)
        return QStringList();
    for (const int field : kSearchFields)
        settings.insert(field, m_searchWidget->getSearchSettings(field));
    return m_searchWidget->searchTerms(MessagesView);
}

void MessageFilterModel::RefreshModel()
{
    if (!m_active || (m_searchWidget && m_searchWidget->currentView() != MessagesView))
        return;
    m_settings.clear();
    m_terms = readSearchSettings(m_settings);
    m_serverFilter = m_filterPane ? m_filterPane->currentServerFilter(MessagesView) : 0;
    m_filterType = m_filterPane ? m_filterPane->currentFilterType(MessagesView) : 0;
    invalidate();
}

void MessageFilterModel::filterList(Filters kind, FilterList* jobs)
{
    if (!jobs)
        return;
    if (isJobList(kind))
        m_jobSets.insert(kind, jobs->ids);
    jobs->taken = true;
}

void MessageFilterModel::SetJobsData(QMap<QString, SharedJobRecord>* jobs)
{
    m_jobs = jobs;
}

bool MessageFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex messageIndex = sourceModel()->index(sourceRow, GuiLib::MessageColumn, sourceParent);
    if (!messageIndex.isValid())
        return false;
    const LogRecord record = recordOf(messageIndex);
    if (!passesFilter(record))
        return false;
    if (!m_cardView && !passesHeaderFilters(sourceRow, sourceParent))
        return false;
    return passesSearch(record);
}

bool MessageFilterModel::passesFilter(const LogRecord& record) const
{
    if (!m_filterPane)
        return true;
    if (m_serverFilter != 0)
        return record.serverId == m_serverFilter;
    const int value = m_filterType;
    if (showsEverything(value))
        return true;
    const QStringList types = typesOf(value);
    if (!types.isEmpty())
        return types.contains(record.type);
    if (value == AllJobsFilter)
        return !record.file.isEmpty();
    const QString key = jobKey(record);
    if (key.isEmpty())
        return false;
    if (isJobList(value))
        return m_jobSets.value(value).contains(key);
    if (value == CustomFilter) {
        const CustomFilterRules* rules = m_filterPane->currentCustomFilter(MessagesView);
        if (!rules || !m_jobs)
            return false;
        return rules->acceptsJob(*m_jobs->value(key));
    }
    return false;
}

bool MessageFilterModel::passesHeaderFilters(int sourceRow, const QModelIndex& sourceParent) const
{
    const int columns = qMin(sourceModel()->columnCount(sourceParent), int(GuiLib::LogColumnCount));
    for (int column = 0; column < columns; ++column) {
        const QString filter = sourceModel()->headerData(column, Qt::Horizontal, GuiLib::LogRoles::FilterText).toString().simplified();
        const QStringList terms = filter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (terms.isEmpty())
            continue;
        const QModelIndex cell = sourceModel()->index(sourceRow, column, sourceParent);
        if (!cell.isValid())
            continue;
        const QString text = cell.data(Qt::DisplayRole).toString();
        // Server names and modules are chosen by their beginning, the rest by any part. A name of
        // several words (as the column's drop-down offers it) begins the text as a whole.
        const bool prefix = column == GuiLib::TypeColumn || column == GuiLib::ModuleColumn;
        if (prefix && text.simplified().startsWith(filter, Qt::CaseInsensitive))
            continue;
        for (const QString& term : terms) {
            const bool found = prefix ? text.startsWith(term, Qt::CaseInsensitive) : text.contains(term, Qt::CaseInsensitive);
            if (!found)
                return false;
        }
    }
    return true;
}

bool MessageFilterModel::passesSearch(const LogRecord& record) const
{
    if (!m_searchWidget || m_terms.isEmpty())
        return true;
    const auto checked = [this](int field) { return m_settings.value(field, false); };
    if (!checked(SearchWidget::MessageJobNameField) && !checked(SearchWidget::ModuleField)
        && !checked(SearchWidget::FlowField) && !checked(SearchWidget::FlowElementField)
        && !checked(SearchWidget::MessageField))
        return true;
    QString message;
    for (const QString& term : m_terms) {
        const auto has = [&term](const QString& text) { return text.contains(term, Qt::CaseInsensitive); };
        if ((checked(SearchWidget::MessageJobNameField) && has(record.file))
            || (checked(SearchWidget::ModuleField) && has(record.module))
            || (checked(SearchWidget::FlowField) && has(record.flow))
            || (checked(SearchWidget::FlowElementField) && has(record.element)))
            return true;
        if (checked(SearchWidget::MessageField)) {
            if (message.isNull())
                message = flattenedLogMessage(record);
            if (has(message))
                return true;
        }
    }
    return false;
}

bool MessageFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (sortColumn() != GuiLib::TimeColumn)
        return QSortFilterProxyModel::lessThan(left, right);
    return left.data(GuiLib::LogRoles::RecordNumber).toUInt() < right.data(GuiLib::LogRoles::RecordNumber).toUInt();
}

QVariant MessageFilterModel::data(const QModelIndex& index, int role) const
{
    if (m_cardView && role == Qt::ToolTipRole)
        return QVariant();
    return QSortFilterProxyModel::data(index, role);
}

QString MessageFilterModel::emptyViewText() const
{
    // Until messages were loaded (before the first refresh, or after a failed one) the view says
    // what the status bar says: that they are not loaded yet, or why not.
    const auto* log = qobject_cast<const GuiLib::BasicLogModel*>(sourceModel());
    if (log && log->state() == GuiLib::BasicLogModel::NotLoaded)
        return log->data(QModelIndex(), GuiLib::LogRoles::StatusTexts).toStringList().join(QLatin1Char(' '));
    if (!sourceModel() || sourceModel()->rowCount() == 0)
        return tr("The Torvex servers you are connected to have no visible messages at the moment.\n"
                  "If messages become available, they will appear in the list.");
    if (m_filterPane) {
        const int value = m_filterPane->currentFilterType(MessagesView);
        const bool all = value == JobsGroupFilter || value == AllJobsFilter || value == ServersGroupFilter
            || value == AllServersFilter || value == AllMessagesFilter;
        if (m_filterPane->currentServerFilter(MessagesView) != 0 || !all)
            return tr("Messages are available but filtered out by the active filter.\n"
                      "Select the 'All messages' filter to see all available messages.");
    }
    if (m_searchWidget && !m_searchWidget->searchTerms(MessagesView).isEmpty())
        return tr("Messages are available but filtered out by the active search.\n"
                  "Clear the search box to see all available messages.");
    return QString();
}

} // namespace Client09
