#pragma once

#include "ClientLib/Sources/HeavyJobInfo09.h"

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class JobInfo09;

namespace Client09 {

class SysIconThread;

// The process-wide source of the pictures of the job and message views: the thumbnails that the
// servers send for jobs, the icons of file types, and fixed pictures ("info", "warning", "error",
// "debug", "assert" for the message types, "column_missing" for the job card, "load_icon" while a
// type's icon is being found). It asks the engine for a job's heavy information (thumbnail, pages,
// dimensions) when a card needs its picture, takes the engine's answers (event 1030) and tells the
// jobs pane through thumbnailReady.
//
// Pictures are QPixmap values: one that is replaced or dropped stays valid for whoever holds it.
// Job thumbnails live in a cache bounded by bytes (least recently used go first); a job whose
// entry went is asked for again like a job that never had one. Fixed pictures and type icons stay.
// The heavy information of a job is asked for again five minutes after the last answer (a
// monotonic clock) or when the job's status changes.
//
// File-type icons: the icon thread finds the type's MIME type, the main thread makes the picture
// from the icon theme, or the generic file picture without one. Each type is asked once.
//
// Made by the first instance() call on the main thread; shutdown() destroys it (waiting for the
// icon thread), after which instance() answers null, so callers check. The job card view shuts it
// down when it is destroyed, and the application's end at the latest. Main thread only.
class ThumbnailManager : public QObject
{
    Q_OBJECT

public:
    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    // The bound of the job thumbnails, in bytes.
    static constexpr qint64 kThumbnailCacheBytes = qint64(64) << 20;

    // The manager; null after shutdown().
    static ThumbnailManager* instance();
    // Destroys the manager for the rest of the process.
    static void shutdown();

    ~ThumbnailManager() override;

    // The picture cached under the key (a fixed key or a file type; a job id gives the job's own
    // thumbnail, null when it has none), else the file type's picture.
    QPixmap pixmap(const QString& key);
    // The type's icon, or the loading picture while it is being found.
    QPixmap fileTypePixmap(const QString& fileType);
    // Has the icon of the type found, unless it is known or on its way.
    void queueIcon(const QString& fileType);
    // The picture for a job's card: its thumbnail (then the record's pictureShadow is set) or its
    // type's icon. Asks the engine for the heavy information while none arrived, except for
    // jobs being submitted or replaced.
    QPixmap jobPixmap(JobInfo09* job);
    // Asks the engine again when the last answer is older than five minutes or the job's status
    // changed since its picture was last asked for; true when it asked.
    bool refreshIfStale(const JobInfo09& job);

    bool event(QEvent* event) override;

    // For tests: the clock the staleness is measured with, and the bound of the thumbnails.
    void setClock(Clock clock);
    void setThumbnailCacheBytes(qint64 bytes);

public slots:
    // A heavy-information answer: stores the thumbnail (or that there is none) and raises
    // thumbnailReady, both only while thumbnails are shown.
    void refreshThumbnail(const QString& jobId, const HeavyJobInfo09& heavyInfo);
    void setShowThumbnails(bool show);

signals:
    void thumbnailReady(const QString& jobId, const HeavyJobInfo09& heavyInfo);

private slots:
    void iconReady(const QString& fileType, const QString& iconName, const QString& genericIconName);

private:
    // What the manager knows of one job.
    struct JobEntry
    {
        QPixmap thumbnail; // null: none of its own
        bool answered = false;
        qint64 answeredAt = 0;
        bool noThumbnail = false; // the last answer had no image
        int status = 0; // at the last request for the job's picture
        QString fileType;
    };

    ThumbnailManager();
    void addFixedPictures();
    JobEntry* jobEntry(const QString& jobId);
    // The job's entry, made when missing; to be handed back with storeJobEntry.
    std::unique_ptr<JobEntry> takeJobEntry(const QString& jobId);
    void storeJobEntry(const QString& jobId, std::unique_ptr<JobEntry> entry);
    void requestHeavyInfo(const JobInfo09& job);

    QCache<QString, JobEntry> m_jobs;
    QHash<QString, QPixmap> m_pictures;
    QSet<QString> m_queuedTypes;
    std::unique_ptr<SysIconThread> m_iconThread;
    bool m_showThumbnails = true;
    Clock m_clock;
};

} // namespace Client09
