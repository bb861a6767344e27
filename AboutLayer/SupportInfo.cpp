/*
 * Gives the abstract support text interface its virtual destructor, defined out of line.
 */
#include "AboutLayer/SupportInfo.h"

namespace AboutLayer {

SupportInfo::~SupportInfo() = default;

} // namespace AboutLayer
