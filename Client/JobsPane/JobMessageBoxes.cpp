/*
 * Shows the jobs pane's boxes through showPlainMessage, each with its own icon, title and buttons.
 * The two that ask turn the pressed button into a bool.
 */
#include "Client/JobsPane/JobMessageBoxes.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "Client/Shell/PlainMessageBox.h"

#include <QCoreApplication>

namespace Client09 {
namespace {

// The boxes' titles, in the pane's translation context.
QString warningTitle()
{
    // Free functions have no tr() of their own, so the context is spelled out, here and for the
    // "Question" title.
    return QCoreApplication::translate("Client09::JobsPane", "Warning");
}

} // namespace

void warnAboutJobs(QWidget* parent, const QString& text)
{
    showPlainMessage(parent, QMessageBox::Warning, warningTitle(), text);
}

bool confirmForJobs(QWidget* parent, const QString& text)
{
    const auto buttons = QMessageBox::Ok | QMessageBox::Cancel;
    // Any result but OK counts as a refusal, so callers need not tell Cancel from a closed box.
    return showPlainMessage(parent, QMessageBox::Warning, warningTitle(), text, buttons) == QMessageBox::Ok;
}

bool askAboutJob(QWidget* parent, const QString& text)
{
    const auto buttons = QMessageBox::Yes | QMessageBox::No;
    const QString title = QCoreApplication::translate("Client09::JobsPane", "Question");
    return showPlainMessage(parent, QMessageBox::Question, title, text, buttons) == QMessageBox::Yes;
}

void reportJobError(QWidget* parent, const QString& text)
{
    showPlainMessage(parent, QMessageBox::Critical, GTCTorvexBranding::instance()->productName(), text);
}

} // namespace Client09
