#include "Kitwrangler/Catalogue/Downloader.h"

#include "Kitwrangler/Catalogue/DownloadedFileCache.h"

#include <QLabel>

namespace Korvane {

Downloader::Downloader(const QString& labelText, QWidget* parent)
    : QProgressDialog(QString(), QString(), 0, 1, parent)
{
    // The label names packs from outside: plain text.
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    setLabel(label);
    setLabelText(labelText);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Korvane Kit Wrangler"));
    setCancelButton(nullptr);
    setMinimumDuration(100);
    setValue(0);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void Downloader::showDownloadProgress(int done, int total)
{
    setMaximum(total);
    setValue(done);
}

bool Downloader::Download(const QString& address, QString& target, const QString& labelText, QWidget* parent,
    QString& status)
{
    DownloadedFileCache* cache = DownloadedFileCache::Instance();
    Q_ASSERT_X(cache, "Downloader::Download", "the program makes the download cache first");
    if (!cache) {
        status = tr("No download cache");
        return false;
    }
    Downloader dialog(labelText, parent);
    connect(cache, &DownloadedFileCache::dataReadProgress, &dialog, &Downloader::showDownloadProgress);
    return cache->GetFile(address, target, status);
}

} // namespace Korvane
