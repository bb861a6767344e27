#include "AboutLayer/FlavorData.h"

namespace AboutLayer {

FlavorData::~FlavorData() = default;

} // namespace AboutLayer
