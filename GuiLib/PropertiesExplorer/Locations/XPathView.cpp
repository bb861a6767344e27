/*
 * Shows XML text with one item marked in it and lets the user step through that item's siblings.
 * setCurrentItem() is the central step: it stores the item, looks for its name from its line on,
 * selects it and lets updateControls() refresh counter and buttons. A navigation button computes a
 * sibling's row, goes through setCurrentItem() and then emits selectionChanged(). The current item
 * is a plain pointer, so it has to be replaced or set to null before the items are destroyed.
 */
#include "GuiLib/PropertiesExplorer/Locations/XPathView.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Locations/XMLHighlighter.h"
#include "GuiLib/PropertiesExplorer/Locations/XmlModel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace GuiLib {

namespace {

const QString kAutoIndentKey = QStringLiteral("Editors/BuildLocationPath_AutoIndent");
const QString kColorCodeKey = QStringLiteral("Editors/BuildLocationPath_ColorCode");
constexpr int kNavigationMinimumWidth = 70;
constexpr int kXPathBoxMinimumWidth = 80;
constexpr int kXPathTabStopCharacters = 4;

// Where the item stands among its parent's rows: its 1-based position, how many rows of its kind
// (attributes or child nodes) there are, and whether it is the last of them.
struct XPathSiblingPlace
{
    int position = 0;
    int count = 0;
    bool last = false;
};

XPathSiblingPlace siblingPlace(const XmlItem* item)
{
    // The item must have a parent; updateControls() checks this before calling.
    XmlItem* parent = item->parentItem();
    const int rows = parent->childCount(true);
    const int nodes = parent->childCount(false);
    const int attributes = rows - nodes;
    XPathSiblingPlace place;
    if (item->isAttribute()) {
        place.position = item->row() + 1;
        place.count = attributes;
        place.last = place.position == attributes;
    } else {
        // Attributes take the first rows and child nodes follow. With 2 attributes and 3 nodes,
        // the node at row 3 has position 2 of 3, and it is not the last because row 4 is.
        place.position = item->row() - attributes + 1;
        place.count = nodes;
        place.last = item->row() + 1 == rows;
    }
    return place;
}

} // namespace

