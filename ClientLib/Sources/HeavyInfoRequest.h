#pragma once

#include "ClientLib/Sources/ClientRequest.h"

namespace ClientLib09 {

// Asks for the heavy information of one job (thumbnail, pages, dimensions); delivers it under the
// job's key.
class HeavyInfoRequest : public ClientRequest
{
    Q_OBJECT

public:
    // `reportErrors` as QVCore::BasicRequest::setReportErrors.
    HeavyInfoRequest(const QString& jobKey, bool reportErrors, QVCore::BasicRequest* parent);

    // The job key's prefix (jobKeyPrefix).
    const QString& prefix() const { return m_prefix; }

    void fillRequestData(QDomDocument& document, QDomElement& element) override;
    void processRelults(const QDomElement& answer) override;

private:
    const QString m_prefix;
};

} // namespace ClientLib09
