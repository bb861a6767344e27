#include "GuiLib/PropertiesExplorer/Choosers/CalendarDialog.h"

#include "Foundation/QtBridge/GflTranslators.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace GuiLib {

CalendarDialog::CalendarDialog(QWidget* parent, const QDate& date)
    : QDialog(parent)
    , m_calendar(new QCalendarWidget(this))
{
    setWindowTitle(tr("Select date"));
    // Month and day names in the interface's language.
    m_calendar->setLocale(gflInterfaceLocale());
    m_calendar->setSelectedDate(date);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
    setSizeGripEnabled(true);
}

QDate CalendarDialog::selectedDate() const
{
    return m_calendar->selectedDate();
}

} // namespace GuiLib
