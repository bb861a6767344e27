/*
 * Builds a job-like card out of BaseCard elements. The constructor creates the elements and sets
 * their styles and links, and layoutElements states the anchors once. setGeometry runs the base
 * layout, adjusts the sizes that depend on its result, and runs it again. fill swaps in the texts
 * and picture of one job without touching the anchors, so a card can be refilled between layouts.
 */
#include "BasicQtGui/tests/CardSamples/SampleJobCard.h"

#include "BasicQtGui/Cards/CardHostProtocol.h"
#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/Cards/ViewPixmap.h"
#include "BasicQtGui/Cards/ViewProgressBar.h"

#include <QList>
#include <QPainter>
#include <QWidget>

namespace {

// The kind of the value lines; only they are highlighted.
constexpr int kValueKind = 1;

// A blue "go" sign the size of the buttons, for picture buttons.
QPixmap buttonPicture()
{
    QPixmap picture(75, 15);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 120, 200));
    // The half-pixel inset keeps the 74 x 14 shape inside the 75 x 15 picture, and a radius of 7,
    // half the height, makes the ends fully round.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 74, 14), 7, 7);
    painter.setBrush(Qt::white);
    // The triangle is centred: x 33 to 42 has its middle at 37.5, y 3.5 to 11.5 at 7.5.
    const QPointF arrow[] = {QPointF(33, 3.5), QPointF(42, 7.5), QPointF(33, 11.5)};
    painter.drawPolygon(arrow, 3);
    return picture;
}

} // namespace

SampleJobCard::SampleJobCard(QWidget* host, int topButtonType)
{
    // Creation order is row order, which a layout model relies on to match a card's elements.
    // During construction these calls reach this class's createElement, not an override in a
    // derived class.
    m_bottomButton = create<ViewButton>(ButtonElement, host);
    m_topButton = create<ViewButton>(ButtonElement, host);
    m_picture = create<ViewPixmap>(PixmapElement, host);
    m_labels = create<TextColumn>(TextColumnElement, host);
    m_values = create<TextColumn>(TextColumnElement, host);
    m_topLabels = create<TextColumn>(TextColumnElement, host);
    m_topValues = create<TextColumn>(TextColumnElement, host);
    m_progress = create<ViewProgressBar>(ProgressBarElement, host);
    m_name = create<TextString>(TextStringElement, host);

    for (ViewButton* button : {m_bottomButton, m_topButton}) {
        button->setSize(75, 15);
        button->setType(ViewButton::RoundedGradient);
    }
    // Set after the loop, so that it replaces the rounded style of the top button alone.
    m_topButton->setType(topButtonType);
    if (topButtonType == ViewButton::Picture) {
        // setPixmap takes an address, so the picture lives in a member and not in a local that
        // ends with the constructor.
        m_buttonPicture = buttonPicture();
        m_topButton->setPixmap(&m_buttonPicture);
        m_topButton->setToolTipText(QStringLiteral("Print the job"));
    }
    m_picture->setSizeMode(ViewWidgetBase::KeepProportions);
    m_picture->setShadow(true);
    m_labels->setBold(true);
    m_topLabels->setBold(true);
    m_labels->setContinuation(m_topLabels);
    m_values->setContinuation(m_topValues);
    const QList<int> valueKinds {kValueKind};
    m_values->setHighlight(&m_searchTerms, &valueKinds);
    m_topValues->setHighlight(&m_searchTerms, &valueKinds);
}

ViewWidgetBase* SampleJobCard::createElement(int kind, QWidget* host)
{
    ViewWidgetBase* element = BaseCard::createElement(kind, host);
    // A layout model has no host to deliver clicks or tooltips to, so it stops here. With a host,
    // an unknown kind matches neither condition below, so the null it yields is never connected.
    if (!host)
        return element;
    if (kind == ButtonElement)
        CardHost::connectButton(host, element, true);
    if (kind == ButtonElement || kind == TextColumnElement || kind == TextStringElement)
        CardHost::connectToolTips(host, element);
    return element;
}

