#include "BasicQtGui/Widgets/DateFields.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>

namespace DateFields {

namespace {

bool isReturnPress(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Return in a date field whose text is no whole date goes no further: the field would put its last
// date back and the dialog take that.
class HalfTypedDateKeepsReturn : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* field = qobject_cast<QAbstractSpinBox*>(watched);
        return field && isReturnPress(event) && !field->hasAcceptableInput();
    }
};

// Return in a calendar's year field ends the year's editing there (the calendar takes the year as
// the field loses the focus) and reaches no dialog button.
class YearFieldKeepsReturn : public QObject
{
public:
    explicit YearFieldKeepsReturn(QCalendarWidget* calendar)
        : QObject(calendar)
        , m_calendar(calendar)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!isReturnPress(event))
            return false;
        m_calendar->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    QCalendarWidget* const m_calendar;
};

// Digits typed on a calendar go into its field, the first from the field's first part on.
class DigitsIntoField : public QObject
{
public:
    DigitsIntoField(QObject* parent, QDateTimeEdit* field)
        : QObject(parent)
        , m_field(field)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_field)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->text().isEmpty() || !key->text().at(0).isDigit())
            return false;
        m_field->setFocus(Qt::OtherFocusReason);
        m_field->setSelectedSection(m_field->sectionAt(0));
        QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                        key->count());
        QCoreApplication::sendEvent(m_field, &typed);
        return true;
    }

private:
    const QPointer<QDateTimeEdit> m_field;
};

// Keeps the calendar's selected date on the month it shows.
void selectOnPageShown(QCalendarWidget* calendar, int year, int month)
{
    const QDate selected = calendar->selectedDate();
    if (selected.year() == year && selected.month() == month)
        return;
    const QDate first(year, month, 1);
    const QDate sameDay(year, month, qMin(selected.day(), first.daysInMonth()));
    calendar->setSelectedDate(qBound(calendar->minimumDate(), sameDay, calendar->maximumDate()));
}

} // namespace

QDate firstIsoDate()
{
    return QDate(1, 1, 1);
}

QDate lastIsoDate()
{
    return QDate(9999, 12, 31);
}

QString shortFormatWithFullYear(const QLocale& locale)
{
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return locale.dateFormat(QLocale::ShortFormat).replace(twoDigitYear, QStringLiteral("yyyy"));
}

void guardField(QDateTimeEdit* field)
{
    field->installEventFilter(new HalfTypedDateKeepsReturn(field));
    if (field->calendarPopup()) {
        if (QCalendarWidget* popup = field->calendarWidget())
            popup->setDateEditEnabled(false);
    }
}

void pairWithField(QCalendarWidget* calendar, QDateTimeEdit* field)
{
    guardField(field);
    calendar->setDateEditEnabled(false);
    calendar->setDateRange(field->minimumDate(), field->maximumDate());
    field->setDate(calendar->selectedDate());

    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar,
                     [calendar](int year, int month) { selectOnPageShown(calendar, year, month); });
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, field, [calendar, field] {
        if (field->date() != calendar->selectedDate())
            field->setDate(calendar->selectedDate());
    });
    QObject::connect(field, &QDateTimeEdit::dateChanged, calendar, [calendar](QDate date) {
        if (date != calendar->selectedDate())
            calendar->setSelectedDate(date);
    });

    if (auto* days = calendar->findChild<QAbstractItemView*>())
        days->installEventFilter(new DigitsIntoField(calendar, field));
    if (auto* year = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit")))
        year->installEventFilter(new YearFieldKeepsReturn(calendar));
}

} // namespace DateFields
