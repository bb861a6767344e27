#include "Kitwrangler/Window/MessageBoxes.h"

#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Startup/Termination.h"

#include <QCoreApplication>

namespace Korvane {

namespace {

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    if (CurrentRunOptions().silent)
        return QMessageBox::Ok;
    // Asked to end: no box is shown any more, as a box the request closed answers nothing.
    if (TerminationRequested())
        return QMessageBox::NoButton;
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

QMessageBox::StandardButton ShowInformation(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showBox(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showBox(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

void TellError(QWidget* parent, const QString& error)
{
    LogMessage(LogLevelError, error);
    ShowInformation(parent, KitwranglerTitle(), error);
}

QString KitwranglerTitle()
{
    return QCoreApplication::translate("KitwranglerApplication", "Korvane Kit Wrangler");
}

} // namespace Korvane
