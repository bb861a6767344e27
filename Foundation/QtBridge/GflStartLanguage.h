#pragma once

#include <QString>

// Reads the one-shot start language (a language folder code written at installation) for an
// application and empties its file. Empty when there is none.
QString gflReadStartLanguage(const QString& applicationName);
