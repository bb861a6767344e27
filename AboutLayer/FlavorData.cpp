/*
 * By default buildStamp widens buildNumber to 64 bits; a derived class may override it.
 */
#include "AboutLayer/FlavorData.h"

namespace AboutLayer {

FlavorData::~FlavorData() = default;

quint64 FlavorData::buildStamp() const
{
    return buildNumber();
}

} // namespace AboutLayer
