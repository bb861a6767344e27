#include "BasicQtGui/Widgets/ReadableTexts.h"

#include "BasicQtGui/Widgets/ApplicationFilter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace ReadableTexts {

namespace {

// The window's icon and its three buttons with their margins, beside the title.
constexpr int TitleBarButtonsWidth = 100;
// The "x"s QLineEdit::sizeHint makes room for.
constexpr int LineEditHintCharacters = 17;

bool isDialogWindow(const QWidget* widget)
{
    return widget->isWindow() && (qobject_cast<const QDialog*>(widget) || widget->windowType() == Qt::Dialog);
}

// Draws a header's titles as the header's style does, cut to their room by the header's elision
// (at the end where the header chose none). Qt's styles draw a title whole and let the section clip
// it, centred, at both ends, whatever elision the header chose.
class HeaderTitleStyle : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* header = qobject_cast<const QHeaderView*>(widget);
        const auto* title = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (element != CE_HeaderLabel || !header || !title || title->text.isEmpty()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionHeader cut(*title);
        int room = title->rect.width();
        if (!title->icon.isNull())
            room -= pixelMetric(PM_SmallIconSize, option, widget) + 2;
        QFont font = painter->font();
        // A section drawn as on shows its title bold.
        if (title->state & State_On)
            font.setBold(true);
        const Qt::TextElideMode mode =
            header->textElideMode() == Qt::ElideNone ? Qt::ElideRight : header->textElideMode();
        cut.text = QFontMetrics(font).elidedText(title->text, mode, qMax(0, room));
        QProxyStyle::drawControl(element, &cut, painter, widget);
    }
};

// Draws a list's items within the list's width, so that a text too wide for it is elided there. A
// list lays its items out as wide as its widest text and would let its edge cut them.
class ItemsCutAtEdge : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cut(option);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            cut.rect.setRight(qMin(cut.rect.right(), view->viewport()->rect().right()));
        QStyledItemDelegate::paint(painter, cut, index);
    }
};

// A property of a header that already draws with HeaderTitleStyle.
constexpr const char* TitlesCutAtEnd = "readableTextsTitlesCutAtEnd";

class Watcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            // Headers are polished before they first show; one given a style of its own keeps it.
            if (auto* header = qobject_cast<QHeaderView*>(object);
                header && !header->testAttribute(Qt::WA_SetStyle) && !header->property(TitlesCutAtEnd).toBool()) {
                header->setProperty(TitlesCutAtEnd, true);
                header->setStyle(headerStyle());
            }
            break;
        case QEvent::Show:
            // Sent before the window is mapped, so it opens at the width; a dialog centres itself
            // over its parent after this.
            if (object->isWidgetType())
                widenForTitle(static_cast<QWidget*>(object));
            break;
        case QEvent::WindowTitleChange:
            if (object->isWidgetType() && static_cast<QWidget*>(object)->isVisible())
                widenForTitle(static_cast<QWidget*>(object));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // One for every header of the process; it lives as long as the application object.
    QStyle* headerStyle()
    {
        if (!m_headerStyle) {
            m_headerStyle = new HeaderTitleStyle;
            m_headerStyle->setParent(this);
        }
        return m_headerStyle;
    }

    QStyle* m_headerStyle = nullptr;
};

} // namespace

void install()
{
    installApplicationFilterOnce<Watcher>();
}

int titleBarWidth(const QWidget* window)
{
    QFont font = QApplication::font();
    font.setBold(true);
    // "[*]" marks where a changed document's mark goes; it is not shown as such.
    const QString title = window->windowTitle().remove(QLatin1String("[*]"));
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarButtonsWidth;
}

int widthForTitle(const QWidget* window)
{
    if (!window || !isDialogWindow(window) || window->windowTitle().isEmpty())
        return 0;
    int wanted = titleBarWidth(window);
    if (const QScreen* screen = window->screen())
        wanted = qMin(wanted, screen->availableGeometry().width());
    return wanted;
}

void widenForTitle(QWidget* window)
{
    const int wanted = widthForTitle(window);
    if (!window || window->width() >= wanted)
        return;
    if (window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(wanted);
    else if (window->maximumWidth() < wanted)
        window->setMaximumWidth(wanted);
    window->resize(wanted, window->height());
}

void cutListItemsAtEnd(QListView* list)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (list->textElideMode() == Qt::ElideNone)
        list->setTextElideMode(Qt::ElideRight);
    list->setItemDelegate(new ItemsCutAtEdge(list));
}

int lineEditWidthFor(const QLineEdit* edit, const QString& text)
{
    const QFontMetrics metrics = edit->fontMetrics();
    const int hintText = LineEditHintCharacters * metrics.horizontalAdvance(QLatin1Char('x'));
    // One pixel more for the cursor at the end.
    return edit->sizeHint().width() - hintText + metrics.horizontalAdvance(text) + 1;
}

} // namespace ReadableTexts
