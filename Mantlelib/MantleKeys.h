#pragma once

// Element, attribute and value names of the core library's XML documents. Each constant carries the
// name of the shared vocabulary constant it matches, so that the vocabulary can take their place.
namespace QVCore {
namespace MantleKeys {

// Client-request envelope.
inline constexpr char RK_REQUESTLIST[] = "RequestList";
inline constexpr char RK_REQUEST[] = "Request";
inline constexpr char RK_REQUEST_ID[] = "Id";
inline constexpr char RK_REQUEST_TYPE[] = "Type";
inline constexpr char RK_REQUEST_STATUS[] = "Status";
inline constexpr char RK_MAJOR_VERSION[] = "MajorVersion";
inline constexpr char RK_RELEASE_TYPE[] = "ReleaseType";
inline constexpr char RK_BUILD_NUMBER[] = "BuildNumber";
inline constexpr char RK_UPDATE_NUMBER[] = "UpdateNumber";
inline constexpr char RK_STATUS_COMPLETE[] = "Complete";
inline constexpr char RK_STATUS_PENDING[] = "Pending";

// Value descriptions and field sets.
inline constexpr char VALUEDESCRIPTION[] = "ValueDescription";
inline constexpr char TYPE[] = "Type";
inline constexpr char VALUE[] = "Value";
inline constexpr char FIELDS[] = "Fields";
inline constexpr char EDITOR[] = "Editor";
inline constexpr char SUBTYPE[] = "Subtype";
inline constexpr char LOCALIZEDTAGNAME[] = "LocalizedTagName";
inline constexpr char TOOLTIP[] = "Tooltip";
inline constexpr char DEPENDENCY[] = "Dependency";
inline constexpr char MD_READONLY[] = "ReadOnly";
inline constexpr char MD_DISPLAYFIELD[] = "DisplayField";
inline constexpr char MD_VALUEISREQUIRED[] = "ValueIsRequired";
inline constexpr char MD_REMEMBERLASTVALUE[] = "RememberLastValue";
inline constexpr char MD_OBJECTID[] = "ObjectId";
inline constexpr char DYNAMICVALUES[] = "DynamicValues";
inline constexpr char DEFAULTVALUE[] = "DefaultValue";

inline constexpr char VAL_METADATAFIELDS[] = "metadatafields";
inline constexpr char VAL_DYNAMICLIST[] = "dynamiclist";
inline constexpr char VAL_SCRIPTEXP[] = "scriptexp";
inline constexpr char VAL_YES[] = "Yes";
inline constexpr char VAL_NO[] = "No";
inline constexpr char EDITOR_INLINE[] = "inline";
inline constexpr char EDITORTYPE_STRING[] = "string";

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

} // namespace MantleKeys
} // namespace QVCore
