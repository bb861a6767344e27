#include "tests/TorvexTestServer/SubmittedJobs.h"

#include "tests/TorvexTestServer/DemoMode.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace TorvexTestServer {

namespace {

// The longest side of a thumbnail, in pixels.
constexpr int kThumbnailSide = 128;

struct Picture
{
    QByteArray thumbnailPng;
    QSize size;
};

// A picture file's thumbnail and size; nothing for any other file.
Picture pictureOf(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buffer, "PNG");
    return {bytes, image.size()};
}

} // namespace

void leaveCheckPoint(JobFixture &job, const QString &jobName, const QString &metadataXml)
{
    job.alert = false;
    job.pointId.clear();
    job.pointName.clear();
    job.checkPointName.clear();
    job.onAlertSince = QDateTime();
    job.pushConnections.clear();
    job.isAllowReplacingJob = false;
    job.lockOwner.clear();
    job.pushResult = 1;
    job.replaceResult = 0;
    if (!jobName.isEmpty())
        job.name = jobName;
    if (!metadataXml.isEmpty())
        job.metadataXml = metadataXml;
}

void takeFiles(JobFixture &job, const UploadRecord &upload, const QString &fileName, const QDateTime &now)
{
    job.modified = now;
    job.fileSize = 0;
    job.thumbnailPng.clear();
    job.dimensionHor = 0;
    job.dimensionVer = 0;
    job.pages = 0;
    int files = 0;
    for (const ReceivedEntry &entry : upload.entries) {
        if (!entry.header.isFile)
            continue;
        ++files;
        job.fileSize += entry.dataReceived;
        if (!job.thumbnailPng.isEmpty() || entry.storedPath.isEmpty())
            continue;
        const Picture picture = pictureOf(entry.storedPath);
        if (picture.thumbnailPng.isEmpty())
            continue;
        job.thumbnailPng = picture.thumbnailPng;
        job.dimensionHor = picture.size.width();
        job.dimensionVer = picture.size.height();
        job.pages = 1;
    }
    const bool isFile = upload.entries.size() == 1 && upload.entries.first().header.isFile;
    job.filesCount = isFile ? -1 : files;
    job.fileType = isFile ? QFileInfo(fileName).suffix().toLower() : QStringLiteral("folder");
    // A download gives back what arrived: the file itself, or the folder the upload was unpacked in.
    if (!upload.entries.isEmpty() && !upload.entries.first().storedPath.isEmpty()) {
        job.content.path = upload.entries.first().storedPath;
        job.content.generated = GeneratedFile();
    }
}


JobFixture submittedJob(const Fixture &fixture, const UploadRecord &upload, int number, const QDateTime &now)
{
    const QString pointId = upload.fields.value(QStringLiteral("submitPointId"));
    const QString flowId = upload.fields.value(QStringLiteral("flowId"));
    JobFixture job;
    job.prefix = QStringLiteral("S%1").arg(number);
    job.flowId = flowId;
    for (const SubmitPointFixture &point : std::as_const(fixture.submitPoints)) {
        if (point.pointId == pointId && point.flowId == flowId) {
            job.flowName = point.flowName;
            job.pointId = point.pointId;
            job.pointName = point.pointName;
            job.submittedTo = point.pointName;
        }
    }
    job.name = upload.fields.value(QStringLiteral("jobName"));
    job.metadataXml = upload.fields.value(QStringLiteral("metadataXmlStr"));
    job.userName = upload.user;
    job.initiated = now;
    takeFiles(job, upload, job.name, now);
    demoStatus(QStringLiteral("Submitted"), &job.type, &job.state);
    job.inStateSince = now;
    return job;
}

} // namespace TorvexTestServer
