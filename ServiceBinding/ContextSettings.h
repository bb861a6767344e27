#pragma once

#include <cstdint>

struct soap;

namespace sarvolt {

// What a context is used for: short calls, or one upload or download of any size.
enum class ContextUse { Calls, Transfer };

// Each time-out bounds one send or one receive on the socket, so a transfer that keeps moving
// is never cut off, while a peer that stops answering is given up on.
constexpr int kSendTimeoutSeconds = 60;
constexpr int kReceiveTimeoutSeconds = 120;

// Largest answer a call context accepts, counted after inflation: a small compressed answer
// could otherwise inflate to gigabytes. Transfer contexts have no limit, so downloads of any
// size work.
constexpr std::uint64_t kAnswerSizeLimit = 256ull * 1024 * 1024;

// Largest part of a transfer's answer that a proxy reads before an attachment streams to its sink
// (the limit is lifted when one opens). A transfer's content travels as a DIME attachment; content
// sent inline instead would be decoded whole into memory (and the client drops it), so such an
// answer fails once it passes this.
constexpr std::uint64_t kTransferAnswerLimit = 1024 * 1024;

// Settings every context of the binding gets on creation: the time-outs, the answer size limit,
// texts read and written as UTF-8 and member elements read by their local name whatever their
// prefix.
void applyContextSettings(struct soap* context, ContextUse use);

} // namespace sarvolt
