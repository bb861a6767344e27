#include "Client/JobsPane/JobMessageBoxes.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "Client/Shell/PlainMessageBox.h"

#include <QCoreApplication>

namespace Client09 {
namespace {

QString paneText(const char* text)
{
    return QCoreApplication::translate("Client09::JobsPane", text);
}

} // namespace

void warnAboutJobs(QWidget* parent, const QString& text)
{
    showPlainMessage(parent, QMessageBox::Warning, paneText("Warning"), text);
}

bool confirmForJobs(QWidget* parent, const QString& text)
{
    const auto buttons = QMessageBox::Ok | QMessageBox::Cancel;
    return showPlainMessage(parent, QMessageBox::Warning, paneText("Warning"), text, buttons) == QMessageBox::Ok;
}

bool askAboutJob(QWidget* parent, const QString& text)
{
    const auto buttons = QMessageBox::Yes | QMessageBox::No;
    return showPlainMessage(parent, QMessageBox::Question, paneText("Question"), text, buttons) == QMessageBox::Yes;
}

void reportJobError(QWidget* parent, const QString& text)
{
    showPlainMessage(parent, QMessageBox::Critical, GTCTorvexBranding::instance()->productName(), text);
}

} // namespace Client09
