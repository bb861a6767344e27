#pragma once

#include "ClientLib/Sources/ClientRequest.h"
#include "ClientLib/Sources/DetailAnswers.h"

#include <QStringList>

namespace ClientLib09 {

// Asks for the metadata of up to 50 jobs; delivers the ready ones with the prefixes to ask for
// again.
class MetadataRequest : public ClientRequest
{
    Q_OBJECT

public:
    MetadataRequest(const QStringList& prefixes, ulong serverId, QVCore::BasicRequest* parent);

    const QStringList& prefixes() const { return m_prefixes; }

    void fillRequestData(QDomDocument& document, QDomElement& element) override;
    void processRelults(const QDomElement& answer) override;
    // Read from the stream; the ready records are delivered once the answer proved well-formed.
    void readCompleteAnswer(QVCore::AnswerReader& reader) override;
    void deliverCompleteAnswer() override;

private:
    const QStringList m_prefixes;
    const ulong m_serverId;
    DetailAnswer<QString> m_answer; // read, not yet delivered
};

} // namespace ClientLib09
