#pragma once

#include "Client/JobsPane/JobFilterModel.h"

namespace Client09 {

// The grouped view's rows over the grouped model: a job row by the base rule; a group row while one
// of its rows passes (a group row without rows passes), asked again whenever rows come or change
// under it. Group rows stay in ascending key order in either sort direction, also when they arrive
// one by one.
class JobGroupFilterModel : public JobFilterModel
{
    Q_OBJECT

public:
    explicit JobGroupFilterModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* sourceModel) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    // Over the grouped model, the job row's record in place; null for a group row.
    const JobInfo09* sourceRecord(const QModelIndex& sourceIndex, RecordCopy& buffer) const override;

private:
    bool m_sourceIsGroupModel = false;
};

} // namespace Client09
