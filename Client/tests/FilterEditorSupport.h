#pragma once

// Reaching into the custom filter editor as a user would: its rows in layout order, choosing
// attributes and operators, and message boxes the tests expect.
#include "Client/FiltersPane/CustomFilterRow.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QString>

namespace FilterTest {

// The row in the form row `formRow` of `row` (a group's form row 0 is its head line); null when
// that row holds no CustomFilterRow.
Client09::CustomFilterRow* childRow(const Client09::CustomFilterRow* row, int formRow);
int rowCount(const Client09::CustomFilterRow* row);
// Chooses by key, through the combo boxes' own signals.
void choose(Client09::CustomFilterRow* rule, const QString& attribute, const QString& op = QString());

// Expects a message box with exactly this text, shown as plain text, and clicks its Ok button.
GuiTest::ModalDialogDriver::Action expectMessage(const QString& text);

} // namespace FilterTest
