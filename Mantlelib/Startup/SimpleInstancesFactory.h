#pragma once

namespace QVCore {

// Prepares the core library for use; the program's first call.
class SimpleInstancesFactory
{
public:
    // Registers the core library's records with Qt's meta-type system; calling it again is harmless.
    static void initialize();
};

} // namespace QVCore
