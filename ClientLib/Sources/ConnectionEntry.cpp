#include "ClientLib/Sources/ConnectionEntry.h"

namespace ClientLib09 {

ConnectionEntry::~ConnectionEntry() = default;

} // namespace ClientLib09
