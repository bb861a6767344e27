#pragma once

#include <Qt>

// The item-data roles of the log model besides Qt's own (display, tool tip, font, foreground).
// The log pane, its filter header and every pane built on them use these names.
namespace GuiLib::LogRoles {

// Cell: column 0 the record id, column 1 the record's server (connection) number.
constexpr int RecordNumber = Qt::UserRole;
// Cell: QStringList of the record's thirteen texts (time .. outfile) followed by the localized
// type, module and message.
constexpr int RecordTexts = Qt::UserRole + 1;
// Any index: QStringList for the status line (two texts: count and since-text, empty without a
// message to date, and a third while newer messages are being loaded or a server did not answer,
// saying so; or one text).
constexpr int StatusTexts = Qt::UserRole + 2;
// Any index: QVariantList {search enabled (bool), button text, button tool tip}.
constexpr int SearchButton = Qt::UserRole + 3;
// Cell: the LogRecord itself.
constexpr int Record = Qt::UserRole + 4;

// Horizontal header: the column's filter text (QString); writing it restarts the layout timer.
constexpr int FilterText = Qt::UserRole + 40;
// Horizontal header: the column's filter history (QStringList).
constexpr int FilterHistory = Qt::UserRole + 41;
// Horizontal header, write only: the filter text, without restarting the layout timer.
constexpr int FilterTextQuiet = Qt::UserRole + 42;
// Horizontal header, write only: the filter history (as FilterHistory).
constexpr int FilterHistoryQuiet = Qt::UserRole + 43;
// Horizontal header, read only: the column's filter help text.
constexpr int FilterHelp = Qt::UserRole + 44;
// Horizontal header, read only: the distinct non-empty display texts of the column among the rows
// (QStringList), the most common first, equally common ones by text; empty for the time and
// message columns, whose texts hardly repeat.
constexpr int FilterValues = Qt::UserRole + 45;

} // namespace GuiLib::LogRoles
