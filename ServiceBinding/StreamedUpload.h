#pragma once

#include "sarvoltH.h"

namespace sarvolt {

// The content was streamed from an AttachmentSource (streamedAttachment) that failed during the
// call; the upload then counts as failed, whatever the peer answered.
bool streamedSourceFailed(struct soap* context, const xsd__base64Binary& content);

} // namespace sarvolt
