/*
 * Builds the box on the stack and runs it modally; the text format is set before exec(), so Qt
 * does not guess at rich text.
 */
#include "Client/Shell/PlainMessageBox.h"

namespace Client09 {

int showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace Client09
