#include "BasicQtGui/Widgets/DateFields.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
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

// The key pressed elsewhere, pressed in the field.
void pressIn(QDateTimeEdit* field, const QKeyEvent* key)
{
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(field, &typed);
}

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
        pressIn(m_field, key);
        return true;
    }

private:
    const QPointer<QDateTimeEdit> m_field;
};

// Return on a calendar's days is Return in its field: the field takes what was typed and hands the
// key on to its dialog (or keeps it while its text is no whole date).
class ReturnIntoField : public QObject
{
public:
    ReturnIntoField(QObject* parent, QDateTimeEdit* field)
        : QObject(parent)
        , m_field(field)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!isReturnPress(event) || !m_field)
            return false;
        pressIn(m_field, static_cast<const QKeyEvent*>(event));
        return true;
    }

private:
    const QPointer<QDateTimeEdit> m_field;
};

const char* const kNoDateProperty = "torvexNoDate";

// The field's date stands for "no date" (startWithoutDate): never handed to or taken from the calendar.
bool showsNoDate(const QDateTimeEdit* field)
{
    return field->property(kNoDateProperty).toBool();
}

// Keys on a calendar's days that choose or move to a day.
bool picksOnDays(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

// Keys in a field that leave its date alone.
bool leavesTheField(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

// A pair without a date until the user picks one (startWithoutDate); goes once one is.
class NoDateYet : public QObject
{
public:
    NoDateYet(QCalendarWidget* calendar, QDateTimeEdit* field, const QString& noDateText,
              const std::function<void()>& picked)
        : QObject(calendar)
        , m_calendar(calendar)
        , m_field(field)
        , m_picked(picked)
        , m_firstDate(field->minimumDate())
    {
        field->setProperty(kNoDateProperty, true);
        field->setSpecialValueText(noDateText);
        {
            // Its special value, a day no calendar reaches, never goes to the calendar.
            const QSignalBlocker quiet(field);
            field->setMinimumDate(m_firstDate.addDays(-1));
            field->setDate(field->minimumDate());
        }
        field->setReadOnly(true);
        if (auto* days = calendar->findChild<QAbstractItemView*>()) {
            // No day marked: the selected one draws as the others (a style sheet, which holds beside
            // the application's).
            days->setStyleSheet(QStringLiteral("QTableView { selection-background-color: palette(base); "
                                               "selection-color: palette(text); }"));
            days->installEventFilter(this);
            days->viewport()->installEventFilter(this);
        }
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool inField = watched == m_field;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (inField ? !leavesTheField(key) : picksOnDays(key))
                pick(inField);
        } else if (event->type() == QEvent::MouseButtonPress && !inField) {
            pick(false);
        }
        return false;
    }

private:
    // The pair takes the calendar's day; the key or click that picked goes on from there (a key in
    // the field from its first part, as on a field that had the date).
    void pick(bool typedInField)
    {
        if (!m_calendar || !m_field)
            return;
        m_field->setProperty(kNoDateProperty, false);
        m_field->setReadOnly(false);
        m_field->setSpecialValueText(QString());
        {
            const QSignalBlocker quiet(m_field);
            m_field->setMinimumDate(m_firstDate);
            m_field->setDate(m_calendar->selectedDate());
        }
        if (typedInField)
            m_field->setSelectedSection(m_field->sectionAt(0));
        const std::function<void()> picked = m_picked;
        deleteLater();
        // Once only, whatever else the same event does.
        m_field->removeEventFilter(this);
        if (auto* days = m_calendar->findChild<QAbstractItemView*>()) {
            days->setStyleSheet(QString());
            days->removeEventFilter(this);
            days->viewport()->removeEventFilter(this);
        }
        m_calendar = nullptr;
        if (picked)
            picked();
    }

    QPointer<QCalendarWidget> m_calendar;
    QPointer<QDateTimeEdit> m_field;
    const std::function<void()> m_picked;
    const QDate m_firstDate;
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
        if (!showsNoDate(field) && field->date() != calendar->selectedDate())
            field->setDate(calendar->selectedDate());
    });
    QObject::connect(field, &QDateTimeEdit::dateChanged, calendar, [calendar, field](QDate date) {
        if (!showsNoDate(field) && date != calendar->selectedDate())
            calendar->setSelectedDate(date);
    });

    if (auto* days = calendar->findChild<QAbstractItemView*>()) {
        days->installEventFilter(new DigitsIntoField(calendar, field));
        days->installEventFilter(new ReturnIntoField(calendar, field));
    }
    if (auto* year = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit")))
        year->installEventFilter(new YearFieldKeepsReturn(calendar));
}

void startWithoutDate(QCalendarWidget* calendar, QDateTimeEdit* field, const QString& noDateText,
                      const std::function<void()>& picked)
{
    new NoDateYet(calendar, field, noDateText, picked);
}

bool hasDate(const QDateTimeEdit* field)
{
    return !showsNoDate(field);
}

} // namespace DateFields
