/*
 * Lets the user choose one date, in a month calendar or by typing it into a date field. The
 * constructor sets language, range and starting date first and then pairs the two widgets. After
 * the dialog has run, the caller reads the result through selectedDate, which is null while no
 * date has been chosen.
 */
#include "GuiLib/PropertiesExplorer/Choosers/CalendarDialog.h"

#include "BasicQtGui/Widgets/DateFields.h"
#include "Foundation/QtBridge/GflTranslators.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace GuiLib {

CalendarDialog::CalendarDialog(QWidget* parent, const QDate& date)
    : QDialog(parent)
    , m_calendar(new QCalendarWidget(this))
    , m_dateField(new QDateEdit(this))
{
    setWindowTitle(tr("Select date"));
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_dateField->setObjectName(QStringLiteral("dateField"));
    // Month and day names, and the order of a date's parts, in the interface's language.
    const QLocale locale = gflInterfaceLocale();
    m_calendar->setLocale(locale);
    m_dateField->setLocale(locale);
    m_dateField->setDisplayFormat(DateFields::shortFormatWithFullYear(locale));
    // The value is stored as ISO 8601 text.
    m_dateField->setDateRange(DateFields::firstIsoDate(), DateFields::lastIsoDate());
    // Today only gives the calendar a month to open on when there is no valid date; it does not
    // count as chosen.
    m_calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    DateFields::pairWithField(m_calendar, m_dateField);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!date.isValid()) {
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        // Plain to see: the field says that no date is chosen.
        ok->setEnabled(false);
        // The callback copies the pointer, as the local variable is gone once the constructor
        // returns.
        DateFields::startWithoutDate(m_calendar, m_dateField, tr("No date chosen"), [ok] { ok->setEnabled(true); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(m_dateField);
    layout->addWidget(buttons);
    setSizeGripEnabled(true);
}

QDate CalendarDialog::selectedDate() const
{
    // Without the test, an untouched dialog opened with no date would report today.
    return DateFields::hasDate(m_dateField) ? m_calendar->selectedDate() : QDate();
}

} // namespace GuiLib
