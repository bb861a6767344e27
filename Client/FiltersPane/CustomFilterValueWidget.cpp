#include "Client/FiltersPane/CustomFilterValueWidget.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "BasicQtGui/Widgets/DateFields.h"
#include "Client/FiltersPane/FilterValueTexts.h"
#include "Client/FiltersPane/FilterWidgetHelpers.h"
#include "Foundation/QtBridge/GflTranslators.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QtNumeric>

namespace Client09 {

namespace {

// The stored form has a two-digit year: it holds the years 2000 to 2099.
const QDate kFirstDate(2000, 1, 1);
const QDate kLastDate(2099, 12, 31);
// How the fields show a date, day first, its year whole.
const QString kShownDate = QStringLiteral("dd/MM/yyyy");

// A date the stored form cannot hold is kept as typed and refused (FieldRefusal), so that no rule
// is saved with another year than the one shown.
void judgeDate(QDateTimeEdit* edit)
{
    const QDate date = edit->date();
    FieldRefusal::setRefusal(edit, date >= kFirstDate && date <= kLastDate
                                       ? QString()
                                       : CustomFilterValueWidget::tr("A filter keeps dates from %1 to %2.")
                                             .arg(kFirstDate.toString(kShownDate), kLastDate.toString(kShownDate)));
}

QDateTimeEdit* newDateEdit(QWidget* parent)
{
    auto* edit = new QDateTimeEdit(parent);
    edit->setCalendarPopup(true);
    // The calendar's month and day names in the interface's language.
    edit->setLocale(gflInterfaceLocale());
    edit->setDisplayFormat(kShownDate + QStringLiteral(" h:mm AP"));
    // Every year a date field takes, as the other date fields do: a year the stored form cannot
    // hold stays in the field, refused, rather than the field putting its last date back unsaid.
    edit->setDateTimeRange(QDateTime(DateFields::firstIsoDate(), QTime(0, 0)),
                           QDateTime(DateFields::lastIsoDate(), QTime(23, 59)));
    edit->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    DateFields::guardField(edit);
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit, [edit] { judgeDate(edit); });
    judgeDate(edit);
    return edit;
}

void clearDateEdit(QDateTimeEdit* edit)
{
    edit->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void setDateEditValue(QDateTimeEdit* edit, const QString& text)
{
    const QDateTime date = readFilterDate(text);
    if (date.isValid())
        edit->setDateTime(date);
}

// A number only begun ("-") is kept as typed but refused (FieldRefusal), so that Return saves no rule
// with it; an empty field is no number begun (a range may leave one side open).
void showRefusal(QLineEdit* field)
{
    const QString text = field->text();
    FieldRefusal::setRefusal(field, text.isEmpty() || field->hasAcceptableInput()
                                        ? QString()
                                        : CustomFilterValueWidget::tr("\"%1\" is not a whole number.").arg(text));
}

// The field takes what `validator` (the kind's, through a KindValidator) accepts.
void guardValueField(QLineEdit* field, QValidator* validator)
{
    TorvexSupportCommon::guardLineEdit(field, validator);
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { showRefusal(field); });
}

QHBoxLayout* newLine(QWidget* widget)
{
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(0, 0, 0, 0);
    return line;
}

// The byte count of a number of units; false when it does not fit in 64 bits.
bool byteCount(qint64 number, const QString& unit, qint64* bytes)
{
    return !qMulOverflow(number, filterUnitFactor(unit), bytes);
}

} // namespace

// What a rule's field takes: the validator of the rule's kind, which changes with its attribute and
// operator (borrowed; none: any text). The field keeps one guard around it (guardLineEdit), which
// refuses the characters a filter file cannot hold, as the property fields do.
class KindValidator : public QValidator
{
public:
    using QValidator::QValidator;

    void setBase(QValidator* base) { m_base = base; }

    State validate(QString& input, int& position) const override
    {
        return m_base ? m_base->validate(input, position) : Acceptable;
    }

