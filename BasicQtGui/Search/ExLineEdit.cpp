/*
 * Joins a left widget, a line edit and a clear button into one field inside a frame that the
 * composite paints. The text lives in the line edit alone: its changes show or hide the clear
 * button, and a click on that button empties it. Focus, key and input-method events arriving at
 * the composite are passed on by direct event() calls. Each resize lays the three children out
 * again, so the left widget has to be set before the first one.
 */
#include "BasicQtGui/Search/ExLineEdit.h"

#include "BasicQtGui/Search/ClearButton.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>

ExLineEdit::ExLineEdit(QWidget* parent, SearchFieldVariant variant)
    : QWidget(parent)
    , m_variant(variant)
    , m_lineEdit(new QLineEdit(this))
    , m_clearButton(new ClearButton(this))
{
    setStyleSheet(QStringLiteral(
        "ExLineEdit { border-width: 1px; padding: 1px; border-style: solid;"
        " border-left-color: rgb(120, 120, 120); border-right-color: rgb(120, 120, 120);"
        " border-top-color: rgb(140, 140, 140); border-bottom-color: rgb(90, 90, 90);"
        " background: palette(base); border-radius: 10px; }"));

    setFocusPolicy(m_lineEdit->focusPolicy());
    setSizePolicy(m_lineEdit->sizePolicy());
    setBackgroundRole(m_lineEdit->backgroundRole());
    // Copied before the line edit's base turns transparent below; copied afterwards, the composite
    // would take over the transparent base too.
    setPalette(m_lineEdit->palette());
    setAttribute(Qt::WA_InputMethodEnabled);
    if (m_variant == SearchFieldVariant::Client) {
        setMouseTracking(true);
        setAcceptDrops(true);
        setFocusProxy(m_lineEdit);
    }

    // The frame is the composite's: the line edit draws neither frame nor background.
    m_lineEdit->setFrame(false);
    QPalette transparentBase = m_lineEdit->palette();
    transparentBase.setBrush(QPalette::Base, Qt::transparent);
    m_lineEdit->setPalette(transparentBase);

    connect(m_lineEdit, &QLineEdit::textChanged, m_clearButton, &ClearButton::textChanged);
    connect(m_clearButton, &QAbstractButton::clicked, m_lineEdit, &QLineEdit::clear);
}

void ExLineEdit::setLeftWidget(QWidget* widget)
{
    m_leftWidget = widget;
    m_leftWidget->setParent(this);
    if (isVisible())
        updateGeometries();
}

QString ExLineEdit::inactiveText() const
{
    return m_variant == SearchFieldVariant::PackInstaller ? m_lineEdit->placeholderText() : m_inactiveText;
}

void ExLineEdit::setInactiveText(const QString& text)
{
    if (m_variant == SearchFieldVariant::PackInstaller) {
        m_lineEdit->setPlaceholderText(text);
        fitWidth();
    } else {
        m_inactiveText = text;
    }
}

void ExLineEdit::setLeastWidth(int width)
{
    m_leastWidth = width;
    fitWidth();
}

void ExLineEdit::fitWidth()
{
    int width = m_leastWidth;
    if (m_variant == SearchFieldVariant::PackInstaller && !inactiveText().isEmpty()) {
        // Where updateGeometries puts the line edit, and the line edit's own margins around the
        // placeholder (two pixels each side, and a cursor's width).
        constexpr int kLineEditMargins = 6;
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
        const int lineEditLeft = contents.left() - 3 + (m_leftWidget ? m_leftWidget->width() : 0);
        const int text = m_lineEdit->fontMetrics().horizontalAdvance(inactiveText());
        // The final height() is the square clear button. With the contents at x = 3, a left widget
        // 23 wide, a field 21 high and a 100-pixel placeholder, this needs 23 + 100 + 6 + 21 =
        // 150: a least width of 120 grows to 150, one of 200 stays. Set the left widget and the
        // height first, since changing them later does not run this again.
        width = qMax(width, lineEditLeft + text + kLineEditMargins + height());
    }
    // With no least width and no placeholder to fit, the width stays unfixed.
    if (width > 0)
        setFixedWidth(width);
}

QSize ExLineEdit::sizeHint() const
{
    // The line edit is measured with its frame on, so that the hint leaves room for the frame
    // painted here.
    m_lineEdit->setFrame(true);
    const QSize size = m_lineEdit->sizeHint();
    m_lineEdit->setFrame(false);
    return size;
}

QVariant ExLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return m_lineEdit->inputMethodQuery(query);
}

bool ExLineEdit::event(QEvent* event)
{
    // The line edit accepts this event for its own editing keys, which then arrive as key presses
    // instead of firing a shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride)
        return m_lineEdit->event(event);
    return QWidget::event(event);
}

void ExLineEdit::focusInEvent(QFocusEvent* event)
{
    m_lineEdit->event(event);
    QWidget::focusInEvent(event);
}

void ExLineEdit::focusOutEvent(QFocusEvent* event)
{
    m_lineEdit->event(event);
    // The line edit lets go of its completer when it loses focus; keep the completer working.
    if (QCompleter* completer = m_lineEdit->completer()) {
        // UniqueConnection keeps repeated focus losses from stacking up connections. The names are
        // looked up at run time, so a wrong one still compiles and only fails with a warning.
        connect(completer, SIGNAL(activated(QString)), m_lineEdit, SLOT(setText(QString)), Qt::UniqueConnection);
        connect(completer, SIGNAL(highlighted(QString)), m_lineEdit, SLOT(_q_completionHighlighted(QString)),
            Qt::UniqueConnection);
    }
    QWidget::focusOutEvent(event);
}

void ExLineEdit::keyPressEvent(QKeyEvent* event)
{
    // A direct call, not sendEvent(): that would propagate a key the line edit ignores back to
    // this parent and recurse without end.
    m_lineEdit->event(event);
}

void ExLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    m_lineEdit->event(event);
}

void ExLineEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
}

void ExLineEdit::resizeEvent(QResizeEvent* event)
{
    Q_ASSERT_X(m_leftWidget, "ExLineEdit", "the left widget is set before the first resize");
    updateGeometries();
    QWidget::resizeEvent(event);
}

void ExLineEdit::initStyleOption(QStyleOptionFrame* option) const
{
    option->initFrom(this);
    // Has to follow initFrom(), which sets the rectangle to the whole widget.
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    if (m_lineEdit->isReadOnly())
        option->state |= QStyle::State_ReadOnly;
    option->features = QStyleOptionFrame::None;
}

void ExLineEdit::updateGeometries()
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const int fieldHeight = height();

    const QSize leftSize = m_leftWidget->size();
    // Centres the left widget vertically, one pixel lower; the difference is negative when it is
    // taller than the contents. For a height of 23 in contents 17 high from y = 2, y is 2 - 3 + 1
    // = 0.
    m_leftWidget->move(contents.left() - 3, contents.top() + (contents.height() - leftSize.height()) / 2 + 1);

    // The field lies between the search button and the clear button, under neither.
    const int clearLeft = width() - fieldHeight;
    const int lineEditLeft = m_leftWidget->x() + leftSize.width();
    // In a field of 200 by 21 with a 23-pixel left widget at x = 0, the clear button starts at 179
    // and the line edit gets x = 23 and width 156. A field too narrow for both buttons gives width
    // 0, not a negative one.
    m_lineEdit->setGeometry(lineEditLeft, 1, qMax(0, clearLeft - lineEditLeft), fieldHeight - 2);

    m_clearButton->setGeometry(clearLeft, 0, fieldHeight, fieldHeight);
}
