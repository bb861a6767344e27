// The vocabulary half of the custom filter tool: what the editor offers for each attribute.
#include "Client/FiltersPane/CustomFilterDialogTool.h"

#include "Client/FiltersPane/JobAttributeTranslations.h"
#include "Client/FiltersPane/JobAttributes.h"

#include <QIntValidator>
#include <QObject>

namespace Client09 {

namespace {

// The value widget kinds beside the value types, and the pages of the editor's value widget.
const QString kString = QStringLiteral("String");
const QString kChoice = QStringLiteral("Choice");
const QString kDate = QStringLiteral("Date");
const QString kInt = QStringLiteral("Int");
const QString kUnits = QStringLiteral("Units");
// The two range kinds have no operator list of their own in buildVocabulary; they are reached
// through m_overrideKinds, when "is in the range" is chosen for a date or a number.
const QString kDateRange = QStringLiteral("DateRange");
const QString kNumberRange = QStringLiteral("NumberRange");

// The operator keys, each its own English text.
const char* const kContains = QT_TRANSLATE_NOOP("QObject", "contains");
const char* const kDoesNotContain = QT_TRANSLATE_NOOP("QObject", "does not contain");
const char* const kIs = QT_TRANSLATE_NOOP("QObject", "is");
const char* const kIsNot = QT_TRANSLATE_NOOP("QObject", "is not");
const char* const kStartsWith = QT_TRANSLATE_NOOP("QObject", "starts with");
const char* const kEndsWith = QT_TRANSLATE_NOOP("QObject", "ends with");
const char* const kIsAfter = QT_TRANSLATE_NOOP("QObject", "is after");
const char* const kIsBefore = QT_TRANSLATE_NOOP("QObject", "is before");
// These operator texts do three jobs: key, translation source and first half of an override key. A
// changed spelling therefore changes the keys as well as the words shown.
const char* const kIsInTheLast = QT_TRANSLATE_NOOP("QObject", "is in the last");
const char* const kIsNotInTheLast = QT_TRANSLATE_NOOP("QObject", "is not in the last");
const char* const kIsInTheRange = QT_TRANSLATE_NOOP("QObject", "is in the range");
const char* const kIsGreaterThan = QT_TRANSLATE_NOOP("QObject", "is greater than");
const char* const kIsLessThan = QT_TRANSLATE_NOOP("QObject", "is less than");

QStringList keys(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QLatin1String(text));
    return list;
}

} // namespace

