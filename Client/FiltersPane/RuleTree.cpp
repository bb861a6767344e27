/*
 * Compiles a filter document into a tree of RuleNode objects and judges jobs with it. Compiler
 * walks the XML once: elements with children become a RuleGroup, the others a rule class chosen by
 * value type and operator, with fixed values already parsed. At judging time accepts() runs down
 * the tree, and each rule reads its left side through an Operand. A rule between two attributes
 * goes through compareByValueType() instead. Both ways must give the same result, so a new
 * operator or value type has to be added here and in the text comparisons.
 */
#include "Client/FiltersPane/RuleTree.h"

#include "Client/FiltersPane/CustomFilterFile.h"
#include "Client/FiltersPane/FilterValueTexts.h"
#include "Client/FiltersPane/JobAttributes.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QDateTime>

#include <vector>

namespace Client09 {

namespace {

// Job times as the rules read them back from the stored form of dates: to the minute, with a year
// outside 2000-2099 folded into it as the two-digit year does. Inside those years the time itself
// is cut to its minute (local offsets are whole minutes), which also keeps the two hours of a
// clock change apart that the stored form cannot tell from each other.
class JobDates
{
public:
    // The limits are local midnights, worked out once here so that key() needs only two integer
    // comparisons for most times.
    JobDates()
        : m_first(QDateTime(QDate(2000, 1, 1), QTime(0, 0)).toSecsSinceEpoch())
        , m_end(QDateTime(QDate(2100, 1, 1), QTime(0, 0)).toSecsSinceEpoch())
    {
    }

    qint64 key(uint seconds) const
    {
        // Zero means unset, for which jobAttributeText() gives an empty text; kNoDate keeps the
        // two ways of reading alike.
        if (seconds == 0)
            return kNoDate;
        const qint64 time = seconds;
        // For example, 1700000000 leaves 20 seconds over a full minute and becomes 1699999980000
        // ms. The upper limit is exclusive, since m_end is the first moment of 2100.
        if (time >= m_first && time < m_end)
            return (time - time % 60) * 1000;
        // Times outside the limits take the slow way through the stored text, so that they are
        // folded exactly as the text comparison folds them.
        return filterDateKey(filterDateText(QDateTime::fromSecsSinceEpoch(time)));
    }

private:
    qint64 m_first;
    qint64 m_end;
};

// One side of a rule: an attribute of the job, or a text fixed in the file (parsed once).
class Operand
{
public:
    Operand(const QString& text, const JobDates& dates)
        : m_text(text), m_dates(dates)
    {
        // The text alone decides: a value equal to an attribute's key is read as that attribute,
        // never as a fixed text. A left side that names no attribute stays a constant text, the
        // same for every job.
        m_isAttribute = findJobAttribute(text, &m_attribute);
        if (!m_isAttribute) {
            // The value type is not known here, so the text is parsed both as a number and as a
            // date; the rule class then uses the one it needs.
            m_number = readFilterNumber(text);
            m_date = filterDateKey(text);
        }
    }

    bool isAttribute() const { return m_isAttribute; }
    const QString& fixedText() const { return m_text; }

    QString text(const JobInfo09& job) const { return m_isAttribute ? jobAttributeText(job, m_attribute) : m_text; }

    qint64 number(const JobInfo09& job) const
    {
        if (!m_isAttribute)
            return m_number;
        qint64 number = 0;
        // Number attributes come straight from the record. Any other attribute in a number rule is
        // parsed from its text, as compareNumbers() would do.
        if (jobAttributeNumber(job, m_attribute, &number))
            return number;
        return readFilterNumber(jobAttributeText(job, m_attribute));
    }

    qint64 date(const JobInfo09& job) const
    {
        if (!m_isAttribute)
            return m_date;
        uint seconds = 0;
        // Only date attributes have seconds; another attribute in a date rule is read as a date
        // from its text.
        if (jobAttributeTime(job, m_attribute, &seconds))
            return m_dates.key(seconds);
        return filterDateKey(jobAttributeText(job, m_attribute));
    }

private:
    QString m_text;
    // Held by value, not by reference: the Compiler that owns the original is a temporary and is
    // gone before the first job is judged.
    JobDates m_dates;
    bool m_isAttribute = false;
    JobAttribute m_attribute = JobAttribute::JobName;
    qint64 m_number = 0;
    qint64 m_date = kNoDate;
};

// Stands for a rule whose answer is known while compiling, such as one with an unknown operator or
// a malformed value, so that the group around it still has a child to judge.
class ConstantRule : public RuleNode
{
public:
    explicit ConstantRule(bool result) : m_result(result) {}
    bool accepts(const JobInfo09&, const RuleClock&) const override { return m_result; }

private:
    bool m_result;
};

// A rule whose value is another attribute of the job: compared as texts, as the file says.
class AttributeValueRule : public RuleNode
{
public:
    AttributeValueRule(Operand left, Operand right, const QString& op, const QString& valueType)
        : m_left(std::move(left)), m_right(std::move(right)), m_op(op), m_valueType(valueType)
    {
    }

