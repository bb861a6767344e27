#pragma once

#include "Client/JobsPane/JobFilterModel.h"

namespace Client09 {

// The grouped view's rows over the grouped model: a job row by the base rule; a group row while one
// of its rows passes (a group row without rows passes).
class JobGroupFilterModel : public JobFilterModel
{
    Q_OBJECT

public:
    explicit JobGroupFilterModel(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

} // namespace Client09
