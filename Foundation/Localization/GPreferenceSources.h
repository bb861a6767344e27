#pragma once

#include "Foundation/Core/GString.h"

#include <cstdint>

// An object that answers preference lookups by section and key.
class GPreferenceSource
{
public:
    virtual ~GPreferenceSource();
    virtual GString value(const GString& section, const GString& key) const = 0;
    virtual bool contains(const GString& section, const GString& key) const = 0;
    virtual void shutdown() = 0;
};

// The process-wide list of preference sources, asked in registration order. This system registers
// none, so every lookup finds nothing.
namespace GPreferenceSources {

// The key of the shared source, which answers for the section "PrefSharing" when sharing is on.
constexpr std::int32_t SharedKey = -2;

void add(std::int32_t key, GPreferenceSource* source, bool owned);
bool contains(const GString& section, const GString& key);
// The first source's value (passing over the shared source); empty when no source holds it.
GString value(const GString& section, const GString& key);
GPreferenceSource* sourceByKey(std::int32_t key);
void shutdownAll();
// Framework stop: shuts every source down, deletes the owned ones and empties the list, also when a
// shut-down throws (the exception then leaves).
void teardown();

} // namespace GPreferenceSources
