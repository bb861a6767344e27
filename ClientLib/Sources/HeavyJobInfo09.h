#pragma once

#include <QImage>
#include <QString>

// The heavy part of a job record (thumbnail, pages, dimensions), delivered apart from the record.
struct HeavyJobInfo09
{
    bool hasPages = false;
    bool hasDimensions = false;
    // The thumbnail manager holds a picture of its own for the job: the card draws it with a shadow.
    bool pictureShadow = false;
    QString stamp = QStringLiteral("");
    QImage thumbnail;
    int pages = 0;
    int width = 0;
    int height = 0;
};