void SampleJobCard::layoutElements(const QRect&)
{
    // The anchors are relations that later layouts evaluate again, so stating them once is enough.
    if (m_placed)
        return;
    m_placed = true;
    // Column widths scale with the line height in whole pixels: 14 gives 85 and 115, 18 gives 109
    // and 147.
    const int labelWidth = m_fontSize * 85 / 14;
    const int valueWidth = m_fontSize * 115 / 14;

    anchor(m_bottomButton, RightSide, 25, nullptr);
    // An offset of 0.06 is a fraction of the card's height: 4.32 pixels in a card 72 high.
    anchor(m_bottomButton, BottomSide, 0.06f, nullptr);
    anchor(m_topButton, RightSide, 25, nullptr);
    anchor(m_topButton, BottomSide, 5, m_bottomButton);

    anchor(m_picture, LeftSide, 5, nullptr);
    anchorToBottom(m_picture);

    // The percentage is drawn right of the bar's cells, inside its last 20 pixels and beyond.
    anchor(m_progress, RightSide, 30, m_bottomButton);
    anchor(m_progress, BottomSide, 0.06f, nullptr);

    anchor(m_labels, LeftSide, 15, m_picture);
    anchorToBottom(m_labels);
    m_labels->setWidth(float(labelWidth));
    showOnlyWith(m_labels, m_values);
    limitRightBy(m_labels, m_progress);
    setOverflowPartner(m_labels, m_topLabels);

    anchor(m_values, LeftSide, 3, m_labels);
    anchorToBottom(m_values);
    m_values->setWidth(float(valueWidth));
    limitRightBy(m_values, m_progress);
    setOverflowPartner(m_values, m_topValues);

    anchor(m_topLabels, LeftSide, 15, m_picture);
    anchor(m_topLabels, TopSide, 3, nullptr);
    anchor(m_topValues, LeftSide, 3, m_topLabels);
    anchor(m_topValues, TopSide, 3, nullptr);
    showOnlyWith(m_topLabels, m_topValues);

    anchor(m_name, LeftSide, 16, m_picture);
    anchor(m_name, TopSide, 3, nullptr);
    stretchTo(m_name, nullptr);
}

void SampleJobCard::setGeometry(const QRect& rect, BaseCard* model)
{
    // This first pass positions the buttons and the bar, which the sizes below are computed from;
    // the second pass then places and checks the elements with those sizes.
    BaseCard::setGeometry(rect, model);
    const ViewButton* highest = m_topButton->isVisible() ? m_topButton : m_bottomButton;
    // In a card 72 high the top button starts at 52.68 - 5 - 15 = 32.68, which leaves 26.68.
    // Starting 3 from the top, the columns then end 3 above the button.
    const float above = highest->isVisible() ? highest->y() - float(rect.top()) - 6 : float(rect.height() - 6);
    m_topLabels->setHeight(above);
    m_topValues->setHeight(above);
    // The values use the room up to the progress bar beside them.
    const float standard = float(m_fontSize * 115 / 14);
    // With the bar at 350 and the values at 174 the width becomes 171; when less than the standard
    // width is left, the standard width stays and the column may overflow.
    m_values->setWidth(qMax(standard, m_progress->x() - 5 - m_values->x()));
    BaseCard::setGeometry(rect, model);
}

void SampleJobCard::setFontSize(int lineHeight)
{
    if (lineHeight == m_fontSize)
        return;
    m_fontSize = lineHeight;
    for (TextColumn* column : {m_labels, m_values, m_topLabels, m_topValues})
        column->setLineHeight(lineHeight);
}

bool SampleJobCard::hitTest(QMouseEvent* event)
{
    return m_topButton->updateHover(event) || m_bottomButton->updateHover(event);
}

void SampleJobCard::fill(const SampleJob& job)
{
    setCardId(job.id);
    m_name->setText(job.name, true);
    // appendText adds to what is there, so without clearing, each refill would pile up more lines.
    m_labels->clear();
    m_values->clear();
    for (int i = 0; i < job.labels.size(); ++i) {
        m_labels->appendText(job.labels.at(i), 0);
        // value() gives an empty string when there are fewer values than labels, which keeps both
        // columns line for line.
        m_values->appendText(job.values.value(i), kValueKind);
    }
    m_picture->setPixmap(job.picture);
    m_progress->value(job.progressPercent);
    m_topButton->setText(job.topCaption);
    m_bottomButton->setText(job.bottomCaption);
}

void SampleJobCard::setSearchTerms(const QStringList& terms)
{
    m_searchTerms = terms;
    m_name->setHighlightTerms(m_searchTerms.isEmpty() ? nullptr : &m_searchTerms);
}
