/*
 * Holds settings in memory and leaves their storage to subclasses through readStorage and
 * writeStorage. Changes go straight into the live sections and raise the modified flag. A
 * transaction works by copying: the outermost begin saves the sections and the flag together, and
 * the outermost end either drops that copy or swaps it back.
 */
#include "Foundation/Localization/GPrefModule.h"

#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GEncoding.h"

GPrefModule::GPrefModule(GEncoding* storageEncoding)
    : m_depth(0), m_keep(false), m_modified(false), m_snapshotModified(false), m_encoding(nullptr)
{
    setEncoding(storageEncoding);
}

GPrefModule::~GPrefModule()
{
    setEncoding(nullptr);
}

const GString& GPrefModule::getValue(const GBuffer& section, const GBuffer& key)
{
    const Sections::Section* found = m_sections.find(section);
    return found ? found->value(key) : GString::empty();
}

void GPrefModule::setValue(const GBuffer& section, const GBuffer& key, const GString& value)
{
    // Raised without comparing values, so setting the same value again also counts as a change.
    m_modified = true;
    m_sections.obtain(section).set(key, value);
}

bool GPrefModule::hasValue(const GBuffer& section, const GBuffer& key)
{
    const Sections::Section* found = m_sections.find(section);
    return found && found->contains(key);
}

void GPrefModule::save()
{
    writeStorage();
}

void GPrefModule::load()
{
    readStorage();
}

void GPrefModule::beginTransaction()
{
    if (m_depth++ > 0)
        return;
    m_snapshot = std::make_unique<Sections>(m_sections);
    m_snapshotModified = m_modified;
    m_keep = false;
}

bool GPrefModule::isModified() const
{
    return m_modified;
}

void GPrefModule::setModified(bool modified)
{
    m_modified = modified;
}

void GPrefModule::endTransaction(bool keep)
{
    // An end without a matching begin is ignored, so the depth never goes below zero.
    if (m_depth <= 0)
        return;
    // One kept level keeps everything: begin, begin, end(true), end(false) takes the depth through
    // 1, 2, 1, 0 and leaves m_keep true, so nothing is restored.
    m_keep = m_keep || keep;
    if (--m_depth > 0)
        return;
    if (!m_keep && m_snapshot) {
        // After the swap the snapshot holds the rejected changes, which the reset below deletes.
        m_sections.swap(*m_snapshot);
        m_modified = m_snapshotModified;
    }
    m_snapshot.reset();
}

void GPrefModule::setValueEverywhere(const GBuffer& section, const GBuffer& key, const GString& value)
{
    m_modified = true;
    m_sections.obtain(section).set(key, value);
    if (m_snapshot) {
        // Without this, a rollback would bring back an unmodified flag and the surviving value
        // would not be saved.
        m_snapshotModified = true;
        m_snapshot->obtain(section).set(key, value);
    }
}

void GPrefModule::removeSection(const GBuffer& section)
{
    m_modified = true;
    m_sections.remove(section);
}

void GPrefModule::setEncoding(GEncoding* encoding)
{
    // The new reference is taken before the old one is dropped, so passing the encoding already
    // held cannot release its last reference in between.
    if (encoding)
        encoding->addRef();
    if (m_encoding)
        m_encoding->release();
    m_encoding = encoding;
}

void GPrefModule::sectionNames(GTable<GBuffer>& names)
{
    m_sections.forEachSection([&](const GBuffer& name, const Sections::Section&) { names.Append(name); });
}

void GPrefModule::getSection(const GBuffer& section, GByteDict& out)
{
    out.clear();
    if (const Sections::Section* found = m_sections.find(section))
        found->forEach([&](const GBuffer& key, const GString& value) { out.set(key, value); });
}

void GPrefModule::keyNames(const GBuffer& section, GTable<GBuffer>& names)
{
    if (const Sections::Section* found = m_sections.find(section))
        found->forEach([&](const GBuffer& key, const GString&) { names.Append(key); });
}

void GPrefModule::removeValue(const GBuffer& section, const GBuffer& key)
{
    m_modified = true;
    if (Sections::Section* found = m_sections.find(section))
        found->remove(key);
}

void GPrefModule::copyFrom(GPrefModule& other)
{
    // A copy, so that copying a module into itself never walks a table that is being changed.
    const Sections pairs(other.m_sections);
    // Each pair goes through the virtual setValue, so overrides see it. Pairs of the same name are
    // overwritten, and an empty source leaves the modified flag as it was.
    pairs.forEachSection([this](const GBuffer& name, const Sections::Section& section) {
        section.forEach([&](const GBuffer& key, const GString& value) { setValue(name, key, value); });
    });
}
