#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The header lines the HTML mailer writes around its caller's texts, and the envelope address it
// takes from them. Lines are returned without their closing CR LF; a line may hold folds ("\r\n ").
namespace GNMailHeaders {

// "<address>": what stands inside the line's last "<...>", else the whole line, trimmed.
QByteArray envelopeAddress(const QByteArray& line);

// "From: ", "To: " and "Subject: " with the lines as given, then what every message needs (RFC 5322):
// "Date: " (RFC 2822 form, local time) and "Message-ID: <uuid@domain>", the domain the envelope
// sender's when a message id can carry it (host-name labels or an address literal), else "localhost".
QList<QByteArray> messageHeaders(const QByteArray& from, const QByteArray& sendTo, const QByteArray& subject);

// An attachment's name as its Content-Disposition line: quoted when it is plain printable ASCII
// without "=?" (which readers would decode as an encoded word, into another name), else encoded by
// RFC 2231 (UTF-8, percent-encoded), continued over folded lines when long, so no byte of it can end
// the header, every reader reads it back as it stands and no line grows past what servers take.
QByteArray disposition(const QString& fileName);

} // namespace GNMailHeaders
