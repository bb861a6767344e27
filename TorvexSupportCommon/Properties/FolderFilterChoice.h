#pragma once

#include "XmlVocabulary/XMLValues.h"

#include <QString>

namespace TorvexSupportCommon {

// A text of the editor-key vocabulary that, for some keys, reads differently when the property
// is a folder filter (value type "folderfilter"): "All files" / "All folders".
template <class Text>
struct FolderFilterChoice
{
    Text text;
    Text folderFilterText = Text(); // none: the same text for every type

    Text forType(const QString& valueType) const
    {
        const bool hasFolderText = !(folderFilterText == Text());
        return hasFolderText && valueType == QVCore::XMLValues::EDITORTYPE_FOLDERFILTER ? folderFilterText : text;
    }
};

} // namespace TorvexSupportCommon
