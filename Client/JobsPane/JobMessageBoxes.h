#pragma once

#include <QString>

class QWidget;

namespace Client09 {

// The jobs pane's modal boxes. Their texts carry job names, lock owners and server errors, so every
// text is shown as plain text: markup arrives as typed.

// "Warning" with OK.
void warnAboutJobs(QWidget* parent, const QString& text);
// "Warning" with OK and Cancel, neither the default; true for OK.
bool confirmForJobs(QWidget* parent, const QString& text);
// "Question" with Yes and No, neither the default; true for Yes.
bool askAboutJob(QWidget* parent, const QString& text);
// A critical box with OK under the product's name.
void reportJobError(QWidget* parent, const QString& text);

} // namespace Client09
