/*
 * Connects hosts and elements by signal and slot names, which Qt checks only at run time, and
 * shows tool tip texts.
 */
#include "BasicQtGui/Cards/CardHostProtocol.h"

#include "BasicQtGui/Cards/ViewWidgetBase.h"

#include <QTextDocument>
#include <QWidget>

namespace CardHost {

bool connectToolTips(QObject* host, ViewWidgetBase* element)
{
    if (!host || !element)
        return false;
    const bool requests = QObject::connect(host, SIGNAL(toolTip(int,int)), element, SLOT(toolTip(int,int)));
    const bool answers = QObject::connect(element, SIGNAL(toolTipStr(QString)), host, SLOT(toolTipStr(QString)));
    return requests && answers;
}

bool connectButton(QObject* host, ViewWidgetBase* button, bool followMoves)
{
    if (!host || !button)
        return false;
    bool connected = QObject::connect(host, SIGNAL(mousePress(QMouseEvent*)), button, SLOT(mousePress(QMouseEvent*)));
    // The connect call stands before && so that it runs even when an earlier connection failed.
    connected = QObject::connect(host, SIGNAL(mouseRelease(QMouseEvent*)), button, SLOT(mouseRelease(QMouseEvent*)))
        && connected;
    if (followMoves)
        connected = QObject::connect(host, SIGNAL(mouseMove(QMouseEvent*)), button, SLOT(mouseMove(QMouseEvent*)))
            && connected;
    return connected;
}

void showToolTip(QWidget* host, const QString& text)
{
    if (!host)
        return;
    // Converting an empty text would still produce paragraph markup and so not clear the tool tip.
    // For other texts the conversion escapes markup, which then appears literally.
    host->setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
}

} // namespace CardHost