    void fixup(QString& input) const override
    {
        if (m_base)
            m_base->fixup(input);
    }

private:
    QPointer<QValidator> m_base;
};

// The units widget's number: what the kind's validator accepts, as long as its byte count in the
// chosen unit fits in 64 bits.
class ByteCountValidator : public KindValidator
{
public:
    ByteCountValidator(const QComboBox* unit, QObject* parent) : KindValidator(parent), m_unit(unit) {}

    State validate(QString& input, int& position) const override
    {
        const State state = KindValidator::validate(input, position);
        bool isNumber = false;
        const qint64 number = input.toLongLong(&isNumber);
        qint64 bytes = 0;
        if (state == Invalid || (isNumber && !byteCount(number, m_unit->currentData().toString(), &bytes)))
            return Invalid;
        return state;
    }

private:
    const QComboBox* m_unit;
};

CustomFilterUnitsWidget::CustomFilterUnitsWidget(QWidget* parent)
    : QWidget(parent)
    , m_number(new QLineEdit(this))
    , m_unit(new QComboBox(this))
    , m_validator(new ByteCountValidator(m_unit, this))
{
    guardValueField(m_number, m_validator);
    QHBoxLayout* line = newLine(this);
    line->addWidget(m_number, 1);
    line->addWidget(m_unit, 1);
    setMinimumSize(sizeHint());
}

CustomFilterUnitsWidget::~CustomFilterUnitsWidget() = default;

QString CustomFilterUnitsWidget::value() const
{
    const QString unit = m_unit->currentData().toString();
    qint64 bytes = 0;
    if (!byteCount(readFilterNumber(m_number->text()), unit, &bytes))
        bytes = 0;
    return QString::number(bytes) + QLatin1Char(';') + unit;
}

void CustomFilterUnitsWidget::setValue(const QString& value)
{
    const QStringList parts = filterValueParts(value);
    if (parts.size() != 2)
        return;
    m_number->setText(QString::number(readFilterNumber(parts.at(0)) / filterUnitFactor(parts.at(1))));
    selectComboData(m_unit, parts.at(1));
}

void CustomFilterUnitsWidget::clear()
{
    m_number->clear();
    m_unit->clear();
}

void CustomFilterUnitsWidget::setChoices(const QStringList& shownTexts, const QStringList& units)
{
    m_number->clear();
    fillComboBox(m_unit, shownTexts, units);
}

void CustomFilterUnitsWidget::setValidator(QValidator* validator)
{
    m_validator->setBase(validator);
    showRefusal(m_number);
}

CustomFilterDateRangeWidget::CustomFilterDateRangeWidget(QWidget* parent)
    : QWidget(parent)
    , m_from(newDateEdit(this))
    , m_to(newDateEdit(this))
{
    QHBoxLayout* line = newLine(this);
    line->addWidget(m_from, 1);
    line->addWidget(new QLabel(tr(" to "), this), 0);
    line->addWidget(m_to, 1);
    setMinimumSize(sizeHint());
}

QString CustomFilterDateRangeWidget::value() const
{
    return filterDateText(m_from->dateTime()) + QLatin1Char(';') + filterDateText(m_to->dateTime());
}

void CustomFilterDateRangeWidget::setValue(const QString& value)
{
    const QStringList parts = filterValueParts(value);
    if (parts.size() != 2)
        return;
    setDateEditValue(m_from, parts.at(0));
    setDateEditValue(m_to, parts.at(1));
}

void CustomFilterDateRangeWidget::clear()
{
    clearDateEdit(m_from);
    clearDateEdit(m_to);
}

