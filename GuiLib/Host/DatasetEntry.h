#pragma once

#include <QByteArray>
#include <QString>

namespace GuiLib {

// One metadata dataset of a sample job, as the host hands it to the location path editor.
struct DatasetEntry
{
    QString name;
    QString dataModel; // "XMP", "XML", "JDF", "Opaque", or "Embedded" for the job's own XMP packet
    QByteArray content;
    QString message;   // a problem text; empty when the dataset can be shown
};

} // namespace GuiLib
