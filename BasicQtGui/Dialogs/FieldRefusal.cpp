#include "BasicQtGui/Dialogs/FieldRefusal.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolTip>
#include <QWidget>

namespace FieldRefusal {

namespace {

const QColor kRefusedBase(255, 151, 151);

QPalette warningPalette()
{
    QPalette palette;
    const QBrush red(kRefusedBase, Qt::SolidPattern);
    palette.setBrush(QPalette::Active, QPalette::Base, red);
    palette.setBrush(QPalette::Inactive, QPalette::Base, red);
    return palette;
}

bool isReturn(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool plainReturn = key->key() == Qt::Key_Return && key->modifiers() == Qt::NoModifier;
    const bool enter = key->key() == Qt::Key_Enter
        && (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier);
    return plainReturn || enter;
}

// The notices object when one was made and the application still runs; null otherwise.
QPointer<Notices>& existingNotices()
{
    static QPointer<Notices> notices;
    return notices;
}

void tellChanged()
{
    emit Notices::instance()->changed();
}

// The refusal of one field and what holds it: a child of the field, made when the field first
// refuses a text and kept with it.
class Guard : public QObject
{
public:
    explicit Guard(QWidget* field)
        : QObject(field)
        , m_field(field)
    {
    }

    ~Guard() override
    {
        // The field goes: a window's first refusing field may be another now. Told later, as the
        // field is half destroyed here.
        if (!m_reason.isEmpty() && existingNotices())
            QMetaObject::invokeMethod(existingNotices().data(), &Notices::changed, Qt::QueuedConnection);
    }

    QString reason() const { return m_reason; }

    void setReason(const QString& reason)
    {
        if (reason == m_reason)
            return;
        const bool wasRefusing = !m_reason.isEmpty();
        // A tool tip set while the field refused its text is its own from then on.
        if (!wasRefusing || m_field->toolTip() != m_reason)
            m_ownToolTip = m_field->toolTip();
        m_reason = reason;
        if (reason.isEmpty()) {
            m_field->removeEventFilter(this);
            watchWindow(nullptr);
            m_field->setPalette(QPalette());
            if (m_styledRed)
                m_field->setStyleSheet(m_ownStyleSheet);
            m_styledRed = false;
            m_field->setToolTip(m_ownToolTip);
        } else {
            // Installed again, it is the field's first filter: no other sees a key or a focus-out first.
            m_field->installEventFilter(this);
            watchWindow(m_field->window());
            m_field->setPalette(warningPalette());
            // A line edit without a frame (a view's cell) paints no base under an application style
            // sheet, whatever its palette: a style sheet of its own paints it.
            const auto* line = qobject_cast<const QLineEdit*>(m_field);
            if (!wasRefusing && line && !line->hasFrame()) {
                m_ownStyleSheet = m_field->styleSheet();
                m_field->setStyleSheet(m_ownStyleSheet + QStringLiteral(" QLineEdit { background-color: %1; }")
                                                             .arg(kRefusedBase.name()));
                m_styledRed = true;
            }
            m_field->setToolTip(reason);
        }
        tellChanged();
    }

    void showReason() const
    {
        QToolTip::showText(m_field->mapToGlobal(QPoint(0, m_field->height())), m_reason, m_field);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_reason.isEmpty())
            return false;
        if (watched == m_field)
            return fieldEvent(event);
        if (watched == m_window && isReturn(event) && m_field->window() == m_window && m_field->isVisible()
            && m_field->isEnabled()) {
            // Return reached the window from another field (or from none): QDialog would press its
            // default button next.
            showReason();
            event->accept();
            return true;
        }
        return false;
    }

private:
    bool fieldEvent(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!isReturn(event))
                return false;
            showReason();
            event->accept();
            return true;
        case QEvent::FocusOut: {
            if (m_passingFocusOut)
                return false;
            // The field ends its edit as usual (selection, cursor), without handing the text over.
            m_passingFocusOut = true;
            {
                const QSignalBlocker quiet(m_field);
                QCoreApplication::sendEvent(m_field, event);
            }
            m_passingFocusOut = false;
            return true;
        }
        case QEvent::Show:
        case QEvent::ParentChange:
            // In another window now, or shown in one it was put into with a parent of its parents.
            watchWindow(m_field->window());
            tellChanged();
            return false;
        case QEvent::Hide:
        case QEvent::EnabledChange:
            tellChanged();
            return false;
        default:
            return false;
        }
    }

    void watchWindow(QWidget* window)
    {
        if (window == m_field)
            window = nullptr;
        if (window == m_window)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        if (m_window)
            m_window->installEventFilter(this);
    }

    QWidget* const m_field;
    QPointer<QWidget> m_window;
    QString m_reason;
    QString m_ownToolTip;
    QString m_ownStyleSheet;
    bool m_styledRed = false;
    bool m_passingFocusOut = false;
};

Guard* guardOf(const QWidget* field)
{
    for (QObject* child : field->children()) {
        if (auto* guard = dynamic_cast<Guard*>(child))
            return guard;
    }
    return nullptr;
}

} // namespace

Notices* Notices::instance()
{
    QPointer<Notices>& notices = existingNotices();
    if (!notices)
        notices = new Notices(QCoreApplication::instance());
    return notices;
}

void setRefusal(QWidget* field, const QString& reason)
{
    Guard* guard = guardOf(field);
    if (!guard) {
        if (reason.isEmpty())
            return;
        guard = new Guard(field);
    }
    guard->setReason(reason);
}

QString refusal(const QWidget* field)
{
    const Guard* guard = guardOf(field);
    return guard ? guard->reason() : QString();
}

QWidget* refusingField(const QWidget* window)
{
    for (QWidget* field : window->findChildren<QWidget*>()) {
        if (field->window() == window && field->isVisible() && field->isEnabled() && !refusal(field).isEmpty())
            return field;
    }
    return nullptr;
}

} // namespace FieldRefusal