    bool accepts(const JobInfo09& job, const RuleClock& clock) const override
    {
        // The right text differs from job to job, so it cannot be parsed beforehand and both sides
        // are parsed at each call.
        return compareByValueType(m_left.text(job), m_right.text(job), m_op, m_valueType, clock);
    }

private:
    Operand m_left;
    Operand m_right;
    QString m_op;
    QString m_valueType;
};

// Compares the job's text with a fixed one, case-sensitively, giving the results of
// compareStrings() without comparing operator names for each job.
class StringRule : public RuleNode
{
public:
    // stringRule() casts a list index to this enum, so a new kind must take the same place in
    // both.
    enum Kind { Contains, DoesNotContain, Is, IsNot, StartsWith, EndsWith };

    StringRule(Operand left, Kind kind, const QString& value) : m_left(std::move(left)), m_kind(kind), m_value(value) {}

    bool accepts(const JobInfo09& job, const RuleClock&) const override
    {
        const QString text = m_left.text(job);
        switch (m_kind) {
        case Contains: return text.contains(m_value);
        case DoesNotContain: return !text.contains(m_value);
        case Is: return text == m_value;
        case IsNot: return text != m_value;
        case StartsWith: return text.startsWith(m_value);
        case EndsWith: return text.endsWith(m_value);
        }
        return false;
    }

private:
    Operand m_left;
    Kind m_kind;
    QString m_value;
};

// Numbers and dates both compare as 64-bit keys ("is after" is Greater, "is before" Less).
enum class Order { Equal, NotEqual, Greater, Less };

// For dates the smallest key, kNoDate, means no date, so Less accepts an undated job against any
// real date, as compareDates() does.
bool ordered(qint64 left, Order order, qint64 right)
{
    switch (order) {
    case Order::Equal: return left == right;
    case Order::NotEqual: return left != right;
    case Order::Greater: return left > right;
    case Order::Less: return left < right;
    }
    return false;
}

// Read is the Operand method that supplies the left value, number() or date(). Fixing it as a
// template argument lets one class serve both without a test at run time.
template <qint64 (Operand::*Read)(const JobInfo09&) const>
class OrderRule : public RuleNode
{
public:
    OrderRule(Operand left, Order order, qint64 value) : m_left(std::move(left)), m_order(order), m_value(value) {}

    bool accepts(const JobInfo09& job, const RuleClock&) const override
    {
        return ordered((m_left.*Read)(job), m_order, m_value);
    }

private:
    Operand m_left;
    Order m_order;
    qint64 m_value;
};

// Both ends are included, and a low end above the high one accepts no job. For dates the keys are
// whole minutes, so a job time of 10:30:45 still lies in a range ending at 10:30.
template <qint64 (Operand::*Read)(const JobInfo09&) const>
class RangeRule : public RuleNode
{
public:
    RangeRule(Operand left, qint64 low, qint64 high) : m_left(std::move(left)), m_low(low), m_high(high) {}

    bool accepts(const JobInfo09& job, const RuleClock&) const override
    {
        const qint64 value = (m_left.*Read)(job);
        return m_low <= value && value <= m_high;
    }

private:
    Operand m_left;
    qint64 m_low;
    qint64 m_high;
};

using NumberRule = OrderRule<&Operand::number>;
using NumberRangeRule = RangeRule<&Operand::number>;
using DateRule = OrderRule<&Operand::date>;
using DateRangeRule = RangeRule<&Operand::date>;

// "is in the last" (or, negated, "is not in the last") a period up to now. The period's start
// changes only with the day, so it is worked out once a day.
class PeriodRule : public RuleNode
{
public:
    PeriodRule(Operand left, qint64 count, const QString& unit, bool negated)
        : m_left(std::move(left)), m_count(count), m_unit(unit), m_negated(negated)
    {
    }