// Fills the tables that the lookups below read, so it has to run before any of them. Some tables
// go by attribute key, some by value type or kind, and the override tables by operator and value
// type joined together.
void CustomFilterDialogTool::buildVocabulary()
{
    for (const JobAttributeDefinition& definition : jobAttributeDefinitions()) {
        m_attributeTypes.insert(QLatin1String(definition.key), QLatin1String(definition.valueType));
        // An attribute without a choices function gets no entry, so choicesForAttribute returns an
        // empty list for it.
        if (definition.choices)
            m_choices.insert(QLatin1String(definition.key), definition.choices());
    }

    m_typeOperators.insert(kString, keys({kContains, kDoesNotContain, kIs, kIsNot, kStartsWith, kEndsWith}));
    m_typeOperators.insert(kChoice, keys({kIs, kIsNot}));
    m_typeOperators.insert(
        kDate, keys({kIs, kIsNot, kIsAfter, kIsBefore, kIsInTheLast, kIsNotInTheLast, kIsInTheRange}));
    m_typeOperators.insert(kUnits, keys({kIs, kIsNot, kIsGreaterThan, kIsLessThan}));
    m_typeOperators.insert(kInt, keys({kIs, kIsNot, kIsGreaterThan, kIsLessThan, kIsInTheRange}));

    // The two halves are joined without a separator: "is in the last" and "Date" give "is in the
    // lastDate". Whoever asks hasOverrideKey, pageForKey, validatorForKey or choicesForKey must
    // build the key the same way.
    const QString inTheLastKey = QLatin1String(kIsInTheLast) + kDate;
    const QString notInTheLastKey = QLatin1String(kIsNotInTheLast) + kDate;
    // "In the last" needs a count and a period instead of a date, so the value moves from page 2
    // (date) to page 3 (units).
    m_overrideKinds.insert(inTheLastKey, kUnits);
    m_overrideKinds.insert(notInTheLastKey, kUnits);
    m_overrideKinds.insert(QLatin1String(kIsInTheRange) + kDate, kDateRange);
    m_overrideKinds.insert(QLatin1String(kIsInTheRange) + kInt, kNumberRange);

    // One validator per kind, so each lookup of a kind returns the same object, which the value
    // widget only borrows. Without a range it takes any 32-bit int, negative ones too; String,
    // Choice, Date and DateRange have none.
    for (const QString& kind : {kInt, kUnits, kNumberRange})
        m_kindValidators.insert(kind, new QIntValidator(nullptr));
    // The numbers must match CustomFilterValueWidget::Page and the order in which that widget adds
    // its pages. Int shares page 0 with String; only the validator keeps letters out of it.
    m_kindPages = {{kString, 0}, {kChoice, 1}, {kDate, 2}, {kInt, 0}, {kUnits, 3}, {kDateRange, 4}, {kNumberRange, 5}};

    // m_choices holds attribute keys and override keys side by side; under these two the "choices"
    // are the period units for the units page.
    m_choices.insert(inTheLastKey, periodUnitKeys());
    m_choices.insert(notInTheLastKey, periodUnitKeys());

    // The attribute texts come first because the assignment replaces the whole table; the inserts
    // below add to it.
    m_shownTexts = jobAttributeTranslations();
    for (const char* key : {kContains, kDoesNotContain, kIs, kIsNot, kStartsWith, kEndsWith, kIsAfter,
                            kIsBefore, kIsInTheLast, kIsNotInTheLast, kIsInTheRange, kIsGreaterThan, kIsLessThan})
        m_shownTexts.insert(QLatin1String(key), QObject::tr(key));
    m_shownTexts.insert(QStringLiteral("and"), QObject::tr("All"));
    m_shownTexts.insert(QStringLiteral("or"), QObject::tr("Any"));
}

QStringList CustomFilterDialogTool::attributeKeys() const
{
    return m_attributeTypes.keys();
}

// An unknown attribute gives an empty type, which the other tables do not hold: no operators, page
// 0 and a null validator follow from it.
QString CustomFilterDialogTool::valueType(const QString& attribute) const
{
    return m_attributeTypes.value(attribute);
}

QStringList CustomFilterDialogTool::operatorsForAttribute(const QString& attribute) const
{
    return m_typeOperators.value(valueType(attribute));
}

bool CustomFilterDialogTool::hasOverrideKey(const QString& key) const
{
    return m_overrideKinds.contains(key);
}

int CustomFilterDialogTool::pageForAttribute(const QString& attribute) const
{
    return m_kindPages.value(valueType(attribute), 0);
}

// A key without an override also ends at page 0, the text page. The real overrides lead to pages 3
// to 5, so ask hasOverrideKey first.
int CustomFilterDialogTool::pageForKey(const QString& key) const
{
    return m_kindPages.value(m_overrideKinds.value(key), 0);
}

QValidator* CustomFilterDialogTool::validatorForAttribute(const QString& attribute) const
{
    return m_kindValidators.value(valueType(attribute));
}

// Null for a date range key as well: its kind has a page but no validator.
QValidator* CustomFilterDialogTool::validatorForKey(const QString& key) const
{
    return m_kindValidators.value(m_overrideKinds.value(key));
}

QStringList CustomFilterDialogTool::choicesForAttribute(const QString& attribute) const
{
    return m_choices.value(attribute);
}

QStringList CustomFilterDialogTool::choicesForKey(const QString& key) const
{
    // The check keeps a plain attribute key from returning that attribute's own choices, as both
    // sorts of key live in m_choices.
    return hasOverrideKey(key) ? m_choices.value(key) : QStringList();
}

// Gives one text per key in the same order, so that the result can go beside the keys into
// setChoices.
QStringList CustomFilterDialogTool::shownTexts(const QStringList& keys) const
{
    QStringList texts;
    for (const QString& key : keys)
        texts.append(m_shownTexts[key]);
    return texts;
}

QStringList CustomFilterDialogTool::matchValues() const
{
    return {QStringLiteral("and"), QStringLiteral("or")};
}

} // namespace Client09
