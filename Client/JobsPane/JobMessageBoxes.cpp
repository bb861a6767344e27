#include "Client/JobsPane/JobMessageBoxes.h"

#include "AboutLayer/GTCTorvexBranding.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace Client09 {
namespace {

QString paneText(const char* text)
{
    return QCoreApplication::translate("Client09::JobsPane", text);
}

int showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

} // namespace

void warnAboutJobs(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Warning, paneText("Warning"), text, QMessageBox::Ok);
}

bool confirmForJobs(QWidget* parent, const QString& text)
{
    return showBox(parent, QMessageBox::Warning, paneText("Warning"), text, QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok;
}

bool askAboutJob(QWidget* parent, const QString& text)
{
    return showBox(parent, QMessageBox::Question, paneText("Question"), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void reportJobError(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Critical, GTCTorvexBranding::instance()->productName(), text, QMessageBox::Ok);
}

} // namespace Client09
