/*
 * Makes all sample rows up front and then only serves them. Each job follows from its row number
 * alone, so two models of the same length hold the same data. Jobs and their joined texts sit in
 * two vectors filled in step, and the row is the index into both.
 */
#include "BasicQtGui/tests/CardSamples/SampleJobModel.h"

#include <QPainter>

namespace {

const char* const kFlows[] = {"Brochures and flyers", "Annual report", "Packaging proofs"};
const char* const kStates[] = {"Waiting at checkpoint", "Submitting", "Completed", "On hold"};

SampleJob makeJob(int row, const QPixmap& picture)
{
    SampleJob job;
    // Row 5 becomes J000005, "Submitting" (5 % 4 = 1), "Print server 0", "Packaging proofs" and 35
    // percent. The modulo 101 below keeps the progress within 0 to 100.
    job.id = QStringLiteral("J%1").arg(row, 6, 10, QLatin1Char('0'));
    job.name = QStringLiteral("Spring brochure %1 for the regional printing partners.pdf").arg(row);
    job.labels = QStringList {QStringLiteral("Status:"), QStringLiteral("Server:"), QStringLiteral("Flow:")};
    job.values = QStringList {QString::fromLatin1(kStates[row % 4]), QStringLiteral("Print server %1").arg(row % 5),
        QString::fromLatin1(kFlows[row % 3])};
    job.picture = picture;
    job.progressPercent = (row * 7) % 101;
    job.topCaption = QStringLiteral("Print");
    job.bottomCaption = QStringLiteral("Process");
    return job;
}

QString displayText(const SampleJob& job)
{
    QStringList parts {job.name};
    for (int i = 0; i < job.labels.size(); ++i)
        parts << job.labels.at(i) + QLatin1Char(' ') + job.values.value(i);
    return parts.join(QLatin1Char(' '));
}

} // namespace

SampleJobModel::SampleJobModel(int rows, QObject* parent)
    : QAbstractListModel(parent)
{
    // Three pictures are drawn once and shared by the rows, since copying a QPixmap does not copy
    // its pixels.
    const QPixmap pictures[] = {samplePicture(0), samplePicture(1), samplePicture(2)};
    m_jobs.reserve(rows);
    m_displayTexts.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        m_jobs.append(makeJob(row, pictures[row % 3]));
        m_displayTexts.append(displayText(m_jobs.last()));
    }
}

int SampleJobModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_jobs.size());
}

QVariant SampleJobModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_jobs.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_displayTexts.at(index.row());
    if (role == Qt::DecorationRole)
        return m_jobs.at(index.row()).picture;
    return QVariant();
}

QPixmap SampleJobModel::samplePicture(int variant)
{
    static const QColor bands[] = {QColor(70, 130, 200), QColor(220, 120, 50), QColor(90, 170, 90)};
    QPixmap picture(60, 60);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(QRect(8, 2, 44, 56), QColor(250, 250, 250));
    painter.setPen(QColor(120, 120, 120));
    // A one-pixel pen outlines one pixel beyond the given size, so 43 x 55 frames the 44 x 56 page
    // exactly.
    painter.drawRect(QRect(8, 2, 43, 55));
    painter.fillRect(QRect(12, 8, 36, 12), bands[variant % 3]);
    for (int line = 0; line < 5; ++line)
        painter.fillRect(QRect(12, 26 + line * 6, line % 2 ? 28 : 36, 2), QColor(170, 170, 170));
    return picture;
}