XPathView::XPathView(QWidget* parent)
    : QWidget(parent)
    , m_toolBar(new QToolBar(this))
    , m_counter(new QLabel(this))
    , m_autoIndent(new QCheckBox(tr("Auto-indent"), this))
    , m_colorCode(new QCheckBox(tr("Color-code"), this))
    , m_text(new QTextEdit(this))
{
    m_toolBar->setOrientation(Qt::Horizontal);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(false);
    m_toolBar->setAllowedAreas(Qt::TopToolBarArea);
    // The bar shows its entries in the order in which they are added here.
    m_first = addNavigation(QStringLiteral("<<"), "CTRL_GOTOFIRST");
    m_toolBar->addSeparator();
    m_previous = addNavigation(QStringLiteral("<"), "CTRL_GOTOPREV");
    m_toolBar->addSeparator();
    m_counter->setObjectName(QStringLiteral("counterLabel"));
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setMinimumWidth(kNavigationMinimumWidth);
    m_toolBar->addWidget(m_counter);
    m_toolBar->addSeparator();
    m_next = addNavigation(QStringLiteral(">"), "CTRL_GOTONEXT");
    m_toolBar->addSeparator();
    m_last = addNavigation(QStringLiteral(">>"), "CTRL_GOTOLAST");
    m_toolBar->addSeparator();
    auto* spacer = new QLabel(this);
    // The expanding label takes up the free width and pushes both check boxes to the right end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_toolBar->addWidget(spacer);
    m_autoIndent->setObjectName(QStringLiteral("autoIndentBox"));
    m_autoIndent->setMinimumWidth(kXPathBoxMinimumWidth);
    m_toolBar->addWidget(m_autoIndent);
    m_colorCode->setObjectName(QStringLiteral("colorCodeBox"));
    m_colorCode->setMinimumWidth(kXPathBoxMinimumWidth);
    m_toolBar->addWidget(m_colorCode);

    m_text->setObjectName(QStringLiteral("xpathText"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop | Qt::AlignJustify);
    m_text->setTabStopDistance(kXPathTabStopCharacters * m_text->fontMetrics().horizontalAdvance(QLatin1Char('x')));
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = m_text->palette();
    // The text gets the window's background, and its inactive selection is white on dark blue, so
    // the mark stays visible while the text has no focus.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkBlue);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    m_text->setPalette(palette);

    m_highlighter = new XMLHighlighter(m_text->document());

    IAppProxy* host = IAppProxy::instance();
    // The stored choices are applied before the signals are connected, so restoring them emits no
    // autoIndentChanged(). For the same reason the highlighter has to be started by hand.
    m_autoIndent->setChecked(host->value(kAutoIndentKey, false).toBool());
    if (host->value(kColorCodeKey, false).toBool()) {
        m_colorCode->setChecked(true);
        m_highlighter->highlight(Qt::Checked);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_text);

    for (QAction* action : {m_first, m_previous, m_next, m_last})
        connect(action, &QAction::triggered, this, &XPathView::controlBarActionClicked);
    connect(m_autoIndent, &QCheckBox::toggled, this, &XPathView::autoIndentChanged);
    connect(m_colorCode, &QCheckBox::stateChanged, m_highlighter, &XMLHighlighter::highlight);
    updateControls();
}

XPathView::~XPathView()
{
    // The settings are written only here, not on each toggle; without a host at this point they
    // are not saved.
    if (IAppProxy* host = IAppProxy::instance()) {
        host->setValue(kAutoIndentKey, m_autoIndent->isChecked());
        host->setValue(kColorCodeKey, m_colorCode->isChecked());
    }
}

QAction* XPathView::addNavigation(const QString& text, const char* data)
{
    QAction* action = m_toolBar->addAction(text);
    // controlBarActionClicked() tells the buttons apart by this string, so both places have to use
    // the same spelling.
    action->setData(QLatin1String(data));
    if (QWidget* button = m_toolBar->widgetForAction(action))
        button->setMinimumWidth(kNavigationMinimumWidth);
    return action;
}

bool XPathView::isAutoIndent() const
{
    return m_autoIndent->isChecked();
}

void XPathView::setText(const QString& text)
{
    m_text->clear();
    // The new text drops the mark but not m_currentItem; setCurrentItem() has to be called again
    // to mark the item in the new text.
    m_text->setPlainText(text);
}

void XPathView::setCurrentItem(XmlItem* item)
{
    m_currentItem = item;
    if (!item) {
        // A fresh cursor stands at the start without a selection, which removes the mark.
        m_text->setTextCursor(QTextCursor(m_text->document()));
        updateControls();
        return;
    }
    const QVCore::SNode lineNode = item->isAttribute() ? item->attribute().parentNode() : item->node();
    // Line numbers count from 1 and blocks from 0. A line number of 0 means there is no place to
    // mark, which the next condition checks.
    const QTextBlock block = m_text->document()->findBlockByNumber(int(lineNode.lineNumber()) - 1);
    if (block.isValid() && lineNode.lineNumber() > 0) {
        // The added "=" or "<" keeps the search from stopping at the same word in plain text. The
        // search starts at the item's line but may run on beyond it; without a hit the previous
        // selection stays.
        const QString name = item->isAttribute() ? item->attribute().getQualifiedName() + QLatin1Char('=')
                                                 : QLatin1Char('<') + item->node().nodeName();
        QTextCursor found = m_text->document()->find(name, block.position(), QTextDocument::FindWholeWords);
        if (!found.isNull()) {
            if (item->isAttribute()) {
                // Leaves the "=" out of the mark: a hit for id= from 10 to 13 selects 10 to 12.
                // The first setPosition() also moves the anchor, the second keeps it.
                const int start = found.selectionStart();
                const int end = found.selectionEnd() - 1;
                found.setPosition(start);
                found.setPosition(end, QTextCursor::KeepAnchor);
            }
            m_text->setTextCursor(found);
        }
    }
    updateControls();
}

void XPathView::updateControls()
{
    if (!m_currentItem || !m_currentItem->parentItem()) {
        m_counter->clear();
        for (QAction* action : {m_first, m_previous, m_next, m_last})
            action->setEnabled(false);
        return;
    }
    const XPathSiblingPlace place = siblingPlace(m_currentItem);
    m_counter->setText(QStringLiteral("%1/%2").arg(place.position).arg(place.count));
    // The buttons are disabled at the ends of the item's own kind. That is what stops "<" on the
    // first child node from moving to the last attribute, as the click handler only checks the
    // whole range of rows.
    m_first->setEnabled(place.position != 1);
    m_previous->setEnabled(place.position != 1);
    m_next->setEnabled(!place.last);
    m_last->setEnabled(!place.last);
}

void XPathView::controlBarActionClicked()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!m_currentItem || !m_currentItem->parentItem() || !action)
        return;
    XmlItem* parent = m_currentItem->parentItem();
    const int rows = parent->childCount(true);
    const int attributes = rows - parent->childCount(false);
    const int row = m_currentItem->row();
    const bool attribute = m_currentItem->isAttribute();
    const QString data = action->data().toString();
    // -1 means no move. Previous on row 0 arrives at the same value by subtraction.
    int target = -1;
    if (data == QLatin1String("CTRL_GOTOFIRST"))
        target = attribute ? 0 : attributes;
    else if (data == QLatin1String("CTRL_GOTOPREV"))
        target = row - 1;
    else if (data == QLatin1String("CTRL_GOTONEXT"))
        target = row + 1 < rows ? row + 1 : -1;
    else if (data == QLatin1String("CTRL_GOTOLAST"))
        target = attribute ? attributes - 1 : rows - 1;
    if (target >= 0)
        setCurrentItem(parent->child(target));
    // Emitted after the move, so that receivers asking for currentItem() already get the new one.
    emit selectionChanged(m_currentItem);
}

} // namespace GuiLib
