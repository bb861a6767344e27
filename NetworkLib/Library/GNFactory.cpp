/*
 * Keeps the process-wide factory in an atomic pointer, deleting the replaced one unless the same
 * one is installed again.
 */
#include "NetworkLib/Library/GNFactory.h"

#include <atomic>

namespace {

std::atomic<GNFactory*> g_factory{nullptr};

} // namespace

GNFactory::~GNFactory() = default;

GNFactory* GNFactory::instance()
{
    return g_factory.load();
}

void GNFactory::setInstance(GNFactory* factory)
{
    GNFactory* previous = g_factory.exchange(factory);
    if (previous != factory)
        delete previous;
}
