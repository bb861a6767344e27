// libFuzzer entry point: arbitrary text as a value text or property definition, read by every
// reader that takes such text from a server or a file: value descriptions, the metadata-field form
// (as definitions and as Mantlelib's field set), flow objects, script expressions, dynamic lists,
// location infos and database queries. Nothing may crash; a text past the bounds of outside XML is
// refused by each of them; a field set read whole writes a text that reads back to the same fields.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/Fields/DynamicList.h"
#include "Mantlelib/Fields/Flow.h"
#include "Mantlelib/Fields/FlowObjectField.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "Mantlelib/Records/DBRequestInfo.h"
#include "Mantlelib/Records/LocationInfo.h"
#include "TorvexSupportCommon/Properties/FlowObjectDefinitions.h"
#include "TorvexSupportCommon/Properties/MetadataFieldsXml.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"

#include <memory>

namespace {

QStringList namesOf(const TorvexFields& set)
{
    QStringList names;
    for (const QVCore::FlowObjectField& field : set.getFields())
        names.append(field.getName());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool pastBounds = GXmlBounds::exceedsXmlBounds(text);

    const TorvexSupportCommon::XMLValueProcessor values(text);
    fuzzCheck(!pastBounds || (values.type().isEmpty() && values.values().isEmpty() && values.emailInfos().isEmpty()
                              && values.dataFields().isEmpty() && values.defaultLocations().isEmpty()),
        "value description read past the bounds");

    fuzzCheck(!pastBounds || TorvexSupportCommon::parseMetadataFields(text).isEmpty(),
        "metadata-field definitions read past the bounds");

    const MetadataFields fields(text);
    fuzzCheck(!pastBounds || !fields.isValid(), "field set read past the bounds");
    if (fields.isValid()) {
        const MetadataFields again(fields.toXmlString());
        fuzzCheck(again.isValid() && namesOf(again) == namesOf(fields), "a field set does not read back");
    }

    const std::unique_ptr<QVCore::Flow> flow(QVCore::Flow::createEmptyFlow(QString()));
    const std::unique_ptr<QVCore::FlowObject> object(flow->createFromXml(text));
    fuzzCheck(!pastBounds || !object->isValid(), "flow object read past the bounds");
    TorvexSupportCommon::fieldDefinitionsOf(*object);

    fuzzCheck(!pastBounds || QVCore::FlowObjectField::GetScriptExpressionBody(text) == text,
        "script expression read past the bounds");
    fuzzCheck(!pastBounds || !QVCore::DynamicList(text).IsValid(), "dynamic list read past the bounds");
    fuzzCheck(!pastBounds || QVCore::LocationInfo(text).IsEmpty(), "location info read past the bounds");
    const QVCore::DBRequestInfo query(text);
    fuzzCheck(!pastBounds || (query.connection.isEmpty() && query.statement.isEmpty()),
        "database query read past the bounds");
    return 0;
}
