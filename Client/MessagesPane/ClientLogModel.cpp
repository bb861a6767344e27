#include "Client/MessagesPane/ClientLogModel.h"

#include "Client/MessagesPane/ClientLogProvider.h"
#include "Client/Shell/SearchWidget.h"
#include "GuiLib/LogPane/LogRoles.h"

#include <QLineEdit>

namespace Client09 {

ClientLogModel::ClientLogModel(QObject* parent)
    : GuiLib::BasicLogModel(parent)
    , m_provider(std::make_unique<ClientLogProvider>())
{
    setProvider(m_provider.get());
    setColumnLabel(GuiLib::TypeColumn, tr("Server Name"));
    setColumnToolTip(GuiLib::TypeColumn, tr("The Server Name"));
}

ClientLogModel::~ClientLogModel() = default;

void ClientLogModel::setSearchWidget(SearchWidget* searchWidget)
{
    m_searchWidget = searchWidget;
}

QVariant ClientLogModel::displayData(const LogRecord& record, const QModelIndex& index, int role) const
{
    // The client sorts its messages by time: its record number is the time in seconds.
    if (role == GuiLib::LogRoles::RecordNumber)
        return index.column() == GuiLib::TimeColumn ? QVariant(record.timeStamp) : QVariant();
    if (role == Qt::DisplayRole && index.column() == GuiLib::TypeColumn)
        return record.serverName;
    if (role == Qt::DisplayRole && index.column() == GuiLib::JobPrefixColumn)
        return record.ticket;
    return GuiLib::BasicLogModel::displayData(record, index, role);
}

GuiLib::QueryFilter ClientLogModel::createQueryFilter() const
{
    GuiLib::QueryFilter filter;
    if (!m_searchWidget)
        return filter;
    const QString text = m_searchWidget->lineEdit()->text();
    const struct
    {
        int field;
        int column;
    } columns[] = {{SearchWidget::MessageJobNameField, GuiLib::JobColumn},
                   {SearchWidget::MessageField, GuiLib::MessageColumn},
                   {SearchWidget::ModuleField, GuiLib::ModuleColumn},
                   {SearchWidget::FlowField, GuiLib::FlowColumn},
                   {SearchWidget::FlowElementField, GuiLib::ElementColumn}};
    for (const auto& entry : columns) {
        if (m_searchWidget->getSearchSettings(entry.field))
            filter.setColumnText(entry.column, text);
    }
    return filter;
}

} // namespace Client09
