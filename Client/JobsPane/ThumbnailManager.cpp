#include "Client/JobsPane/ThumbnailManager.h"

#include "Client/Shell/Messanger.h"

namespace Client09 {

ThumbnailManager::ThumbnailManager()
{
    connect(Messanger::instance(), &Messanger::showThumbnail, this, &ThumbnailManager::setShowThumbnails);
}

ThumbnailManager* ThumbnailManager::instance()
{
    static ThumbnailManager* const manager = new ThumbnailManager;
    return manager;
}

const QPixmap* ThumbnailManager::thumbnailFor(const JobInfo09&, int)
{
    return nullptr;
}

void ThumbnailManager::setShowThumbnails(bool)
{
}

} // namespace Client09
