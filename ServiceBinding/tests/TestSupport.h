#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Helpers shared by the binding's tests: golden fixtures, the request envelope as the service
// expects it, an XML form that ignores spelling differences, and DIME framing written from the
// DIME layout (not through the code under test).
namespace TestSupport {

// Contents of a file under the tests' fixtures folder.
QByteArray fixture(const QString& relativePath);

// The SOAP 1.1 envelope every request travels in, around the given body content.
QByteArray requestEnvelope(const QByteArray& bodyContent);

// One line per XML token (element with sorted attributes, text, end); equal for documents that
// differ only in empty-element spelling or character references.
QString canonicalXml(const QByteArray& xml);

struct DimeRecord
{
    QByteArray id;
    QByteArray type;
    QByteArray options;
    QByteArray data;
};

// A DIME message of the given records; the first carries the envelope.
QByteArray dimeMessage(const QList<DimeRecord>& records);
// The records of a DIME message, chunked records joined; empty on malformed input.
QList<DimeRecord> dimeRecords(const QByteArray& message);

// A DIME option block: 16-bit type, 16-bit length, content.
QByteArray dimeOption(quint16 type, const QByteArray& content);

} // namespace TestSupport
