#pragma once

#include "Foundation/Core/GSignal.h"

// Trims the allocator's caches whenever the idle notification arrives.
class GAllocatorIdler : public GReceiver<GEmptyMessage>
{
public:
    GAllocatorIdler();
    ~GAllocatorIdler() override;

    void receive(int signalId, const GEmptyMessage& message) override;
};
