#pragma once

class GBuffer;
class GString;

// Named settings: a text value per section and key. Section names and keys are byte strings,
// compared byte for byte.
class GSettingsInterface
{
public:
    virtual ~GSettingsInterface() = default;

    // The shared empty string when the section or the key is missing.
    virtual const GString& getValue(const GBuffer& section, const GBuffer& key) = 0;
    virtual void setValue(const GBuffer& section, const GBuffer& key, const GString& value) = 0;
    virtual bool hasValue(const GBuffer& section, const GBuffer& key) = 0;
};
