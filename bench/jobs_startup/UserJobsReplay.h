#pragma once

#include "tests/TorvexTestServer/Journal.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The baselines of the start-up benchmark: the user-jobs requests the engine sent, replayed with
// libcurl one at a time in the same order; one libxml2 reader pass over the answers' texts; and the
// resident memory of the job records those texts hold.
namespace UserJobsReplay {

// The SOAP messages of the user-jobs requests in the journal, in the order the server took them,
// each written by the service binding around a request document that holds that request alone.
QList<QByteArray> requestMessages(const QList<TorvexTestServer::ClientRequestRecord>& requests);

// Posts each message to url in turn, as the engine does (a connection of its own for each, the
// answer read whole before the next is sent); false when one fails. The answers' bodies are kept.
bool fetch(const QList<QByteArray>& messages, const QString& url, const QString& user, const QString& password,
    QList<QByteArray>* answers);

// The client-request texts the answers carry, read by the service binding; empty when one fails.
QList<QByteArray> answerTexts(const QList<QByteArray>& answers);

// One libxml2 reader pass over every text; false when one is not well-formed.
bool readerPass(const QList<QByteArray>& texts);

// The resident memory the job records of the texts take as a std::vector<JobInfo09>, measured in
// a process of its own (this program started with "records <file>"); -1 when that failed.
long long recordsBytes(const QList<QByteArray>& texts);
// The "records <file>" side: prints the bytes.
int runRecordsSide(const QString& file);

} // namespace UserJobsReplay
