#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QStringView>

// The conventions every data request follows in its request document and its answer.
namespace ClientLib09::RequestTexts {

// Adds the "Data" element to the request's element and returns it.
QDomElement appendData(QDomDocument& document, QDomElement& requestElement);
void appendText(QDomDocument& document, QDomElement& parent, const QString& name, const QString& text);

// The first "Result" child of the request's answer element; null when there is none.
QDomElement result(const QDomElement& answer);

// The records of a list: its first child named `recordName` and every element after that one,
// whatever its name.
template <typename ReadRecord>
void forEachRecord(const QDomElement& list, const QString& recordName, ReadRecord readRecord)
{
    for (QDomElement record = list.firstChildElement(recordName); !record.isNull();
         record = record.nextSiblingElement())
        readRecord(record);
}

// A list of job prefixes travels as one text joined with ";"; reading keeps empty parts.
QString joinPrefixes(const QStringList& prefixes);
QStringList splitPrefixes(const QString& text);
// Cuts the prefixes into batches of at most `size`, in order.
QList<QStringList> batches(const QStringList& prefixes, int size);

// An answer's boolean is true only for the exact text "true".
bool isTrue(QStringView text);

// A user name is sent only up to its first ";".
QString sentUserName(const QString& userName);

// What every request document says of the client: its major version, release type, the low 32 bits
// of the build stamp the branding installed, and its update number times 100.
int clientMajorVersion();
QString clientReleaseType();
int clientBuildNumber();
int clientUpdateNumber();

} // namespace ClientLib09::RequestTexts
