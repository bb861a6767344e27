#pragma once

#include "BasicQtGui/tests/CardSamples/SampleJobCard.h"

#include <QAbstractListModel>
#include <QVector>

// Rows of sample jobs, made once: the card delegate reads the jobs, a plain item delegate the
// display text (the card's texts joined) and the decoration (the card's picture).
class SampleJobModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SampleJobModel(int rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const SampleJob& job(int row) const { return m_jobs.at(row); }
    // The picture every row shows (60 x 60: a page with a coloured band).
    static QPixmap samplePicture(int variant);

private:
    QVector<SampleJob> m_jobs;
    QVector<QString> m_displayTexts;
};
