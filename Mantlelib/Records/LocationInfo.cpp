/*
 * Carries a metadata location between its members, a single XML element and a "Metadata."
 * variable. The XML form writes all four values as attributes, empty ones included, while the
 * variable holds the value type in its name and leaves out an empty dataset or data model. As an
 * empty value type becomes "Text" in the variable, a location that passes through one does not
 * always come back equal.
 */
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
    // Copied before the skip, because the reader gives attributes only while it stands on the
    // start tag.
    const QXmlStreamAttributes attributes = reader.attributes();
    reader.skipCurrentElement();
    if (!readsToEndWithoutError(reader))
        return;
    dataset = attributes.value(QLatin1String(MantleKeys::LI_DATASET)).toString();
    dataModel = attributes.value(QLatin1String(MantleKeys::LI_DATAMODEL)).toString();
    locationPath = attributes.value(QLatin1String(MantleKeys::LI_LOCATIONPATH)).toString();
    valueType = attributes.value(QLatin1String(MantleKeys::LI_VALUETYPE)).toString();
}

LocationInfo::LocationInfo(const Variable& variable)
{
    // The dot is part of the test, so "MetadataX.Text" is refused, while "Metadata.Text" leaves
    // "Text" as the value type.
    const QString group = QLatin1String(MantleKeys::METADATA_GROUP) + QLatin1Char('.');
    if (!variable.fullName.startsWith(group))
        return;
    valueType = variable.fullName.mid(group.size());
    dataset = variable.getArgValue(QLatin1String(MantleKeys::MV_DATASET));
    dataModel = variable.getArgValue(QLatin1String(MantleKeys::MV_MODEL));
    locationPath = variable.getArgValue(QLatin1String(MantleKeys::MV_PATH));
}

Variable LocationInfo::ToVariable() const
{
    Variable variable(QLatin1String(MantleKeys::METADATA_GROUP) + QLatin1Char('.')
                      + (valueType.isEmpty() ? QStringLiteral("Text") : valueType));
    if (!dataset.isEmpty())
        variable.arguments.append({QLatin1String(MantleKeys::MV_DATASET), dataset});
    if (!dataModel.isEmpty())
        variable.arguments.append({QLatin1String(MantleKeys::MV_MODEL), dataModel});
    // Unlike the two arguments before it, the path is added even when it is empty.
    variable.arguments.append({QLatin1String(MantleKeys::MV_PATH), locationPath});
    return variable;
}

bool LocationInfo::IsValidInfo() const
{
    return !locationPath.isEmpty();
}

bool LocationInfo::IsEmpty() const
{
    // Not the opposite of IsValidInfo(): a location with just a dataset is neither valid nor
    // empty.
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
    // The empty element stays open for attributes until this call, which writes its closing "/>".
    writer.writeEndDocument();
    return text;
}

} // namespace QVCore