    bool accepts(const JobInfo09& job, const RuleClock& clock) const override
    {
        // m_day begins as a null date, so the first call with a real day works out the start.
        // accepts() is const but writes this cache, so calls on one rule must not overlap in
        // different threads.
        if (clock.today != m_day) {
            m_day = clock.today;
            m_hasStart = periodStart(m_count, m_unit, clock, &m_startMs);
        }
        // Without a start, no date is in the period: the plain rule rejects every job and the
        // negated one accepts every job, as the text comparison does.
        bool inPeriod = false;
        if (m_hasStart) {
            const qint64 date = m_left.date(job);
            // An undated job has kNoDate, which lies before any start, so only the negated rule
            // accepts it. The upper end is taken from the clock at each call, because it moves on
            // within the day.
            inPeriod = m_startMs <= date && date <= clock.nowMs;
        }
        // Comparing the two flags as unequal flips the answer only when m_negated is set.
        return inPeriod != m_negated;
    }

private:
    Operand m_left;
    qint64 m_count;
    QString m_unit;
    bool m_negated;
    mutable QDate m_day;
    mutable bool m_hasStart = false;
    mutable qint64 m_startMs = 0;
};

// Joins its children with "and" when m_all is set, otherwise with "or". It owns them and calls
// them without a null check, so no null child may reach a tree that is used.
class RuleGroup : public RuleNode
{
public:
    RuleGroup(bool all, std::vector<std::unique_ptr<RuleNode>> children) : m_all(all), m_children(std::move(children)) {}

    bool accepts(const JobInfo09& job, const RuleClock& clock) const override
    {
        bool result = false;
        for (const std::unique_ptr<RuleNode>& child : m_children) {
            result = child->accepts(job, clock);
            // The first child that differs from m_all settles the group. With "and", the answers
            // true, false, true stop at the second and give false; with "or", false, true stops at
            // the second and gives true. If no child settles it, the last answer is already the
            // right one.
            if (result != m_all)
                break;
        }
        return result;
    }

private:
    bool m_all;
    std::vector<std::unique_ptr<RuleNode>> m_children;
};

// Serves one document: m_usesClock is only ever switched on while rules are compiled, so a second
// compile() on the same object would inherit it.
class Compiler
{
public:
    CompiledFilter compile(const QDomElement& root)
    {
        CompiledFilter filter;
        // A null root leaves top null, so no job passes. A root without child elements differs: it
        // compiles to an empty group, which also rejects every job.
        if (root.isNull())
            return filter;
        bool tooDeep = false;
        std::unique_ptr<RuleNode> top = compileGroup(root.firstChildElement(), 1, &tooDeep);
        // One group nested too deep discards the whole tree. This also drops the null child that
        // compileGroup() leaves in its parent in that case.
        if (!tooDeep) {
            filter.top = std::move(top);
            filter.usesClock = m_usesClock;
        }
        return filter;
    }

private:
    // The top group has depth 1, so a group at kMaxFilterGroupDepth still compiles and the next
    // level down does not. The limit also bounds the recursion. Once *tooDeep is set, the loops on
    // every level stop.
    std::unique_ptr<RuleNode> compileGroup(const QDomElement& group, int depth, bool* tooDeep)
    {
        if (depth > kMaxFilterGroupDepth) {
            *tooDeep = true;
            return nullptr;
        }
        std::vector<std::unique_ptr<RuleNode>> children;
        for (QDomNode node = group.firstChild(); !node.isNull() && !*tooDeep; node = node.nextSibling()) {
            const QDomElement element = node.toElement();
            // Comments and text between the elements are nodes as well and are not rules.
            if (element.isNull())
                continue;
            // Any child node makes an element a group, even a comment or text. A group written
            // with no content goes to compileRule(), where the missing "vtype" makes it false,
            // just like an empty group.
            children.push_back(element.hasChildNodes() ? compileGroup(element, depth + 1, tooDeep)
                                                       : compileRule(element));
        }
        return std::make_unique<RuleGroup>(group.attribute(QStringLiteral("op")) == QLatin1String("and"),
                                           std::move(children));
    }

