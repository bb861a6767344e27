#pragma once

#include "GuiLib/LogPane/BasicLogModel.h"

namespace LogPaneTest {

// The log model over a provider the test keeps (not owned). Its search input is the filter header's
// texts: each column's filter text (LogRoles::FilterText) is the query filter's text of that column.
class TestLogModel : public GuiLib::BasicLogModel
{
    Q_OBJECT

public:
    explicit TestLogModel(GuiLib::BasicLogProvider* provider, QObject* parent = nullptr);

    GuiLib::QueryFilter createQueryFilter() const override;
};

} // namespace LogPaneTest