CustomFilterNumberRangeWidget::CustomFilterNumberRangeWidget(QWidget* parent)
    : QWidget(parent)
    , m_low(new QLineEdit(this))
    , m_high(new QLineEdit(this))
    , m_validator(new KindValidator(this))
{
    for (QLineEdit* edit : {m_low, m_high})
        guardValueField(edit, m_validator);
    QHBoxLayout* line = newLine(this);
    line->addWidget(m_low, 0);
    line->addStretch(1);
    line->addWidget(new QLabel(tr(" to "), this), 0);
    line->addStretch(1);
    line->addWidget(m_high, 0);
    setMinimumSize(sizeHint());
}

QString CustomFilterNumberRangeWidget::value() const
{
    return m_low->text() + QLatin1Char(';') + m_high->text();
}

void CustomFilterNumberRangeWidget::setValue(const QString& value)
{
    const QStringList parts = filterValueParts(value);
    if (parts.size() != 2)
        return;
    m_low->setText(parts.at(0));
    m_high->setText(parts.at(1));
}

void CustomFilterNumberRangeWidget::clear()
{
    m_low->clear();
    m_high->clear();
}

void CustomFilterNumberRangeWidget::setValidator(QValidator* validator)
{
    m_validator->setBase(validator);
    for (QLineEdit* edit : {m_low, m_high})
        showRefusal(edit);
}

CustomFilterValueWidget::CustomFilterValueWidget(int page, QWidget* parent)
    : QWidget(parent)
    , m_pages(new QStackedLayout(this))
    , m_text(new QLineEdit(this))
    , m_choice(new QComboBox(this))
    , m_date(newDateEdit(this))
    , m_units(new CustomFilterUnitsWidget(this))
    , m_dateRange(new CustomFilterDateRangeWidget(this))
    , m_numberRange(new CustomFilterNumberRangeWidget(this))
    , m_textValidator(new KindValidator(this))
{
    guardValueField(m_text, m_textValidator);
    for (QWidget* pageWidget : {static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_choice),
                                static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_units),
                                static_cast<QWidget*>(m_dateRange), static_cast<QWidget*>(m_numberRange)})
        m_pages->addWidget(pageWidget);
    // A rule is one line high, however much room the editor has.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setPage(page);
}

void CustomFilterValueWidget::setPage(int page)
{
    m_pages->setCurrentIndex(page);
}

int CustomFilterValueWidget::page() const
{
    return m_pages->currentIndex();
}

void CustomFilterValueWidget::reset()
{
    m_text->clear();
    m_choice->clear();
    clearDateEdit(m_date);
    m_units->clear();
    m_dateRange->clear();
    m_numberRange->clear();
}

QString CustomFilterValueWidget::value() const
{
    switch (page()) {
    case TextPage: return m_text->text();
    case ChoicePage: return m_choice->currentData().toString();
    case DatePage: return filterDateText(m_date->dateTime());
    case UnitsPage: return m_units->value();
    case DateRangePage: return m_dateRange->value();
    case NumberRangePage: return m_numberRange->value();
    default: return QString();
    }
}

void CustomFilterValueWidget::setValue(const QString& value)
{
    switch (page()) {
    case TextPage: m_text->setText(value); break;
    case ChoicePage: selectComboData(m_choice, value); break;
    case DatePage: setDateEditValue(m_date, value); break;
    case UnitsPage: m_units->setValue(value); break;
    case DateRangePage: m_dateRange->setValue(value); break;
    case NumberRangePage: m_numberRange->setValue(value); break;
    default: break;
    }
}

void CustomFilterValueWidget::setValidator(QValidator* validator)
{
    switch (page()) {
    case TextPage:
        m_textValidator->setBase(validator);
        showRefusal(m_text);
        break;
    case UnitsPage: m_units->setValidator(validator); break;
    case NumberRangePage: m_numberRange->setValidator(validator); break;
    default: break;
    }
}

void CustomFilterValueWidget::setChoices(const QStringList& shownTexts, const QStringList& values)
{
    switch (page()) {
    case ChoicePage: fillComboBox(m_choice, shownTexts, values); break;
    case UnitsPage: m_units->setChoices(shownTexts, values); break;
    default: break;
    }
}

} // namespace Client09
