#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace ClientLib09 {
class ConnectionEntry;
class LivenessWatch;
}

// A copyable handle on one registered server connection. It keeps only the server id and reads
// through to the connection at the moment of each call; once the connection is gone every read
// gives an empty value (false, 0, an empty text) and every edit does nothing. Handles work the same
// over the engine's connections and over those of the fake engine of the tests.
class ConnectionInfo : public QObject
{
    Q_OBJECT

public:
    // The user's role on the server, as its log-in check answers it; any other number is an Operator.
    enum UserRole { OperatorRole = 0, JobManagerRole = 1, AdministratorRole = 2, CustomerRole = 3 };

    ConnectionInfo();
    // A handle on the connection with this id; an empty handle when there is none.
    explicit ConnectionInfo(ulong id);
    explicit ConnectionInfo(const ClientLib09::ConnectionEntry* connection);
    ConnectionInfo(const ConnectionInfo& other);
    ConnectionInfo& operator=(const ConnectionInfo& other);

    // The connection exists and is not being removed.
    bool isValid() const;
    // Edited: enabled, user name and host not empty, port not 0.
    bool isComplete() const;

    // Edited settings.
    bool isEnabled() const;
    QString userName() const;
    QString password() const;
    QString host() const;
    int port() const;

    bool isConnected() const;
    bool isConnecting() const;
    bool isDuplicate() const;
    bool isSecure() const;
    bool compressUploads() const;
    // A UserRole number.
    int userRole() const;
    QString serverName() const; // the name in force
    QString statusText() const;
    ulong id() const { return m_id; }

    // Copies for the transfer threads.
    QByteArray endpointUrl() const;
    QByteArray userNameUtf8() const;
    QByteArray passwordUtf8() const;
    // The watch that judges whether the server is alive (the transfers' calls wait as long as it
    // does); none without a connection.
    std::shared_ptr<ClientLib09::LivenessWatch> liveness() const;
    // Hours of job history the server is asked for.
    int informationPeriod() const;

    // Edits take effect on applySettings; a setter changes nothing for a value that is already set.
    void setEnabled(bool enabled);
    void setUserName(const QString& userName);
    void setPassword(const QString& password);
    void setHost(const QString& host);
    void setPort(int port);
    void setServerName(const QString& serverName);
    void applySettings();

    // "JobManager" for 1, "Administrator" for 2, "Customer" for 3, "Operator" otherwise.
    static QString roleName(int role);

private:
    template <typename Result, typename Read>
    Result read(const Result& fallback, Read read) const;
    template <typename Edit>
    void edit(Edit edit) const;

    ulong m_id = 0;
};
