#pragma once

class QLabel;
class QString;
class QWidget;

namespace AboutLayer {

// Gives the widget a bold font.
void makeBold(QWidget* widget);

// A bold plain-text heading line of the About windows, at least 30 pixels high, as wide as it may
// grow.
QLabel* newBoldHeading(const QString& text);

} // namespace AboutLayer
