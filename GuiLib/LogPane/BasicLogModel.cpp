// The log model: its columns, cells and header data.
#include "GuiLib/LogPane/BasicLogModel.h"

#include "GuiLib/LogPane/LogCellTexts.h"
#include "GuiLib/LogPane/LogRoles.h"
#include "GuiLib/LogPane/LogTexts.h"

#include "Mantlelib/Files/StaticFileManager.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace GuiLib {

namespace {

// Room a cell keeps around its text.
constexpr int kCellTextMargin = 7;

struct ColumnTexts
{
    const char* label;
    const char* toolTip;
    const char* filterHelp;
};

const ColumnTexts kColumnTexts[LogColumnCount] = {
    {QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "Time Stamp"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "The moment in time when this message was issued"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel",
                       "Enter a number to show messages that have been logged in the last N hours\n"
                       "enter a text string with : or / delimiter(s) to show messages with a time stamp that\n"
                       "contains that string")},
    {QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "Type"), QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "The message type"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel",
                       "Enter one or more messages types - separated by a space - to show messages of those types")},
    {QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "Module"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "The name of the module that issued this message"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "Enter one or more (possibly partial) module names - separated by a "
                                                "space - to show messages for those modules")},
    {QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "Flow"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "The name of the flow driving the operation"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel",
                       "Enter one or more text strings - separated by a space - to show messages\n"
                       "for a flow with a name that contains one of these strings")},
    {QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "Flow Element"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "The name of the flow element causing the operation"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel",
                       "Enter one or more strings - separated by a space - to show messages\n"
                       "for a flow element with a name that contains one of these strings")},
    {QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "Job Prefix"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "The unique name prefix of the job for the operation"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel",
                       "Enter one or more strings - separated by a space - to show messages\n"
                       "for a job with a prefix that contains one of these strings")},
    {QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "Job"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "The name of the job for the operation"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel",
                       "Enter one or more strings - separated by a space - to show messages\n"
                       "for a job with a name that contains one of these strings")},
    {QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "Message"), QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "The message text"),
     QT_TRANSLATE_NOOP("GuiLib::BasicLogModel", "Enter one or more strings - separated by a space - to show messages\n"
                                                "that contain one of these strings ")},
};

} // namespace

BasicLogModel::BasicLogModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_statusMessage(tr("Messages are not loaded yet"))
    , m_layoutTimer(new QTimer(this))
    , m_timings(LogPaneTimings::current())
{
    m_layoutTimer->setSingleShot(true);
    connect(m_layoutTimer, &QTimer::timeout, this, &BasicLogModel::dataLayoutChanged);
    for (int column = 0; column < LogColumnCount; ++column) {
        m_columns[column].label = tr(kColumnTexts[column].label);
        m_columns[column].toolTip = tr(kColumnTexts[column].toolTip);
        m_columns[column].filterHelp = tr(kColumnTexts[column].filterHelp);
    }
}

BasicLogModel::~BasicLogModel() = default;

void BasicLogModel::setColumnLabel(int column, const QString& label)
{
    if (column >= 0 && column < LogColumnCount)
        m_columns[column].label = label;
}

void BasicLogModel::setColumnToolTip(int column, const QString& toolTip)
{
    if (column >= 0 && column < LogColumnCount)
        m_columns[column].toolTip = toolTip;
}

void BasicLogModel::setView(QTableView* view)
{
    m_view = view;
}

int BasicLogModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    switch (m_state) {
    case RecentMessages:
        return int(m_loaded.size());
    case SearchResults:
        return int(m_results.size() + m_loaded.size()) - m_separator - 1;
    case Searching:
        return int(m_results.size());
    default:
        return 0;
    }
}

int BasicLogModel::columnCount(const QModelIndex&) const
{
    return LogColumnCount;
}

const BasicLogModel::Entry* BasicLogModel::entryAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    if (m_state == RecentMessages)
        return &m_loaded.at(row);
    if (row < m_results.size())
        return &m_results.at(row);
    return &m_loaded.at(row - m_results.size() + m_separator + 1);
}

QVariant BasicLogModel::data(const QModelIndex& index, int role) const
{
    if (role == LogRoles::StatusTexts)
        return statusTexts();
    if (role == LogRoles::SearchButton)
        return searchButton();
    if (!index.isValid() || index.model() != this || index.column() >= LogColumnCount || m_state == NotLoaded)
        return QVariant();
    const Entry* entry = entryAt(index.row());
    if (!entry)
        return QVariant();
    return cellData(*entry, index, role);
}

QVariant BasicLogModel::cellData(const Entry& entry, const QModelIndex& index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return cachedDisplay(entry, index);
    case LogRoles::RecordNumber:
        return displayData(entry.record, index, role);
    case Qt::ToolTipRole: {
        // The text comes from the servers: escaped, so it never shows as markup.
        const QString tip = wrapToolTipText(toolTipText(index, cachedDisplay(entry, index).toString()));
        return tip.isEmpty() ? tip : Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal);
    }
    case Qt::ForegroundRole:
        return logTypeColor(entry.record.type);
    case LogRoles::RecordTexts:
        return recordTexts(entry.record);
    case LogRoles::Record:
        return QVariant::fromValue(entry.record);
    default:
        return QVariant();
    }
}

