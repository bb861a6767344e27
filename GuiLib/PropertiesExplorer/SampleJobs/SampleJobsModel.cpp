#include "GuiLib/PropertiesExplorer/SampleJobs/SampleJobsModel.h"

#include "Mantlelib/Files/BaseFileHandler.h"
#include "Mantlelib/Files/StaticFileManager.h"

#include <QDateTime>
#include <QFileIconProvider>
#include <QIcon>
#include <QTextDocument>

namespace GuiLib {

namespace {

const QString kSectionSeparator = QStringLiteral("-/-");

Qt::Alignment columnAlignment(int column)
{
    return (column == SampleJobsModel::SizeColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

SampleJobsModel::SampleJobsModel(const QList<QFileInfo>& jobs, const QMap<QString, QString>& jobInfo)
    : m_jobs(jobs)
    , m_jobInfo(jobInfo)
    , m_iconProvider(std::make_unique<QFileIconProvider>())
{
    // Measured once: a folder's size walks its content.
    const QVCore::BaseFileHandler* files = QVCore::BaseFileHandler::GetInstance();
    for (const QFileInfo& job : m_jobs)
        m_sizes.append(files->sizeOf(job.absoluteFilePath()));
}

SampleJobsModel::~SampleJobsModel() = default;

int SampleJobsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_jobs.size());
}

int SampleJobsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString SampleJobsModel::objectId(int row) const
{
    return m_jobInfo.value(m_jobs.at(row).absoluteFilePath()).section(kSectionSeparator, 0, 0);
}

QString SampleJobsModel::flowElement(int row) const
{
    return m_jobInfo.value(m_jobs.at(row).absoluteFilePath()).section(kSectionSeparator, -1);
}

QVariant SampleJobsModel::displayValue(int row, int column) const
{
    const QFileInfo& job = m_jobs.at(row);
    switch (column) {
    case NameColumn:
        return QVCore::StaticFileManager::fileNameWithoutPrefix(job.fileName());
    case SizeColumn:
        return QVCore::BaseFileHandler::GetInstance()->sizeToString(m_sizes.at(row));
    case TypeColumn:
        return m_iconProvider->type(job);
    case ModifiedColumn:
        return job.lastModified();
    case PrefixColumn:
        return QVCore::StaticFileManager::getPrefix(job.fileName());
    case FlowElementColumn:
        return flowElement(row);
    default:
        return QVariant();
    }
}

QVariant SampleJobsModel::toolTip(int row, int column) const
{
    const QVariant shown = column == NameColumn ? QVariant(m_jobs.at(row).absoluteFilePath()) : displayValue(row, column);
    // Names come from the host: a tool tip that looks like markup must show as typed.
    if (shown.typeId() != QMetaType::QString || shown.toString().isEmpty())
        return shown;
    return Qt::convertFromPlainText(shown.toString(), Qt::WhiteSpaceNormal);
}

QVariant SampleJobsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayValue(row, column);
    case Qt::ToolTipRole:
        return toolTip(row, column);
    case Qt::UserRole:
        return column == SizeColumn ? QVariant(m_sizes.at(row)) : displayValue(row, column);
    case Qt::DecorationRole:
        return column == NameColumn ? QVariant(m_iconProvider->icon(m_jobs.at(row))) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnAlignment(column));
    default:
        return QVariant();
    }
}

QVariant SampleJobsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columnAlignment(section));
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NameColumn:
        return tr("Name");
    case SizeColumn:
        return tr("Size");
    case TypeColumn:
        return tr("Type");
    case ModifiedColumn:
        return tr("Modified");
    case PrefixColumn:
        return tr("Job prefix");
    default:
        return tr("Flow element");
    }
}

} // namespace GuiLib
