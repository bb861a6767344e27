/*
 * Attaches the provider on construction and builds the query filter from the current header data
 * on each call, so a returned filter does not follow later edits.
 */
#include "tests/LogPaneTestSupport/TestLogModel.h"

#include "GuiLib/LogPane/LogRoles.h"

namespace LogPaneTest {

TestLogModel::TestLogModel(GuiLib::BasicLogProvider* provider, QObject* parent)
    : GuiLib::BasicLogModel(parent)
{
    setProvider(provider);
}

GuiLib::QueryFilter TestLogModel::createQueryFilter() const
{
    GuiLib::QueryFilter input;
    for (int column = 0; column < GuiLib::LogColumnCount; ++column)
        input.setColumnText(column, headerData(column, Qt::Horizontal, GuiLib::LogRoles::FilterText).toString());
    return input;
}

} // namespace LogPaneTest
