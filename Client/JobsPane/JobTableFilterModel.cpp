#include "Client/JobsPane/JobTableFilterModel.h"

namespace Client09 {

JobTableFilterModel::JobTableFilterModel(QObject* parent)
    : JobFilterModel(parent)
{
}

} // namespace Client09
