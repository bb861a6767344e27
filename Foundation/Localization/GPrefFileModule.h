#pragma once

#include "Foundation/Files/GPathName.h"
#include "Foundation/Localization/GPrefModule.h"

#include <cstdint>

// Settings kept in a preference file: "#BEGINPREFS", each section's quoted name followed by its
// "#BEGINDICT" block, "#ENDPREFS".
class GPrefFileModule : public GPrefModule
{
public:
    // Encoding to write in; the file is read in the encoding of its byte-order mark. Failures while
    // reading leave the sections read so far.
    GPrefFileModule(const GPathName& path, GEncoding* storageEncoding);

    void readStorage() override;
    // Nothing when unmodified. The whole file is written to a temporary file beside it that then
    // replaces it, so a failure never leaves a torn file; a failure raises and keeps the modified flag.
    void writeStorage() override;
    virtual void saveAs(const GPathName& path);

    const GPathName& path() const { return m_path; }

    // The bytes of the file form in the encoding (which must be given).
    static void writeForm(Sections& sections, GEncoding* encoding, GBuffer& bytes);

    static constexpr std::uint32_t NoEncodingCode = 10007;  // "Encoding error"
    static constexpr std::uint32_t WriteFailedCode = 40024; // "read/write permission doesn't allow writing"
    static constexpr std::uint32_t ReplaceFailedCode = 40023; // "Problem during rename"

private:
    GPathName m_path;
};
