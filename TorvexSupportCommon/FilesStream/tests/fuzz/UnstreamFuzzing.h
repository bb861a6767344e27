#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes to a files-stream unpacker whose destination is "dest" inside the scratch
// folder. The first four bytes seed the sizes of the pieces the rest is split into. Answers false,
// with the reason, when anything appeared in the scratch folder outside the destination or a link
// appeared inside it. The scratch folder is emptied before and after.
bool unpackArbitraryStream(const std::uint8_t* data, std::size_t size, const QString& scratch, QString* problem);
