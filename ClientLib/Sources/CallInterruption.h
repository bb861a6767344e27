#pragma once

#include <QByteArray>

struct soap;

namespace ClientLib09 {

// What the engine attaches to every SOAP context it makes (a toolkit plugin, so it lives and dies
// with the context): the socket of the call on the wire, so that another thread can cut a call
// that hangs, and the TLS file names the context keeps pointing at.
struct CallInterruption;

// Attaches the data; returns false when the context is null or the plugin cannot be registered.
bool attachCallInterruption(struct soap* context);

// Cuts the socket of the call on the wire, if any, and makes every later call on the context fail
// at once. Safe from any thread; the call returns with an error shortly after.
void interruptCalls(struct soap* context);

// Storage for the TLS set-up's texts, which the toolkit keeps pointers to; null when the context
// has no data attached.
struct TlsTexts
{
    QByteArray keyFile;
    QByteArray password;
    QByteArray caFile;
};
TlsTexts* tlsTexts(struct soap* context);

} // namespace ClientLib09
