#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GString.h"

#include <cstdint>

class GFileTypeImp;
template <class T> class GTable;

// One document kind: its display name (a string id), extension and classic Mac codes.
class GFileTypeRecord
{
public:
    GFileTypeRecord(std::int32_t nameId, const GString& extension, const GBuffer& creator, const GBuffer& type,
                    std::int32_t fileTypeNumber);

    std::int32_t nameId() const { return m_nameId; }
    const GString& description() const { return m_description; }
    // Without the dot, as registered.
    const GString& extension() const { return m_extension; }
    const GBuffer& creator() const { return m_creator; }
    const GBuffer& type() const { return m_type; }
    std::int32_t fileTypeNumber() const { return m_fileTypeNumber; }

private:
    std::int32_t m_nameId;
    GString m_description;
    GString m_extension;
    GBuffer m_creator;
    GBuffer m_type;
    std::int32_t m_fileTypeNumber;
};

// The process-wide registry of document kinds, filled at framework start and emptied at stop. Not
// locked: it changes only during start and stop.
namespace GFileTypeRegistry {

void registerType(std::int32_t nameId, const GString& extension, const GBuffer& creator, const GBuffer& type,
                  std::int32_t fileTypeNumber);
// The names table ("enUS") and the built-in kinds.
void registerBuiltInTypes();
// Deletes every record, the last first.
void clear();

// Every record in registration order.
const GTable<GFileTypeRecord*>& records();
// The first record registered for the extension, compared without regard to case; null when none.
const GFileTypeRecord* recordForExtension(const GString& extension);
int extensionCount();

} // namespace GFileTypeRegistry

// Deletes the installed file-type implementation and installs the given one (null empties the slot).
void setFileTypeImplementation(GFileTypeImp* implementation);
GFileTypeImp* fileTypeImplementation();
