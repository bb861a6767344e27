#pragma once

#include "Client/JobsPane/JobFilterModel.h"

namespace Client09 {

// The card view's jobs: column 0 only, sorted by the job record's order (status class, then the
// file's modification time, then the name). Records are compared in place, never copied.
class JobCardFilterModel : public JobFilterModel
{
    Q_OBJECT

public:
    explicit JobCardFilterModel(QObject* parent = nullptr);

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace Client09
