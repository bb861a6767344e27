#include "ClientLib/Sources/ClientRequestTexts.h"

#include "Foundation/QtBridge/GflBuildIdentity.h"
#include "Foundation/QtBridge/GflFlavorData.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

namespace ClientLib09::RequestTexts {

namespace {

const QChar kPrefixSeparator = QLatin1Char(';');

} // namespace

QDomElement appendData(QDomDocument& document, QDomElement& requestElement)
{
    return requestElement.appendChild(document.createElement(QVCore::XMLKey::RK_REQUEST_DATA)).toElement();
}

void appendText(QDomDocument& document, QDomElement& parent, const QString& name, const QString& text)
{
    QDomElement element = document.createElement(name);
    element.appendChild(document.createTextNode(text));
    parent.appendChild(element);
}

QDomElement result(const QDomElement& answer)
{
    return answer.firstChildElement(QVCore::XMLKey::RK_REQUEST_RESULT);
}

QString joinPrefixes(const QStringList& prefixes)
{
    return prefixes.join(kPrefixSeparator);
}

QStringList splitPrefixes(const QString& text)
{
    return text.split(kPrefixSeparator);
}

bool isTrue(QStringView text)
{
    return text == QVCore::XMLValues::VAL_TRUE;
}

QString sentUserName(const QString& userName)
{
    const qsizetype semicolon = userName.indexOf(kPrefixSeparator);
    return semicolon < 0 ? userName : userName.left(semicolon);
}

QList<QStringList> batches(const QStringList& prefixes, int size)
{
    QList<QStringList> result;
    for (qsizetype at = 0; at < prefixes.size(); at += size)
        result.append(prefixes.mid(at, size));
    return result;
}

int clientMajorVersion()
{
    const GflFlavorData* data = gflFlavorData();
    return data ? data->getMajorVersion() : 0;
}

QString clientReleaseType()
{
    const GflBuildIdentity* identity = gflBuildIdentity();
    return identity ? identity->releaseTypeText() : QString();
}

int clientBuildNumber()
{
    const GflBuildIdentity* identity = gflBuildIdentity();
    return identity ? int(quint32(identity->buildStamp())) : 0;
}

int clientUpdateNumber()
{
    const GflFlavorData* data = gflFlavorData();
    return data ? data->getMinorVersion() : 0;
}

} // namespace ClientLib09::RequestTexts
