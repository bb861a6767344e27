/*
 * Serves pictures for fixed keys, file types and jobs, with a stand-by picture while an icon is
 * being looked up. Unknown file types go to the icon thread and come back through iconReady into
 * m_pictures. Job thumbnails are requested through the server proxy, arrive as an event and are
 * put by refreshThumbnail into m_jobs, a cache bounded by cost. A job's entry is made at its first
 * lookup, before any answer, and its status and answer time decide when the job is asked for
 * again.
 */
#include "Client/JobsPane/ThumbnailManager.h"

#include "Client/JobsPane/FileTypeIcons.h"
#include "Client/JobsPane/SysIconThread.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerProxy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <atomic>

namespace Client09 {

namespace {

// The manager, and whether shutdown() has destroyed it. The engine's threads read the pointer
// through the event receiver, so it is an atomic.
std::atomic<ThumbnailManager*> s_instance {nullptr};
// Stays set, so that instance() gives null after the shutdown and does not build a second manager.
std::atomic<bool> s_shutDown {false};

constexpr qint64 kStaleAfterMs = 5 * 60 * 1000;
// What a job's entry costs in the cache besides its thumbnail's pixels.
constexpr qsizetype kEntryBytes = 256;
const QString kLoadIconKey = QStringLiteral("load_icon");

struct FixedPicture
{
    const char* key;
    const char* path;
};

constexpr FixedPicture kFixedPictures[] = {
    {"info", ":/PxClient/Images/img_info.png"},
    {"warning", ":/PxClient/Images/img_alert.png"},
    {"error", ":/PxClient/Images/img_delete.png"},
    {"debug", ":/PxClient/Images/img_debug.png"},
    {"assert", ":/PxClient/Images/img_assert.png"},
    {"column_missing", ":/PxClient/Images/img_ColumnMissing.png"},
};

bool isTransferring(const JobInfo09& job)
{
    return job.status == JobStatusSubmitting || job.status == JobStatusReplacing;
}

// 100 by 80 pixels at 32 bits come to 32000 bytes; a null pixmap comes to 0.
qsizetype pixelBytes(const QPixmap& pixmap)
{
    return qsizetype(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

} // namespace

ThumbnailManager* ThumbnailManager::instance()
{
    if (ThumbnailManager* manager = s_instance.load(std::memory_order_acquire))
        return manager;
    if (s_shutDown.load(std::memory_order_acquire))
        return nullptr;
    auto* manager = new ThumbnailManager;
    s_instance.store(manager, std::memory_order_release);
    // A process without a card view to shut it down still stops the icon thread while the
    // application and the MIME database it reads are there, not among the globals at exit.
    qAddPostRoutine(&ThumbnailManager::shutdown);
    return manager;
}

void ThumbnailManager::shutdown()
{
    // Set before the pointer is cleared, so a thread that finds no manager also finds the flag. A
    // second call, as from the post routine after an explicit shutdown, deletes null and does
    // nothing.
    s_shutDown.store(true, std::memory_order_release);
    delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

ThumbnailManager::ThumbnailManager()
    : m_jobs(kThumbnailCacheBytes),
      m_iconThread(std::make_unique<SysIconThread>())
{
    QElapsedTimer started;
    started.start();
    m_clock = [started] { return started.elapsed(); };
    addFixedPictures();
    // The signal is emitted on the worker thread; the queued connection runs iconReady on the
    // manager's thread, where pixmaps may be made.
    connect(m_iconThread.get(), &SysIconThread::ready, this, &ThumbnailManager::iconReady, Qt::QueuedConnection);
    connect(Messanger::instance(), &Messanger::showThumbnail, this, &ThumbnailManager::setShowThumbnails);
}

ThumbnailManager::~ThumbnailManager()
{
    m_iconThread->stop();
}

void ThumbnailManager::addFixedPictures()
{
    for (const FixedPicture& picture : kFixedPictures)
        m_pictures.insert(QString::fromLatin1(picture.key), QPixmap(QString::fromLatin1(picture.path)));

    QPixmap loading(QStringLiteral(":/PxClient/Images/img_LoadIcon.png"));
    QPainter painter(&loading);
    painter.setPen(QColor(128, 128, 128, 96));
    QFont font = painter.font();
    font.setItalic(true);
    font.setPixelSize(24);
    painter.setFont(font);
    painter.drawText(20, 60, tr("Loading"));
    painter.drawText(25, 85, tr("Icon..."));
    painter.end();
    m_pictures.insert(kLoadIconKey, loading);
}

// The order matters: a key that is neither a stored picture nor a cached job is taken for a file
// type and queued for an icon.
QPixmap ThumbnailManager::pixmap(const QString& key)
{
    const auto picture = m_pictures.constFind(key);
    if (picture != m_pictures.cend())
        return picture.value();
    if (const JobEntry* entry = jobEntry(key))
        return entry->thumbnail;
    return fileTypePixmap(key);
}

QPixmap ThumbnailManager::fileTypePixmap(const QString& fileType)
{
    const auto picture = m_pictures.constFind(fileType);
    if (picture != m_pictures.cend())
        return picture.value();
    queueIcon(fileType);
    return m_pictures.value(kLoadIconKey);
}

void ThumbnailManager::queueIcon(const QString& fileType)
{
    // Views may ask for the same type many times before its icon is there; a type stays in
    // m_queuedTypes until iconReady, so it is queued once.
    if (m_pictures.contains(fileType) || m_queuedTypes.contains(fileType))
        return;
    m_queuedTypes.insert(fileType);
    m_iconThread->enqueue(fileType);
}

QPixmap ThumbnailManager::jobPixmap(JobInfo09* job)
{
    const QString& fileType = job->fileInfo.fileType;
    if (!m_showThumbnails)
        return fileTypePixmap(fileType);

    if (!jobEntry(job->id)) {
        // A job in transfer gets an entry but no request. When its status changes, refreshIfStale
        // sees the difference from the entry and asks then.
        if (!isTransferring(*job))
            requestHeavyInfo(*job);
        auto entry = std::make_unique<JobEntry>();
        entry->status = job->status;
        entry->fileType = fileType;
        storeJobEntry(job->id, std::move(entry));
        return fileTypePixmap(fileType);
    }

    if (!jobEntry(job->id)->thumbnail.isNull())
        job->heavyInfo.pictureShadow = true;
    const bool asked = refreshIfStale(*job);
    // Looked up again after the possible request, as a pointer into the cache holds only until its
    // entry is replaced or evicted.
    JobEntry* entry = jobEntry(job->id);
    entry->status = job->status;
    entry->fileType = fileType;
    // An old thumbnail stays in use while a newer one is on its way.
    if (!entry->thumbnail.isNull())
        return entry->thumbnail;
    // `asked` prevents a second request in the same call. After an answer without a picture,
    // noThumbnail ends the asking until the entry is stale or the status changes.
    if (!asked && !entry->noThumbnail && !isTransferring(*job))
        requestHeavyInfo(*job);
    return fileTypePixmap(fileType);
}

bool ThumbnailManager::refreshIfStale(const JobInfo09& job)
{
    const JobEntry* entry = m_showThumbnails ? jobEntry(job.id) : nullptr;
    if (!entry)
        return false;
    // An answer from 10000 ms is stale from 310001 ms on. An entry without an answer is never
    // stale; only a changed status makes it ask here. The new status is not stored by this method
    // but by jobPixmap after it.
    const bool stale = entry->answered && m_clock() - entry->answeredAt > kStaleAfterMs;
    if (!stale && entry->status == job.status)
        return false;
    requestHeavyInfo(job);
    return true;
}

void ThumbnailManager::refreshThumbnail(const QString& jobId, const HeavyJobInfo09& heavyInfo)
{
    if (!m_showThumbnails)
        return;
    // Taken out and inserted again, not changed in place, because the cache takes an entry's cost
    // only on insertion. A job whose entry was evicted gets a new one.
    std::unique_ptr<JobEntry> entry = takeJobEntry(jobId);
    entry->answered = true;
    entry->answeredAt = m_clock();
    if (heavyInfo.thumbnail.isNull())
        entry->noThumbnail = true;
    else
        entry->thumbnail = QPixmap::fromImage(heavyInfo.thumbnail);
    storeJobEntry(jobId, std::move(entry));
    // Emitted after the entry is stored, so a slot that calls jobPixmap works with the new answer.
    emit thumbnailReady(jobId, heavyInfo);
}

void ThumbnailManager::setShowThumbnails(bool show)
{
    // Cached entries are kept, but answers that arrive while thumbnails are off are dropped by
    // refreshThumbnail.
    m_showThumbnails = show;
}

void ThumbnailManager::iconReady(const QString& fileType, const QString& iconName, const QString& genericIconName)
{
    m_pictures.insert(fileType, fileTypeIconPixmap(iconName, genericIconName));
    m_queuedTypes.remove(fileType);
}

bool ThumbnailManager::event(QEvent* event)
{
    if (event->type() != ClientLib09::eventType(ClientLib09::HeavyInfoArrivedEventType))
        return QObject::event(event);
    const auto* arrived = dynamic_cast<const ClientLib09::HeavyInfoArrivedEvent*>(event);
    if (!arrived)
        return false;
    refreshThumbnail(arrived->jobKey(), arrived->heavyInfo());
    return true;
}

void ThumbnailManager::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void ThumbnailManager::setThumbnailCacheBytes(qint64 bytes)
{
    // A lower bound evicts entries at once until the rest fits.
    m_jobs.setMaxCost(qsizetype(bytes));
}

ThumbnailManager::JobEntry* ThumbnailManager::jobEntry(const QString& jobId)
{
    // The cache keeps ownership, and the lookup marks the entry as the most recently used one.
    return m_jobs.object(jobId);
}

std::unique_ptr<ThumbnailManager::JobEntry> ThumbnailManager::takeJobEntry(const QString& jobId)
{
    std::unique_ptr<JobEntry> entry(m_jobs.take(jobId));
    return entry ? std::move(entry) : std::make_unique<JobEntry>();
}

void ThumbnailManager::storeJobEntry(const QString& jobId, std::unique_ptr<JobEntry> entry)
{
    // Worked out before release() empties the pointer: 256 for a bare entry, 32256 with a
    // thumbnail of 32000 bytes.
    const qsizetype cost = kEntryBytes + pixelBytes(entry->thumbnail);
    // A thumbnail larger than the whole bound is not kept: the job is asked for again later.
    m_jobs.insert(jobId, entry.release(), cost);
}

void ThumbnailManager::requestHeavyInfo(const JobInfo09& job)
{
    // The proxy takes a non-const pointer; with a copy, the caller's const record cannot be
    // changed through it.
    JobInfo09 asked(job);
    ClientLib09::ServerProxy::instance()->requestHeavyInfo(&asked);
}

} // namespace Client09
