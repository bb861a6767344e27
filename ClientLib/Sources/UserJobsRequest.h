#pragma once

#include "ClientLib/Sources/ClientRequest.h"
#include "ClientLib/Sources/UserJobsAnswer.h"

#include <QStringList>

namespace ClientLib09 {

// Asks for the job records of up to 100 job prefixes; delivers them in one user-jobs event with
// the obsolete prefixes and the prefixes whose additional data and metadata are still to come.
// The answer can be large, so it is read straight from the answer's stream.
class UserJobsRequest : public ClientRequest
{
    Q_OBJECT

public:
    // The most prefixes one request carries.
    static constexpr int kMostPrefixes = 100;

    UserJobsRequest(const QString& userName, int informationPeriod, const QString& serverName, ulong serverId,
                    const QStringList& prefixes, QVCore::BasicRequest* parent);

    const QStringList& prefixes() const { return m_prefixes; }
    // Whether the jobs pane's progress counts the request (its own rounds do; an upload's question
    // does not).
    bool isForThePane() const { return m_forThePane; }
    void setForThePane(bool forThePane) { m_forThePane = forThePane; }

    void fillRequestData(QDomDocument& document, QDomElement& element) override;
    void processRelults(const QDomElement& answer) override;
    void readCompleteAnswer(QVCore::AnswerReader& reader) override;
    // Posts the user-jobs event of an answer with a "Result".
    void deliverCompleteAnswer() override;

protected:
    // The answer read, until it is delivered.
    const UserJobsAnswer& answer() const { return m_answer; }

private:
    const QString m_userName;
    const int m_informationPeriod;
    const QString m_serverName;
    const ulong m_serverId;
    const QStringList m_prefixes;
    UserJobsAnswer m_answer;
    bool m_forThePane = true;
};

} // namespace ClientLib09
