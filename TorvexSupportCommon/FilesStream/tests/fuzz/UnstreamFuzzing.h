#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes to a files-stream unpacker whose destination is "dest" inside the scratch
// folder. The first four bytes seed the sizes of the pieces the rest is split into. Answers false,
// with the reason, when anything appeared in the scratch folder outside the destination, a link
// appeared inside it, or a stream the unpacker took as whole was taken as whole again without its
// last byte. The scratch folder is emptied before and after.
bool unpackArbitraryStream(const std::uint8_t* data, std::size_t size, const QString& scratch, QString* problem);
