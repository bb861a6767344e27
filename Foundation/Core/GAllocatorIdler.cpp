/*
 * Connects to the idle signal on construction and answers each message with GAllocator's
 * purgeOnIdle.
 */
#include "Foundation/Core/GAllocatorIdler.h"

#include "Foundation/Core/GAllocator.h"

GAllocatorIdler::GAllocatorIdler()
{
    connect(GSignalIds::Idle);
}

GAllocatorIdler::~GAllocatorIdler() = default;

void GAllocatorIdler::receive(int, const GEmptyMessage&)
{
    GAllocator::instance().purgeOnIdle();
}
