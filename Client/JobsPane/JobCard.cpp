#include "Client/JobsPane/JobCard.h"

#include "BasicQtGui/Cards/CardHostProtocol.h"
#include "BasicQtGui/Cards/CardTextSupport.h"
#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/Cards/ViewPixmap.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QMouseEvent>
#include <QSignalMapper>
#include <QWidget>

namespace Client09 {

namespace {

constexpr int kPairs = 4;
constexpr int kColumns = 16;
// Continuations start 8 columns after the columns they continue.
constexpr int kTopSet = 8;

// The widths of a label and of a value column at a font size (85 and 115 at size 14).
int labelWidth(int fontSize)
{
    return fontSize * 85 / 14;
}

int valueWidth(int fontSize)
{
    return fontSize * 115 / 14;
}

} // namespace

JobCard::JobCard(QWidget* view)
{
    m_bottomButton = create<ViewButton>(ButtonElement, view);
    m_centralButton = create<ViewButton>(ButtonElement, view);
    m_picture = create<ViewPixmap>(PixmapElement, view);
    for (int n = 0; n < kColumns; ++n)
        m_columns.append(create<TextColumn>(TextColumnElement, view));
    m_topButton = create<ViewButton>(ButtonElement, view);
    m_missingInfo = create<ViewPixmap>(PixmapElement, view);
    m_name = create<TextString>(TextStringElement, view);

    const std::pair<ViewButton*, const char*> buttons[] = {
        {m_centralButton, "Central"}, {m_bottomButton, "Bottom"}, {m_topButton, "Top"}};
    m_mapper = new QSignalMapper(this);
    for (const auto& [button, placeholder] : buttons) {
        button->setSize(75, 15);
        button->setType(ViewButton::RoundedGradient);
        button->setText(QString::fromLatin1(placeholder));
        setElementVisible(button, false);
        connect(button, &ViewButton::click, m_mapper, qOverload<>(&QSignalMapper::map));
    }
    m_picture->setSize(2, 2);
    m_picture->setSizeMode(ViewWidgetBase::KeepProportions);
    m_missingInfo->setSize(16, 16);
    m_missingInfo->setSizeMode(ViewWidgetBase::KeepProportions);
    if (ThumbnailManager* thumbnails = ThumbnailManager::instance())
        m_missingInfo->setPixmap(thumbnails->pixmap(QStringLiteral("column_missing")));

    Messanger* hub = Messanger::instance();
    connect(m_mapper, &QSignalMapper::mappedString, hub, &Messanger::clicked);
    connect(this, &JobCard::deleteCard, hub, &Messanger::deleteCard);
    connect(this, &JobCard::doubleClick, hub, &Messanger::clicked);
    if (view)
        connect(view, SIGNAL(mouseDoubleClick(QMouseEvent*)), this, SLOT(mouseDoubleClick(QMouseEvent*)));
}

JobCard::~JobCard() = default;

ViewWidgetBase* JobCard::createElement(int kind, QWidget* view)
{
    ViewWidgetBase* element = BaseCard::createElement(kind, view);
    if (!view)
        return element;
    if (kind == ButtonElement)
        CardHost::connectButton(view, element, false);
    // A button tells a route name it shows shortened.
    if (kind == ButtonElement || kind == TextColumnElement || kind == TextStringElement)
        CardHost::connectToolTips(view, element);
    return element;
}

void JobCard::layoutElements(const QRect&)
{
    if (m_placed)
        return;
    m_placed = true;

    anchor(m_bottomButton, RightSide, 25, nullptr);
    anchor(m_bottomButton, BottomSide, 0.06f, nullptr);
    anchor(m_centralButton, RightSide, 25, nullptr);
    anchor(m_centralButton, BottomSide, 5, m_bottomButton);
    anchor(m_picture, LeftSide, 5, nullptr);
    anchorToBottom(m_picture);
    anchor(m_topButton, RightSide, 25, nullptr);
    anchor(m_topButton, BottomSide, 5, m_centralButton);
    anchor(m_name, LeftSide, 16, m_picture);
    anchor(m_name, TopSide, 3, nullptr);
    stretchTo(m_name, m_missingInfo);
    anchor(m_missingInfo, RightSide, 5, m_bottomButton);
    anchor(m_missingInfo, TopSide, 4, nullptr);
    anchorColumns();
}

void JobCard::anchorColumns()
{
    const float G = float(labelWidth(m_fontSize));
    const float H = float(valueWidth(m_fontSize));
    for (int pair = 0; pair < kPairs; ++pair) {
        TextColumn* label = m_columns[2 * pair];
        TextColumn* value = m_columns[2 * pair + 1];
        TextColumn* topLabel = m_columns[kTopSet + 2 * pair];
        TextColumn* topValue = m_columns[kTopSet + 2 * pair + 1];
        // The first pair starts beside the picture, each further pair 3% of the width after the last.
        if (pair == 0) {
            anchor(label, LeftSide, 15, m_picture);
            anchor(topLabel, LeftSide, 15, m_picture);
        } else {
            anchor(label, LeftSide, 0.03f, m_columns[2 * pair - 1]);
            anchor(topLabel, LeftSide, 0.03f, m_columns[kTopSet + 2 * pair - 1]);
            showOnlyWith(topLabel, topValue);
        }
        anchorToBottom(label);
        label->setWidth(G);
        showOnlyWith(label, value);
        setOverflowPartner(label, topLabel);

        anchor(value, LeftSide, 3, label);
        anchorToBottom(value);
        value->setWidth(H);
        limitRightBy(value, m_bottomButton);
        setOverflowPartner(value, topValue);

        anchor(topLabel, TopSide, 3, nullptr);
        topLabel->setSize(G, 110);
        anchor(topValue, LeftSide, 3, topLabel);
        anchor(topValue, TopSide, 3, nullptr);
        topValue->setSize(H, 110);
    }
}

void JobCard::setGeometry(const QRect& rect, BaseCard* model)
{
    if (!model)
        fitButtonsToCaptions();
    BaseCard::setGeometry(rect, model);
    // The value width the layout model gives (painted cards copied it just now).
    float valueRoom = m_columns[1]->width();

    // The room of the top set: above the highest visible button.
    float room = float(rect.height() - 6);
    for (const ViewButton* button : {m_bottomButton, m_centralButton, m_topButton}) {
        if (button->isVisible())
            room = float(int(button->y()) - rect.top() - 6);
    }
    const float G = float(labelWidth(m_fontSize));
    const float H = float(valueWidth(m_fontSize));
    for (int n = 0; n < kColumns; ++n) {
        m_columns[n]->setWidth(n % 2 == 0 ? G : H);
        if (n >= kTopSet)
            m_columns[n]->setHeight(room);
    }
    // The layout model lays out with the standard widths first, then lets the values (dates, names)
    // use the room the pairs leave free; painted cards copy its placement.
    if (!model) {
        BaseCard::setGeometry(rect, nullptr);
        const float widened = H + valueWidening(H);
        for (int n = 1; n < kColumns; n += 2)
            m_columns[n]->setWidth(widened);
        valueRoom = widened;
    }

    wrapStatus(valueRoom);
    compactPairs();
    updateMissingInfoIcon();
    BaseCard::setGeometry(rect, model);
    fitLabels();
}

void JobCard::wrapStatus(float valueWidth)
{
    TextColumn* labels = m_columns[0];
    TextColumn* values = m_columns[1];
    if (values->ownLines().isEmpty())
        return;
    // The status as it came, whole again.
    QStringList statusWords;
    QList<std::pair<QString, QString>> rest;
    for (int line = 0; line < values->ownLines().size(); ++line) {
        const QString& value = values->ownLines().at(line).fullText;
        if (line < m_statusLines)
            statusWords << value;
        else
            rest.append({labels->ownLines().value(line).fullText, value});
    }
    const QString status = statusWords.join(QLatin1Char(' '));
    const QString statusLabel = labels->ownLines().first().fullText;
    // fitLabels gives a label longer than its width what it lacks, from its value.
    const int lacking = qMax(0, labels->widestLineWidth(textFont()) + 1 - int(labels->width()));
    const int width = int(valueWidth) - lacking;
    QStringList pieces;
    for (const QString& word : status.split(QLatin1Char(' '))) {
        const QString joined = pieces.isEmpty() ? word : pieces.last() + QLatin1Char(' ') + word;
        if (!pieces.isEmpty() && CardText::textWidth(textFont(), values->isBold(), joined) <= width)
            pieces.last() = joined;
        else
            pieces << word;
    }
    if (pieces.size() == m_statusLines && m_statusLines == 1)
        return;
    labels->clear();
    values->clear();
    for (int piece = 0; piece < pieces.size(); ++piece) {
        labels->appendText(piece == 0 ? statusLabel : QString(), kNoKind);
        values->appendText(pieces.at(piece), kNoKind);
    }
    for (const auto& [label, value] : std::as_const(rest)) {
        labels->appendText(label, kNoKind);
        values->appendText(value, kNoKind);
    }
    m_statusLines = int(pieces.size());
}

void JobCard::fitButtonsToCaptions()
{
    constexpr int kLeastWidth = 75;
    constexpr int kMostWidth = 2 * kLeastWidth;
    // A button draws its caption within its width less 8 pixels.
    constexpr int kCaptionMargins = 8;
    int widest = kLeastWidth;
    for (const QString& caption : {tr("Send again"), tr("Cancel"), tr("Process")})
        widest = qMax(widest, CardText::textWidth(textFont(), false, caption) + kCaptionMargins);
    for (ViewButton* button : {m_bottomButton, m_centralButton, m_topButton})
        button->setWidth(float(qMin(widest, kMostWidth)));
}

void JobCard::fitLabels()
{
    const QFont& font = textFont();
    for (int n = 0; n < kColumns; n += 2) {
        TextColumn* label = m_columns[n];
        TextColumn* value = m_columns[n + 1];
        if (!label->isVisible())
            continue;
        const float taken = qMin(float(label->widestLineWidth(font)) + 1 - label->width(), value->width());
        if (taken <= 0)
            continue;
        label->setWidth(label->width() + taken);
        value->setPosition(value->x() + taken, value->y());
        value->setWidth(value->width() - taken);
    }
}

float JobCard::valueWidening(float standardWidth) const
{
    constexpr float kTolerance = 3;
    constexpr float kGap = 5;
    const float buttonsLeft = m_bottomButton->x();
    float lastRight = 0;
    int fitting = 0;
    const int pairs = m_reservesMetadataPair ? kPairs : kPairs - 1;
    for (int n = 1; n < 2 * pairs; n += 2) {
        const TextColumn* value = m_columns[n];
        const float right = value->x() + value->width();
        if (right - buttonsLeft > kTolerance)
            break;
        lastRight = right;
        ++fitting;
    }
    if (fitting == 0)
        return 0;
    const float free = buttonsLeft - kGap - lastRight;
    return free > 0 ? qMin(free / float(fitting), standardWidth) : 0;
}

void JobCard::compactPairs()
{
    const auto label = [this](int pair) { return m_columns[2 * pair]; };
    const auto value = [this](int pair) { return m_columns[2 * pair + 1]; };
    int hidden = 0;
    int merged = 0;
    for (int pair = kPairs - 1; pair >= 0; --pair) {
        if (value(pair)->isVisible())
            continue;
        ++hidden;
        if (pair == 0)
            continue;
        // The last pair may first join the one before it; any pair may move into pair 1, the pairs
        // between moving down with it. Pair 2 never joins pair 1 on its own.
        const QList<int> targets = pair == kPairs - 1 ? QList<int> {kPairs - 1, 1} : QList<int> {1};
        for (int target : targets) {
            if (!label(target - 1)->mergeFrom(label(target)))
                continue;
            ++merged;
            value(target - 1)->mergeFrom(value(target));
            for (int later = target + 1; later <= pair; ++later) {
                label(later - 1)->takeAllFrom(label(later));
                value(later - 1)->takeAllFrom(value(later));
            }
            break;
        }
    }
    setElementVisible(m_missingInfo, false);
    if (merged == hidden)
        return;
    for (int pair = 1; pair <= kPairs - 2; ++pair) {
        label(pair - 1)->pullLinesFrom(label(pair));
        value(pair - 1)->pullLinesFrom(value(pair));
    }
}

void JobCard::updateMissingInfoIcon()
{
    int lastPair = m_carriesMetadata ? 3 : 2;
    // A pair whose lines the compaction moved into earlier pairs is no longer the last one in use.
    while (lastPair > 0 && m_filledPairs[lastPair] && m_columns[2 * lastPair]->ownLines().isEmpty())
        --lastPair;
    const TextColumn* shown = m_columns[2 * lastPair];
    const TextColumn* top = m_columns[kTopSet + 2 * lastPair];
    const bool missing = (!top->isVisible() && !shown->isVisible()) || top->lines().isEmpty()
        || (top->isVisible() && top->height() < 25 && !shown->isVisible());
    setElementVisible(m_missingInfo, missing || linesLeftOut());
}

// Whether a column's lines do not all show: neither the column nor its continuation is shown, or
// the one shown has fewer rows than lines (a column draws whole lines only).
bool JobCard::linesLeftOut() const
{
    for (int n = 0; n < kTopSet; ++n) {
        const TextColumn* column = m_columns[n];
        const TextColumn* continuation = m_columns[n + kTopSet];
        const TextColumn* shown = column->visibleFlag() ? column : continuation->visibleFlag() ? continuation : nullptr;
        const qsizetype lines = column->lines().size();
        if (lines > 0 && (!shown || lines > shown->capacity()))
            return true;
    }
    return false;
}

void JobCard::setFontSize(int size)
{
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    for (TextColumn* column : std::as_const(m_columns))
        column->setLineHeight(size);
}

bool JobCard::hitTest(QMouseEvent* event)
{
    for (ViewButton* button : {m_centralButton, m_topButton, m_bottomButton}) {
        if (button->updateHover(event))
            return true;
    }
    return false;
}

void JobCard::setSearchHighlight(const QStringList& words, bool inName, bool inCard)
{
    m_searchWords = words;
    m_name->setHighlightTerms(inName ? &m_searchWords : nullptr);
    for (int n : {1, 3, 5})
        m_columns[n]->setHighlight(inCard ? &m_searchWords : nullptr, nullptr);
}

void JobCard::mouseDoubleClick(QMouseEvent* event)
{
    const QString id = cardId();
    if (id == QLatin1String("<undefined>"))
        return;
    const QPoint point = event->position().toPoint();
    const QRect card = geometry();
    if (point.x() > card.left() && point.x() < card.right() && point.y() > card.top() && point.y() < card.bottom())
        emit doubleClick(QStringLiteral("Process:") + id);
}

} // namespace Client09
