#include "Mantlelib/Records/LocationInfo.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/MantleKeys.h"
#include "Mantlelib/XmlReading.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace QVCore {

LocationInfo::LocationInfo(const QString& text)
{
    if (GXmlBounds::exceedsXmlBounds(text))
        return;
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String(MantleKeys::LOCATIONINFO))
        return;
    const QXmlStreamAttributes attributes = reader.attributes();
    reader.skipCurrentElement();
    if (!readsToEndWithoutError(reader))
        return;
    dataset = attributes.value(QLatin1String(MantleKeys::LI_DATASET)).toString();
    dataModel = attributes.value(QLatin1String(MantleKeys::LI_DATAMODEL)).toString();
    locationPath = attributes.value(QLatin1String(MantleKeys::LI_LOCATIONPATH)).toString();
    valueType = attributes.value(QLatin1String(MantleKeys::LI_VALUETYPE)).toString();
}

bool LocationInfo::IsValidInfo() const
{
    return !locationPath.isEmpty();
}

bool LocationInfo::IsEmpty() const
{
    return dataset.isEmpty() && dataModel.isEmpty() && locationPath.isEmpty() && valueType.isEmpty();
}

void LocationInfo::Clear()
{
    *this = LocationInfo();
}

QString LocationInfo::ToString() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeEmptyElement(QLatin1String(MantleKeys::LOCATIONINFO));
    writer.writeAttribute(QLatin1String(MantleKeys::LI_DATASET), dataset);
    writer.writeAttribute(QLatin1String(MantleKeys::LI_DATAMODEL), dataModel);
    writer.writeAttribute(QLatin1String(MantleKeys::LI_LOCATIONPATH), locationPath);
    writer.writeAttribute(QLatin1String(MantleKeys::LI_VALUETYPE), valueType);
    writer.writeEndDocument();
    return text;
}

} // namespace QVCore
