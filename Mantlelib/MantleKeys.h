#pragma once

// Names of the core library's own XML documents that the shared vocabulary (XmlVocabulary) has no
// constant for; every other name comes from QVCore::XMLKey / QVCore::XMLValues.
namespace QVCore {
namespace MantleKeys {

// Client-request envelope.
inline constexpr char RK_MAJOR_VERSION[] = "MajorVersion";
inline constexpr char RK_BUILD_NUMBER[] = "BuildNumber";
inline constexpr char RK_UPDATE_NUMBER[] = "UpdateNumber";
inline constexpr char RK_STATUS_COMPLETE[] = "Complete";
inline constexpr char RK_STATUS_PENDING[] = "Pending";

// Value descriptions and field sets.
inline constexpr char DYNAMICVALUES[] = "DynamicValues";
inline constexpr char DEFAULTVALUE[] = "DefaultValue";

// Location and database-request records.
inline constexpr char LOCATIONINFO[] = "LocationInfo";
inline constexpr char LI_DATASET[] = "Dataset";
inline constexpr char LI_DATAMODEL[] = "DataModel";
inline constexpr char LI_LOCATIONPATH[] = "LocationPath";
inline constexpr char LI_VALUETYPE[] = "ValueType";
inline constexpr char DBREQUEST[] = "DBRequest";
inline constexpr char DB_CONNECTION[] = "Connection";
inline constexpr char DB_SQL[] = "SQL";
inline constexpr char DB_QUERY_VARIABLE[] = "Database.Query";
// A location as a variable: "Metadata.<value type>" with these arguments.
inline constexpr char METADATA_GROUP[] = "Metadata";
inline constexpr char MV_DATASET[] = "Dataset";
inline constexpr char MV_MODEL[] = "Model";
inline constexpr char MV_PATH[] = "Path";
// The data-source and XMP update-rule sets.
inline constexpr char DATASOURCE_PREFIX[] = "DataSource";
inline constexpr char UPDATEXMPRULE_PREFIX[] = "UpdateXMPRule";

} // namespace MantleKeys
} // namespace QVCore
