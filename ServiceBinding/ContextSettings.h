#pragma once

#include <cstdint>

struct soap;

namespace sarvolt {

// What a context is used for: short calls, or one upload or download of any size.
enum class ContextUse { Calls, Transfer };

// Each time-out bounds one send or one receive on the socket, so a transfer that keeps moving
// is never cut off, while a peer that stops answering is given up on (the toolkit's total
// time-out, transfer_timeout, stays off). A context's defaults; the engine sets its own per proxy
// (Service::setIdleTimeouts).
constexpr int kSendTimeoutSeconds = 60;
constexpr int kReceiveTimeoutSeconds = 120;

// Largest answer a call context accepts, counted after inflation (a small compressed answer could
// otherwise inflate to gigabytes), and chosen by what an answer costs in memory while it is read:
// one read into wide strings takes about 9 times its bytes at the peak, a text answer (the client
// requests, kept as UTF-8) about 2.5 times (bench/answers): either way at most about 700 MB. Transfer
// contexts have no limit, so downloads of any size work.
constexpr std::uint64_t kAnswerSizeLimit = 64ull * 1024 * 1024;
constexpr std::uint64_t kTextAnswerSizeLimit = 256ull * 1024 * 1024;

// Largest part of a transfer's answer that a proxy reads before an attachment streams to its sink
// (the limit is lifted when one opens). A transfer's content travels as a DIME attachment; content
// sent inline instead would be decoded whole into memory (and the client drops it), so such an
// answer fails once it passes this. The toolkit reads ahead up to 64 KiB at a time, so the bound
// leaves room for a read that brings the envelope and the start of the attachment together.
constexpr std::uint64_t kTransferAnswerLimit = 1024 * 1024;

// Settings every context of the binding gets on creation: the time-outs, the answer size limit,
// texts read and written as UTF-8 and member elements read by their local name whatever their
// prefix.
void applyContextSettings(struct soap* context, ContextUse use);

} // namespace sarvolt
