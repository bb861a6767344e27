#pragma once

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

class QFileIconProvider;

namespace GuiLib {

// The sample jobs a host offers, one row each, in the host's order. Columns: 0 "Name" (without
// the job prefix), 1 "Size", 2 "Type", 3 "Modified", 4 "Job prefix", 5 "Flow element". The job
// information maps a job's absolute path to "<object id>-/-...-/-<flow element>"; a job it lacks
// has an empty object id and flow element. Qt::UserRole is the sort key (column 1: the bytes,
// a folder's content counted, as qint64; elsewhere the display value). Main thread only.
class SampleJobsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, SizeColumn, TypeColumn, ModifiedColumn, PrefixColumn, FlowElementColumn, ColumnCount };

    SampleJobsModel(const QList<QFileInfo>& jobs, const QMap<QString, QString>& jobInfo);
    ~SampleJobsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The job of a row; only for 0 <= row < rowCount().
    const QFileInfo& job(int row) const { return m_jobs.at(row); }
    // The first section of the job's information: its object id; empty when it has none.
    QString objectId(int row) const;

private:
    QVariant displayValue(int row, int column) const;
    // The absolute path (column 0) or the display value; texts escaped.
    QVariant toolTip(int row, int column) const;
    QString flowElement(int row) const;

    QList<QFileInfo> m_jobs;
    QMap<QString, QString> m_jobInfo;
    QList<qint64> m_sizes;
    std::unique_ptr<QFileIconProvider> m_iconProvider;
};

} // namespace GuiLib
