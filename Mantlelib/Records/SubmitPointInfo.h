#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace QVCore {

// A submit point as a host offers it for taking over its metadata fields.
struct SubmitPointInfo
{
    QString key;        // fields taken over are named <field>_<key>
    QString name;       // as shown
    QString flowId;
    QString flowName;
    QString displayName;
    QByteArray thumbnail;
    QString fieldsXml;  // the metadata field set
};

} // namespace QVCore

Q_DECLARE_METATYPE(QVCore::SubmitPointInfo)
