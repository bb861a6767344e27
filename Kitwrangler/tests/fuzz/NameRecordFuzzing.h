#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes to the entry-name decoding as an extra field (and as the raw name). Answers
// false, with the reason, when a found name record is not backed by the bytes (no tag or no mark),
// when a decoded name holds a character that must have been replaced or is not composed, or when
// standard records put in front of the field change the name it gives.
bool checkArbitraryNameRecord(const std::uint8_t* data, std::size_t size, QString* problem);