    std::unique_ptr<RuleNode> compileRule(const QDomElement& rule)
    {
        Operand left(rule.attribute(QStringLiteral("attr")), m_dates);
        Operand right(rule.attribute(QStringLiteral("val")), m_dates);
        const QString op = rule.attribute(QStringLiteral("op"));
        const QString valueType = rule.attribute(QStringLiteral("vtype"));
        if (right.isAttribute()) {
            // Set for any date rule between two attributes, whatever its operator, so a rule with
            // "is in the last" is not missed.
            m_usesClock = m_usesClock || valueType == QLatin1String("Date");
            return std::make_unique<AttributeValueRule>(std::move(left), std::move(right), op, valueType);
        }
        const QString value = right.fixedText();
        if (valueType == QLatin1String("String") || valueType == QLatin1String("Choice")
            || valueType == QLatin1String("Bool"))
            return stringRule(std::move(left), op, value);
        if (valueType == QLatin1String("Int"))
            return numberRule(std::move(left), op, value);
        if (valueType == QLatin1String("Units")) {
            // The stored byte count; without one the rule cannot hold.
            const QStringList parts = filterValueParts(value);
            return parts.isEmpty() ? constant(false) : numberRule(std::move(left), op, parts.first());
        }
        if (valueType == QLatin1String("Date"))
            return dateRule(std::move(left), op, value);
        return constant(false);
    }

    static std::unique_ptr<RuleNode> constant(bool result) { return std::make_unique<ConstantRule>(result); }

    // The operator lists below follow the order of the enum their index becomes.
    static std::unique_ptr<RuleNode> stringRule(Operand left, const QString& op, const QString& value)
    {
        // The index is cast to StringRule::Kind: "starts with" is at 4, the value of StartsWith.
        static const QList<QLatin1String> kinds = {
            QLatin1String("contains"), QLatin1String("does not contain"), QLatin1String("is"),
            QLatin1String("is not"),   QLatin1String("starts with"),      QLatin1String("ends with")};
        const qsizetype kind = kinds.indexOf(op);
        if (kind < 0)
            return constant(false);
        return std::make_unique<StringRule>(std::move(left), StringRule::Kind(kind), value);
    }

    static std::unique_ptr<RuleNode> numberRule(Operand left, const QString& op, const QString& value)
    {
        if (op == QLatin1String("is in the range")) {
            const QStringList bounds = filterValueParts(value);
            // A range needs exactly two parts; with one or three the rule is false for every job.
            if (bounds.size() != 2)
                return constant(false);
            return std::make_unique<NumberRangeRule>(std::move(left), readFilterNumber(bounds.at(0)),
                                                     readFilterNumber(bounds.at(1)));
        }
        // Here the index becomes an Order: "is less than" is at 3, the value of Less.
        static const QList<QLatin1String> orders = {QLatin1String("is"), QLatin1String("is not"),
                                                    QLatin1String("is greater than"), QLatin1String("is less than")};
        const qsizetype kind = orders.indexOf(op);
        if (kind < 0)
            return constant(false);
        return std::make_unique<NumberRule>(std::move(left), Order(kind), readFilterNumber(value));
    }

    std::unique_ptr<RuleNode> dateRule(Operand left, const QString& op, const QString& value)
    {
        static const QList<QLatin1String> orders = {QLatin1String("is"), QLatin1String("is not"),
                                                    QLatin1String("is after"), QLatin1String("is before")};
        const qsizetype kind = orders.indexOf(op);
        // These four operators take the whole value as one date, so they are handled before it is
        // split into parts.
        if (kind >= 0)
            return std::make_unique<DateRule>(std::move(left), Order(kind), filterDateKey(value));

        const QStringList parts = filterValueParts(value);
        const bool negated = op == QLatin1String("is not in the last");
        if (negated || op == QLatin1String("is in the last")) {
            if (parts.size() != 2)
                return constant(negated);
            // Set only once a real period rule is built; the constant above does not depend on the
            // time.
            m_usesClock = true;
            return std::make_unique<PeriodRule>(std::move(left), readFilterNumber(parts.at(0)), parts.at(1), negated);
        }
        if (op == QLatin1String("is in the range") && parts.size() == 2)
            return std::make_unique<DateRangeRule>(std::move(left), filterDateKey(parts.at(0)), filterDateKey(parts.at(1)));
        return constant(false);
    }

    JobDates m_dates;
    bool m_usesClock = false;
};

} // namespace

CompiledFilter compileCustomFilter(const QDomElement& root)
{
    return Compiler().compile(root);
}

} // namespace Client09
