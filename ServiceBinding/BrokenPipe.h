#pragma once

namespace sarvolt {

// A peer that drops a TLS connection while the client writes would otherwise end the process
// with SIGPIPE. Every program that uses the binding calls this once at start-up.
void ignoreBrokenPipe();

} // namespace sarvolt
