#pragma once

#include <QByteArray>

// The addresses the e-mail sender takes: one mailbox (RFC 5321), a local part, '@' and a domain, in
// ASCII, written the same into the envelope and into a header line, where every reader takes it for
// that one address and nothing else.
namespace GNMailbox {

// A path ("<" mailbox ">") is at most 256 octets (RFC 5321, 4.5.3.1.3); it also keeps the header
// line that carries it within 998 bytes.
constexpr qsizetype MaxBytes = 254;

// True for a mailbox whose local part is a dot-string, or a quoted string where a dot-string cannot
// hold it (quoted pairs only for '"' and '\'), and whose domain is host-name labels (letters, digits,
// inner hyphens) joined by dots, or an IPv4 or "IPv6:" address literal. Refused besides: '<' or '>'
// anywhere (the envelope is taken from inside a header line's "<...>") and "=?" in the local part
// (readers decode it as an encoded word, which the envelope does not).
bool isPlain(const QByteArray& address);

} // namespace GNMailbox
