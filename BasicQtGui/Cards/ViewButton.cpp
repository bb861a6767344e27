/*
 * Draws a button in one of four looks and turns mouse events into clicks, tool tips and a
 * pointing-hand cursor. A press inside arms the button, and a release inside fires `click` if it
 * is still armed, visible and enabled. Buttons with a host register in a shared per-host list,
 * which lets one link's mouse move decide the cursor for all links on that host. Painting the
 * framed and rounded looks stores the elided caption, and `toolTip` later compares it with the
 * full one.
 */
#include "BasicQtGui/Cards/ViewButton.h"

#include "BasicQtGui/Cards/CardPaintCache.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLinearGradient>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

// The buttons drawn into each host widget, in the order they were built.
QHash<QWidget*, QList<ViewButton*>>& linkButtonRegistry()
{
    static QHash<QWidget*, QList<ViewButton*>> registry;
    return registry;
}

QRect grownByOne(const QRect& rect)
{
    return rect.adjusted(-1, -1, 1, 1);
}

} // namespace

ViewButton::ViewButton(QWidget* host)
    : ViewWidgetBase(host, 50, 15)
{
    if (host)
        linkButtonRegistry()[host].append(this);
}

ViewButton::~ViewButton()
{
    if (!host())
        return;
    auto& registry = linkButtonRegistry();
    const auto entry = registry.find(host());
    if (entry == registry.end())
        return;
    entry->removeOne(this);
    if (entry->isEmpty())
        registry.erase(entry);
}

void ViewButton::setText(const QString& text)
{
    if (m_type == Link) {
        const QFontMetrics metrics(QGuiApplication::font());
        setSize(float(metrics.horizontalAdvance(text)), float(metrics.height()));
    }
    // Until the next paint a new caption counts as shown whole.
    if (text != m_caption)
        m_shownCaption = ElidedText(text);
    m_caption = text;
}

void ViewButton::mousePress(QMouseEvent* event)
{
    if (!event || !contains(eventPoint(event)))
        return;
    setPressedLook(true);
    setPressArmed(true);
}

void ViewButton::mouseRelease(QMouseEvent* event)
{
    if (!event)
        return;
    // Decided before the resets below, which disarm the button. The signal goes out last, so slots
    // see it released.
    const bool clicked = contains(eventPoint(event)) && isVisible() && isPressArmed() && isEnabled();
    setPressedLook(false);
    setPressArmed(false);
    setHovered(false);
    if (clicked)
        emit click();
}

void ViewButton::mouseMove(QMouseEvent* event)
{
    if (!event)
        return;
    const QPoint point = eventPoint(event);
    if (contains(point))
        emit toolTipStr(QString());
    if (m_type == Link && host())
        updateHostCursor(point);
}

void ViewButton::updateHostCursor(const QPoint& point) const
{
    // Asks all of the host's links, not just this one: otherwise a link the pointer is not over
    // would undo the hand another one set. `value` adds no entry for an unknown host.
    for (const ViewButton* button : linkButtonRegistry().value(host())) {
        if (button->m_type == Link && button->isEnabled() && button->contains(point)) {
            host()->setCursor(Qt::PointingHandCursor);
            return;
        }
    }
    host()->setCursor(Qt::ArrowCursor);
}

void ViewButton::toolTip(int x, int y)
{
    if (!isVisible() || !contains(x, y))
        return;
    const bool cut = m_toolTipText.isEmpty() && m_shownCaption.shown() != m_caption;
    emit toolTipStr(cut ? m_caption : m_toolTipText);
}

void ViewButton::paint(QPainter* painter)
{
    if (!painter || !isVisible() || !hasArea())
        return;
    painter->save();
    switch (m_type) {
    case FramedText:
        paintFramedText(painter);
        break;
    case RoundedGradient:
        paintRoundedGradient(painter);
        break;
    case Link:
        paintLink(painter);
        break;
    case Picture:
        paintPicture(painter);
        break;
    default:
        break;
    }
    painter->restore();
}

void ViewButton::paintFramedText(QPainter* painter)
{
    const QRect area = rect();
    painter->setBrush(Qt::NoBrush);
    if (m_framed) {
        if (showsPressed())
            painter->drawRect(grownByOne(area));
        painter->drawRect(area);
    }
    const QString& shown = m_shownCaption.update(m_caption, int(width() - 5), painter->font(), painter->fontMetrics());
    painter->drawText(area, Qt::AlignCenter, shown);
}

void ViewButton::paintRoundedGradient(QPainter* painter)
{
    const QRect area = rect();
    const bool pressed = showsPressed();
    const bool lit = isHovered() && !pressed;
    const QRect shape = lit ? grownByOne(area) : area;
    // Both radii are percentages of half a side, so this makes them equal in pixels: at 50 by 15,
    // 25% of 25 is 6.25, and 25 * 50 / 15 = 83.33% of 7.5 is 6.25 too.
    const qreal verticalRoundness = 25 * width() / height();
    // Whatever changes the layer's look must be in the key. Position and caption are absent
    // because neither affects the layer, so buttons of equal size share one.
    const QString key = QStringLiteral("ViewButton:%1x%2:%3:%4")
                            .arg(area.width())
                            .arg(area.height())
                            .arg(lit ? 1 : 0)
                            .arg(verticalRoundness, 0, 'f', 2);
    // The antialiased pen reaches half a pixel past the shape.
    CardPaintCache::draw(painter, key, grownByOne(shape), [&](QPainter* layer) {
        layer->setRenderHint(QPainter::Antialiasing, true);
        layer->setPen(QColor(48, 48, 48, 128));
        QLinearGradient gradient(0, area.top(), 0, area.bottom() + 1);
        gradient.setColorAt(0, QColor(255, 255, 255, lit ? 64 : 32));
        gradient.setColorAt(1, QColor(1, 1, 1, lit ? 16 : 32));
        layer->setBrush(gradient);
        layer->drawRoundedRect(shape, 25, verticalRoundness, Qt::RelativeSize);
    });

    // If the cache refused the layer, the lambda ran on this painter and left its own pen and
    // antialiasing, which must not reach the caption.
    painter->setPen(QPen());
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QString& shown = m_shownCaption.update(m_caption, int(width() - 8), painter->font(), painter->fontMetrics());
    painter->drawText(pressed ? grownByOne(area) : area, Qt::AlignCenter, shown);
}

void ViewButton::paintLink(QPainter* painter)
{
    painter->setPen(isEnabled() ? QColor(75, 140, 230) : QColor(200, 200, 200));
    QFont font = painter->font();
    font.setUnderline(true);
    painter->setFont(font);
    // Drawn uncut and without touching `m_shownCaption`, which stays as setText left it, so
    // toolTip does not take the caption for cut.
    painter->drawText(rect(), Qt::AlignCenter, m_caption);
}

void ViewButton::paintPicture(QPainter* painter)
{
    const QRect area = rect();
    painter->setBrush(Qt::NoBrush);
    // The outline goes first; an opaque picture then covers it except along the right and bottom,
    // where drawRect reaches one pixel past the area.
    if (showsPressed())
        painter->drawRect(area);
    if (m_picture)
        painter->drawPixmap(area, *m_picture);
}
