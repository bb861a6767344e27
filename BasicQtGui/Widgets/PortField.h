#pragma once

#include <QString>

class QLineEdit;

// A field in which a TCP port is typed: it takes digits alone (any other keystroke or paste is
// refused outright), and a text that names no port from 1 to 65535 (none at all, 0, 65536, 107887)
// is kept and refused with that range as the reason (FieldRefusal), whether typed or set, so that
// no such text becomes a port by being cut or wrapped. The empty text a field starts with is no
// text given yet; every later one is judged. Main thread only.
namespace PortField {

void guard(QLineEdit* field);
// The port `text` names; 0 when it names none from 1 to 65535.
int port(const QString& text);
// Why `text` is no port (the range); empty when it names one.
QString refusalOf(const QString& text);

} // namespace PortField
