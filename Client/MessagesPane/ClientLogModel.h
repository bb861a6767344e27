#pragma once

#include "GuiLib/LogPane/BasicLogModel.h"

#include <QPointer>

#include <memory>

namespace Client09 {

class ClientLogProvider;
class SearchWidget;

// The messages pane's log model: the log pane's model over a ClientLogProvider (owned), whose
// column 1 shows the message's server name instead of its type. The record number of column 0
// (LogRoles::RecordNumber) is the message's time in seconds (what the messages' proxies sort by), and column 5 the record's job
// prefix. A search takes the search box's text into the columns of its checked fields. Main thread.
class ClientLogModel : public GuiLib::BasicLogModel
{
    Q_OBJECT

public:
    explicit ClientLogModel(QObject* parent = nullptr);
    ~ClientLogModel() override;

    // Borrowed; null leaves every search without words.
    void setSearchWidget(SearchWidget* searchWidget);
    ClientLogProvider* logProvider() const { return m_provider.get(); }

    QVariant displayData(const LogRecord& record, const QModelIndex& index, int role) const override;
    GuiLib::QueryFilter createQueryFilter() const override;

private:
    std::unique_ptr<ClientLogProvider> m_provider;
    QPointer<SearchWidget> m_searchWidget;
};

} // namespace Client09
