#pragma once

#include <QString>

class QDateTimeEdit;

namespace GuiTest {

// Opens the date field's calendar popup as a user does (a click on the field's arrow), types `keys`
// on the popup's days and presses Return there. False when no popup showed. The field's window must
// be shown and active. Main thread only.
bool typeOnCalendarPopup(QDateTimeEdit* field, const QString& keys);

} // namespace GuiTest
