/*
 * Turns the reason of a failed write into a translated clause for the user, and gives an empty
 * string when nothing failed.
 */
#include "Mantlelib/Files/WriteFailure.h"

namespace QVCore {

QString WriteFailure::text() const
{
    switch (reason) {
    case None:
        return QString();
    case NoSpace:
        return tr("there is not enough free space on the disk");
    case NoPermission:
        return tr("you have no permission to write to that folder");
    case NameExists:
        return tr("a file or folder of that name is already there");
    case FolderMissing:
        return tr("the folder does not exist");
    case SourceUnreadable:
        return tr("its downloaded copy could not be read");
    case Other:
        break;
    }
    // Reached for Other: "File too large" is passed on as it is, while an empty system text gets
    // the general words.
    return systemText.isEmpty() ? tr("it could not be written there") : systemText;
}

} // namespace QVCore
