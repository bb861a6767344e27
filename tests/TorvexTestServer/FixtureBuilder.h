#pragma once

#include "tests/TorvexTestServer/Fixture.h"

#include <QColor>
#include <QMap>

namespace TorvexTestServer {

// One metadata field of a field set as the submit points and jobs describe them.
struct MetadataFieldFixture
{
    QString name; // the field's key: an XML name without ":"
    QString label;
    QString value;
    bool required = false;
    QString editors = QStringLiteral("inline"); // editor keys joined by ";"; the first is the current one
    QString type = QStringLiteral("string");
    QString toolTip = QString();
    QString defaultValue = QString(); // the "Default" attribute, written only when not empty
};

// Builds fixtures for tests: a few calls for hand-made content, or generate() for bulk
// ("3 flows, 5 submit points, 500 jobs of which 20 alert").
class FixtureBuilder
{
public:
    FixtureBuilder &user(const QString &name, const QString &password, Role role = Role::Operator);
    FixtureBuilder &serverName(const QString &name);
    FixtureBuilder &releaseVersion(int version);
    FixtureBuilder &compressUploads(bool compress);
    FixtureBuilder &submitPoint(const SubmitPointFixture &point);
    FixtureBuilder &job(const JobFixture &job);
    FixtureBuilder &logMessage(const LogMessageFixture &message);
    FixtureBuilder &pendingPolls(int kind, int polls);
    // Flows with submit points spread over them, and jobs spread over the submit points; the first
    // alertJobs jobs wait at a check point (status Alert), the others go round Processing, Submitted,
    // On hold and Completed. Each job gets a small thumbnail and generated content.
    FixtureBuilder &generate(int flows, int submitPoints, int jobs, int alertJobs);
    // The last count alert jobs are locked by owner ("user (address)").
    FixtureBuilder &lockAlertJobs(int count, const QString &owner);
    // Log messages of the eight types in turn (info, warning, error, debug, assert, start, progress,
    // end); every illFormedEvery-th one is not well-formed XML (0: none).
    FixtureBuilder &generateLogMessages(int count, int illFormedEvery = 0);

    Fixture build() const { return m_fixture; }

private:
    Fixture m_fixture;
};

// A small PNG picture of one colour, for thumbnails.
QByteArray thumbnailPng(int width, int height, const QColor &color);

// A metadata field set ("ValueDescription" of type "metadatafields"), one element per field named
// by its key, in the form Mantlelib reads.
QString metadataFieldSetXml(const QList<MetadataFieldFixture> &fields);
// What a metadata field set holds, to compare what a client sent with what was typed: each field's
// value under its name and its "Default" under the name and "/Default".
QMap<QString, QString> metadataValuesAndDefaults(const QString &metadataXml);

// One log entry as the server sends it: a "LogMessage" element whose attributes carry the fields.
struct LogEntryFixture
{
    int type = 0;
    QDateTime time;
    QString module;
    QString operation;
    QString argument;
    QString ticket; // the job prefix
    QString flow;
    QString file;   // the job's file name, "_<prefix>_<name>"
};
QString logEntryXml(const LogEntryFixture &entry);

// The text of the log type numbers 0 to 7 ("info" ... "end").
QString logTypeName(int type);

} // namespace TorvexTestServer
