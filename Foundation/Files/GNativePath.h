#pragma once

#include "Foundation/Files/GPathName.h"

#include <QString>

// Paths on their way to and from the platform's file calls.
QString gNativePath(const GPathName& path);
GPathName gPathFromNative(const QString& native);
