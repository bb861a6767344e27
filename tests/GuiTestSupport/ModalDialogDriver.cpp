#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

namespace GuiTest {

namespace {

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString describe(QWidget* widget)
{
    const QString title = widget->windowTitle();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), title);
}

void closeModal(QWidget* widget)
{
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
    else
        widget->close();
}

} // namespace

ModalDialogDriver::ModalDialogDriver(int timeoutMs, QObject* parent)
    : QObject(parent)
    , m_timeoutMs(timeoutMs)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalDialogDriver::poll);
}

void ModalDialogDriver::onNextModal(Action action)
{
    onNextModalOf(nullptr, std::move(action));
}

void ModalDialogDriver::onNextModalOf(const char* className, Action action)
{
    m_pending.append({ std::move(action), nowMs(), QByteArray(className) });
    m_timer.start();
}

void ModalDialogDriver::letRun(const char* className)
{
    m_selfClosing.append(QByteArray(className));
}

QString ModalDialogDriver::failureText() const
{
    QStringList lines = m_failures;
    if (!m_pending.isEmpty())
        lines << QStringLiteral("%1 queued dialog action(s) never ran").arg(m_pending.size());
    return lines.join(QLatin1Char('\n'));
}

void ModalDialogDriver::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && m_selfClosing.contains(QByteArray(modal->metaObject()->className())))
        modal = nullptr;

    if (m_lastActedOn) {
        if (m_lastActedOn != modal || !m_lastActedOn->isVisible()) {
            forgetActedOn();
        } else if (nowMs() - m_lastActionAtMs > m_timeoutMs) {
            m_failures << QStringLiteral("%1 still open %2 ms after its action; closed by the driver")
                              .arg(describe(modal))
                              .arg(m_timeoutMs);
            forgetActedOn();
            closeModal(modal);
            return;
        } else {
            return;
        }
    }

    if (m_pending.isEmpty()) {
        m_timer.stop();
        return;
    }

    const QByteArray& wanted = m_pending.first().className;
    if (!modal || !modal->isVisible() || (!wanted.isEmpty() && !modal->inherits(wanted.constData()))) {
        if (nowMs() - m_pending.first().queuedAtMs > m_timeoutMs) {
            m_failures << QStringLiteral("no modal dialog appeared within %1 ms").arg(m_timeoutMs);
            m_pending.removeFirst();
        }
        return;
    }

    Pending next = m_pending.takeFirst();
    m_lastActedOn = modal;
    // A dialog object shown again right after it closed (exec() twice) must count as a new one.
    modal->installEventFilter(this);
    m_lastActionAtMs = nowMs();
    ++m_acted;
    if (!m_pending.isEmpty())
        m_pending.first().queuedAtMs = nowMs();
    // Acted on from a fresh call, so an action that opens a nested dialog does not block polling.
    QPointer<QWidget> target(modal);
    QTimer::singleShot(0, this, [target, action = std::move(next.action)] {
        if (target)
            action(target);
    });
}

bool ModalDialogDriver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == m_lastActedOn)
        forgetActedOn();
    return QObject::eventFilter(watched, event);
}

void ModalDialogDriver::forgetActedOn()
{
    if (m_lastActedOn)
        m_lastActedOn->removeEventFilter(this);
    m_lastActedOn = nullptr;
}

ModalDialogDriver::Action ModalDialogDriver::accept()
{
    return [](QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->accept();
    };
}

ModalDialogDriver::Action ModalDialogDriver::reject()
{
    return [](QWidget* modal) { closeModal(modal); };
}

ModalDialogDriver::Action ModalDialogDriver::clickButton(int standardButton)
{
    return [standardButton](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* button = box->button(QMessageBox::StandardButton(standardButton)))
                button->click();
        }
    };
}

ModalDialogDriver::Action ModalDialogDriver::clickButtonText(const QString& text)
{
    return [text](QWidget* modal) {
        const auto buttons = modal->findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons) {
            if (button->text() == text && button->isVisible()) {
                button->click();
                return;
            }
        }
    };
}

BoxesShown::BoxesShown()
{
    qApp->installEventFilter(this);
}

BoxesShown::~BoxesShown()
{
    qApp->removeEventFilter(this);
}

bool BoxesShown::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box && event->type() == QEvent::Show) {
        m_texts << box->text();
        QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
    }
    return false;
}

} // namespace GuiTest
