#pragma once

#include "Client/JobsPane/JobFilterModel.h"

namespace Client09 {

// The table view's jobs: every column, sorted by the columns' sort values.
class JobTableFilterModel : public JobFilterModel
{
    Q_OBJECT

public:
    explicit JobTableFilterModel(QObject* parent = nullptr);
};

} // namespace Client09
