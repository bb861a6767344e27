#pragma once

#include <QString>
#include <QVariant>

// Texts and colours of the log model's cells.
namespace GuiLib {

// The message on one line: each "\r\n" and then each remaining CR or LF becomes one blank.
// Nothing else changes ("a|b" stays "a|b").
QString messageOnOneLine(const QString& message);

// A tool tip text broken into lines: after 100 characters of a line the next white space becomes
// a line break; 20 further characters without white space get a break before the next one. Line
// breaks already in the text count as ordinary characters.
QString wrapToolTipText(const QString& text);

// The foreground colour (QColor) of a message type; no value for an unknown type.
QVariant logTypeColor(const QString& type);

} // namespace GuiLib
