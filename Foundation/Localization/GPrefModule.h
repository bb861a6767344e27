#pragma once

#include "Foundation/Localization/GPrefSections.h"
#include "Foundation/Localization/GSettingsInterface.h"

#include <memory>

class GEncoding;
template <class T> class GTable;

// Settings in memory: sections of key/value pairs, with nestable transactions. Only the outermost
// begin takes a snapshot and only the outermost end restores it (unless some end kept the changes).
class GPrefModule : public GSettingsInterface
{
public:
    using Sections = GPrefSections<GBuffer>;

    // Takes a reference to the storage encoding (or none).
    explicit GPrefModule(GEncoding* storageEncoding);
    ~GPrefModule() override;
    GPrefModule(const GPrefModule&) = delete;
    GPrefModule& operator=(const GPrefModule&) = delete;

    const GString& getValue(const GBuffer& section, const GBuffer& key) override;
    void setValue(const GBuffer& section, const GBuffer& key, const GString& value) override;
    bool hasValue(const GBuffer& section, const GBuffer& key) override;

    virtual void save();
    virtual void load();
    virtual void beginTransaction();
    virtual bool isModified() const;
    virtual void setModified(bool modified);
    virtual void endTransaction(bool keep);
    // Also into the snapshot of a running transaction, so the value outlives a transaction not kept.
    virtual void setValueEverywhere(const GBuffer& section, const GBuffer& key, const GString& value);
    virtual void removeSection(const GBuffer& section);
    virtual void setEncoding(GEncoding* encoding);
    // Appended to `names` without emptying it.
    virtual void sectionNames(GTable<GBuffer>& names);
    // Empties `out`, then copies the section's pairs into it.
    virtual void getSection(const GBuffer& section, GByteDict& out);
    virtual void keyNames(const GBuffer& section, GTable<GBuffer>& names);
    virtual void removeValue(const GBuffer& section, const GBuffer& key);
    // Sets every pair of the other module here (marking this one modified); removes nothing.
    virtual void copyFrom(GPrefModule& other);
    virtual void readStorage() = 0;
    virtual void writeStorage() = 0;

    GEncoding* storageEncoding() const { return m_encoding; }

protected:
    Sections& sections() { return m_sections; }

private:
    int m_depth;
    bool m_keep;
    std::unique_ptr<Sections> m_snapshot;
    bool m_modified;
    bool m_snapshotModified;
    Sections m_sections;
    GEncoding* m_encoding;
};
