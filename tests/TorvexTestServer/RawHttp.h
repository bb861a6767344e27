#pragma once

#include "tests/TorvexTestServer/FilesStreamSource.h"

#include <QByteArray>

struct soap;

namespace TorvexTestServer {

// Plain HTTP bodies beside the SOAP service, so that a generic HTTP client can be the peer of a
// transfer benchmark.

// Answers with the bytes of a generated file, chunked.
int sendGeneratedBody(struct soap *context, const GeneratedFile &file);
// Reads the request body to its end; returns the number of bytes and their SHA-256 (hex), or -1.
qint64 receiveBody(struct soap *context, QByteArray *sha256);
// Answers with a short text body of the given content type.
int sendText(struct soap *context, int status, const QByteArray &text, const char *contentType = "text/plain");

} // namespace TorvexTestServer