QVariant BasicLogModel::cachedDisplay(const Entry& entry, const QModelIndex& index) const
{
    const unsigned bit = 1u << index.column();
    if (!(entry.displayKnown & bit)) {
        entry.display[index.column()] = displayData(entry.record, index, Qt::DisplayRole);
        entry.displayKnown |= bit;
    }
    return entry.display[index.column()];
}

QVariant BasicLogModel::displayData(const LogRecord& record, const QModelIndex& index, int role) const
{
    if (role == LogRoles::RecordNumber) {
        if (index.column() == TimeColumn)
            return record.id;
        if (index.column() == TypeColumn)
            return qulonglong(record.serverId);
        return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case TimeColumn:
        return localizedLogTime(record.time);
    case TypeColumn:
        return localizedLogType(record.type);
    case ModuleColumn:
        return localizedLogModule(record.module);
    case FlowColumn:
        return record.flow;
    case ElementColumn:
        return record.element;
    case JobPrefixColumn:
        return QVCore::StaticFileManager::getPrefix(record.file);
    case JobColumn:
        return QVCore::StaticFileManager::fileNameWithoutPrefix(record.file);
    case MessageColumn:
        return messageOnOneLine(localizedLogMessage(record));
    default:
        return QVariant();
    }
}

QueryFilter BasicLogModel::createQueryFilter() const
{
    return QueryFilter();
}

QStringList BasicLogModel::recordTexts(const LogRecord& record) const
{
    return QStringList{record.time, record.type, record.module, record.operation, record.argument,
                       record.ticket, record.flow, record.element, record.user, record.folder,
                       record.outfolder, record.file, record.outfile, localizedLogType(record.type),
                       localizedLogModule(record.module), localizedLogMessage(record)};
}

QStringList BasicLogModel::filterValues(int column) const
{
    if (column == TimeColumn || column == MessageColumn)
        return QStringList();
    QHash<QString, int> counts;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const QString text = cachedDisplay(*entryAt(row), index(row, column)).toString();
        if (!text.isEmpty())
            ++counts[text];
    }
    QStringList values = counts.keys();
    std::sort(values.begin(), values.end(), [&counts](const QString& left, const QString& right) {
        const int leftCount = counts.value(left);
        const int rightCount = counts.value(right);
        if (leftCount != rightCount)
            return leftCount > rightCount;
        const int order = left.compare(right, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : left < right;
    });
    return values;
}

QString BasicLogModel::toolTipText(const QModelIndex& index, const QString& text) const
{
    if (!m_view)
        return text;
    const QVariant fontValue = data(index, Qt::FontRole);
    const QFont font = fontValue.canConvert<QFont>() ? fontValue.value<QFont>() : QFont();
    if (QFontMetrics(font).horizontalAdvance(text) <= m_view->columnWidth(index.column()) - kCellTextMargin)
        return QString();
    return text;
}

Qt::ItemFlags BasicLogModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant BasicLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= LogColumnCount)
        return QVariant();
    const Column& column = m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return column.label;
    case Qt::ToolTipRole:
        return column.toolTip;
    case LogRoles::FilterText:
        return column.filterText;
    case LogRoles::FilterHistory:
        return column.filterHistory;
    case LogRoles::FilterHelp:
        return column.filterHelp;
    case LogRoles::FilterValues:
        return filterValues(section);
    default:
        return QVariant();
    }
}

bool BasicLogModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    const bool filterText = role == LogRoles::FilterText || role == LogRoles::FilterTextQuiet;
    const bool filterHistory = role == LogRoles::FilterHistory || role == LogRoles::FilterHistoryQuiet;
    if (orientation != Qt::Horizontal || !(filterText || filterHistory))
        return QAbstractTableModel::setHeaderData(section, orientation, value, role);
    if (section < 0 || section >= LogColumnCount)
        return false;
    if (filterText)
        m_columns[section].filterText = value.toString();
    else
        m_columns[section].filterHistory = value.toStringList();
    emit headerDataChanged(Qt::Horizontal, section, section);
    if (role == LogRoles::FilterText)
        m_layoutTimer->start(m_timings.filterLayoutDelayMs);
    return true;
}

void BasicLogModel::removingRows(int first, int count, const std::function<void()>& change)
{
    if (count > 0)
        beginRemoveRows(QModelIndex(), first, first + count - 1);
    change();
    if (count > 0)
        endRemoveRows();
}

void BasicLogModel::insertingRows(int first, int count, const std::function<void()>& change)
{
    if (count > 0)
        beginInsertRows(QModelIndex(), first, first + count - 1);
    change();
    if (count > 0)
        endInsertRows();
}

void BasicLogModel::setStatusMessage(const QString& message)
{
    m_statusMessage = message;
    emit statusMessageChanged(message);
}

} // namespace GuiLib
