#pragma once

#include <QString>

class GException;

// The text of a failure as the remote-folder browser shows it: its localized message.
QString gnvFailureText(const GException& failure);
