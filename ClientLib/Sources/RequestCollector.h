#pragma once

#include "ClientLib/Sources/ServerJobsQuestion.h"

#include "Mantlelib/Requests/BasicRequestCollector.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class ServerConnection;

namespace ClientLib09 {

class AddHeavyInfoRequestEvent;
class AddMetadataRequestEvent;
class AddUserJobsRequestEvent;
class HeavyInfoRequest;
class UpdateHeavyInfoLayoutEvent;
class UserJobsProgressor;

// The queue of one server's data requests. Lives in the server's request thread: the engine posts
// it the add-request events, it turns them into client requests, admits them by kind and carries
// the scheduler's traffic through the connection. Request errors reach the interface as one
// "%1: %2" error-message event.
class RequestCollector : public QVCore::BasicRequestCollector
{
    Q_OBJECT

public:
    explicit RequestCollector(ServerConnection* connection);
    ~RequestCollector() override;

    bool event(QEvent* event) override;

    // Made on the first call.
    UserJobsProgressor* userJobsProgressor();

protected:
    bool canStartRequest(QVCore::BasicRequest* request) override;
    bool checkRequestStatus(const QList<int>& requestIds, QByteArray& answer) override;
    bool abortRequests(const QList<int>& requestIds, QByteArray& answer) override;
    void requestRemoved(QVCore::BasicRequest* request) override;
    void showError(const QString& title, const QString& text, bool warning) override;

private:
    void addDataRequests(const AddMetadataRequestEvent& event);
    void addHeavyInfoRequest(const AddHeavyInfoRequestEvent& event);
    void addFlowsLayoutRequest();
    void addUserJobsRequests(const AddUserJobsRequestEvent& event);
    void dropUnwantedHeavyInfoRequests(const UpdateHeavyInfoLayoutEvent& event);
    // Who asks, as every request of this server says it.
    JobsAsker asker() const;
    // Any thread.
    static bool mayCallServer(const ServerConnection* connection);

    ServerConnection* m_connection;
    UserJobsProgressor* m_userJobsProgressor = nullptr;
    QHash<QString, HeavyInfoRequest*> m_heavyInfoRequests; // by job key
    QSet<int> m_heavyInfoRequestIds;
    QList<int> m_userJobsRequestIds;
};

} // namespace ClientLib09
