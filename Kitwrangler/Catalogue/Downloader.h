#pragma once

#include <QProgressDialog>
#include <QString>

namespace Korvane {

// The window-modal progress dialog shown around a foreground fetch of the process's download cache.
// It has no cancel button (such a fetch cannot be cancelled) and shows itself only when the fetch
// lasts longer than 100 ms. An unknown length shows the busy indicator.
class Downloader : public QProgressDialog
{
    Q_OBJECT

public:
    Downloader(const QString& labelText, QWidget* parent);

    // GetFile of the process's cache with this dialog shown; false with status set when it failed.
    static bool Download(const QString& address, QString& target, const QString& labelText, QWidget* parent,
        QString& status);

public slots:
    void showDownloadProgress(int done, int total);
};

} // namespace Korvane
