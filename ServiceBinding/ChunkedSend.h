#pragma once

#include <cstddef>

struct soap;

namespace sarvolt {

// The binding's own send on a plain socket (a toolkit plugin, so it lives and dies with the context).
// The toolkit sends each chunk's size line of a chunked message in a system call of its own and waits
// for room before every send; here the size line goes out together with the chunk's bytes, and a send
// waits, with the context's send time-out, only when the socket is full. The bytes on the wire are the
// same. TLS and stream output keep the toolkit's send.
bool attachChunkedSend(struct soap* context);

// The line the toolkit sends ahead of a chunk's bytes: hexadecimal digits of a size above 0 and a
// CR LF, after the CR LF that ends the previous chunk unless the chunk is the first. The last chunk's
// line (size 0) is not one, as no bytes follow it.
bool isChunkSizeLine(const char* bytes, std::size_t length);

} // namespace sarvolt
