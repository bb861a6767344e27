#pragma once

#include "ClientLib/Sources/ClientRequest.h"
#include "ClientLib/Sources/DetailAnswers.h"
#include "ClientLib/Sources/JobFileInfo.h"
#include "ClientLib/Sources/ResultEvents.h"

#include <QStringList>

namespace ClientLib09 {

// A request for the details of up to 50 jobs of one server, read from the stream (a tree handed in
// is read the same way); the ready details are delivered as an `ArrivedEvent`, with the prefixes to
// ask for again, once the answer proved well-formed.
template <typename Details, typename ArrivedEvent>
class DetailRequest : public ClientRequest
{
public:
    DetailRequest(int kind, const QStringList& prefixes, ulong serverId, QVCore::BasicRequest* parent)
        : ClientRequest(kind, parent), m_prefixes(prefixes), m_serverId(serverId)
    {
    }

    const QStringList& prefixes() const { return m_prefixes; }

    void processRelults(const QDomElement& answer) override { readTreeAsStream(*this, answer); }
    void deliverCompleteAnswer() override { deliverDetailAnswer<ArrivedEvent>(m_serverId, m_answer); }

protected:
    const QStringList m_prefixes;
    const ulong m_serverId;
    DetailAnswer<Details> m_answer; // read, not yet delivered
};

// The file details (type, size, files, modification time) of the jobs.
class AdditionalDataRequest : public DetailRequest<JobFileInfo, AdditionalDataArrivedEvent>
{
    Q_OBJECT

public:
    AdditionalDataRequest(const QStringList& prefixes, ulong serverId, QVCore::BasicRequest* parent);

    void fillRequestData(QDomDocument& document, QDomElement& element) override;
    void readCompleteAnswer(QVCore::AnswerReader& reader) override;
};

// The metadata of the jobs, as XML text; a ready record without a text brings nothing.
class MetadataRequest : public DetailRequest<QString, MetadataArrivedEvent>
{
    Q_OBJECT

public:
    MetadataRequest(const QStringList& prefixes, ulong serverId, QVCore::BasicRequest* parent);

    void fillRequestData(QDomDocument& document, QDomElement& element) override;
    void readCompleteAnswer(QVCore::AnswerReader& reader) override;
};

} // namespace ClientLib09
