#include "Client/MessagesPane/MsgCard.h"

#include "Client/JobsPane/MessageId.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/MessagesPane/MessageFilterModel.h"

#include "BasicQtGui/Cards/CardHostProtocol.h"
#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"
#include "BasicQtGui/Cards/ViewPixmap.h"
#include "Mantlelib/Logging/LogRecord.h"

#include <QWidget>

#include <iterator>

namespace Client09 {

namespace {

constexpr int kLineHeight = 14;
constexpr int kMinimumJobNameWidth = 80;
constexpr int kMinimumMessageWidth = 70;

// The labels of the value column's lines, in their order.
const char* const kLineLabels[] = {QT_TRANSLATE_NOOP("Client09::MsgCard", "Server:"),
    QT_TRANSLATE_NOOP("Client09::MsgCard", "Flow:"), QT_TRANSLATE_NOOP("Client09::MsgCard", "Flow Element:")};

// Moves the element right by `shift`, narrowing it as much when it stretches to the card's edge.
void shiftRight(ViewWidgetBase* element, float shift, bool stretched)
{
    element->setPosition(element->x() + shift, element->y());
    if (stretched)
        element->setWidth(qMax(0.0f, element->width() - shift));
}

template <typename Element>
Element* create(MsgCard* card, int kind, QWidget* view)
{
    return static_cast<Element*>(card->createElement(kind, view));
}

} // namespace

MsgCard::MsgCard(QWidget* view)
    : m_typeIcon(create<ViewPixmap>(this, PixmapElement, view))
    , m_labels(create<TextColumn>(this, TextColumnElement, view))
    , m_values(create<TextColumn>(this, TextColumnElement, view))
    , m_message(create<TextString>(this, TextStringElement, view))
    , m_time(create<TextString>(this, TextStringElement, view))
    , m_module(create<TextString>(this, TextStringElement, view))
    , m_jobName(create<TextString>(this, TextStringElement, view))
{
    m_typeIcon->setSize(2, 2);
    m_typeIcon->setSizeMode(ViewWidgetBase::KeepProportions);
    m_module->setAlignment(TextString::Centred);
    m_labels->setLineHeight(kLineHeight);
    m_values->setLineHeight(kLineHeight);
}

MsgCard::~MsgCard() = default;

ViewWidgetBase* MsgCard::createElement(int kind, QWidget* view)
{
    ViewWidgetBase* element = BaseCard::createElement(kind, view);
    if (view && (kind == TextColumnElement || kind == TextStringElement))
        CardHost::connectToolTips(view, element);
    return element;
}

void MsgCard::setFontSize(int size)
{
    m_fontSize = size;
}

void MsgCard::layoutElements(const QRect&)
{
    const int wide = m_fontSize * 120 / 14;
    const int narrow = m_fontSize * 70 / 14;
    anchor(m_typeIcon, LeftSide, 5, nullptr);
    anchorToBottom(m_typeIcon);
    anchor(m_time, LeftSide, 16, m_typeIcon);
    anchor(m_time, TopSide, 3, nullptr);
    m_time->setWidth(wide);
    anchor(m_module, LeftSide, 0.1f, m_time);
    anchor(m_module, TopSide, 3, nullptr);
    m_module->setWidth(narrow);
    anchor(m_jobName, LeftSide, 0.1f, m_module);
    anchor(m_jobName, TopSide, 3, nullptr);
    stretchTo(m_jobName, nullptr);
    anchor(m_labels, LeftSide, 15, m_typeIcon);
    anchorToBottom(m_labels);
    m_labels->setWidth(narrow);
    showOnlyWith(m_labels, m_values);
    anchor(m_values, LeftSide, 3, m_labels);
    anchorToBottom(m_values);
    m_values->setWidth(wide);
    anchor(m_message, LeftSide, 15, m_values);
    anchor(m_message, TopSide, 20, nullptr);
    m_message->setHeight(45);
    stretchTo(m_message, nullptr);
}

void MsgCard::updateTexts(const LogRecord& record)
{
    setCardId(makeMessageId(record));
    if (ThumbnailManager* thumbnails = ThumbnailManager::instance())
        m_typeIcon->setPixmap(thumbnails->pixmap(record.type));
    m_labels->clear();
    m_values->clear();
    m_time->setText(record.time, true);
    m_module->setText(record.module, true);
    m_jobName->setText(record.file, true);
    m_message->setText(flattenedLogMessage(record), false);
    showTextsThatFit(*this);
    const struct
    {
        const QString& value;
        int tag;
    } lines[] = {{record.serverName, kNoTag}, {record.flow, kFlowTag}, {record.element, kElementTag}};
    for (size_t n = 0; n < std::size(lines); ++n) {
        if (lines[n].value.isEmpty())
            continue;
        m_labels->appendText(tr(kLineLabels[n]), kNoTag);
        m_values->appendText(lines[n].value, lines[n].tag);
    }
}

void MsgCard::setGeometry(const QRect& rect, BaseCard* model)
{
    BaseCard::setGeometry(rect, model);
    fitTexts();
}

void MsgCard::fitTexts()
{
    const QFont& font = textFont();
    const auto lacking = [](const ViewWidgetBase* element, int needed) { return qMax(0.0f, float(needed) - element->width()); };

    // The first line: time, module, job name.
    const float time = lacking(m_time, m_time->textWidth(font));
    m_time->setWidth(m_time->width() + time);
    shiftRight(m_module, time, false);
    const float module = lacking(m_module, m_module->textWidth(font));
    m_module->setWidth(m_module->width() + module);
    shiftRight(m_jobName, time + module, true);

    // The columns: every card measures all the labels, so the values of a list line up.
    int labelWidth = 0;
    for (const char* label : kLineLabels)
        labelWidth = qMax(labelWidth, CardText::textWidth(font, m_labels->isBold(), tr(label)));
    const float labels = lacking(m_labels, labelWidth);
    m_labels->setWidth(m_labels->width() + labels);
    shiftRight(m_values, labels, false);
    // The values take at most half of the message's room.
    const float values = qMin(lacking(m_values, m_values->widestLineWidth(font)),
        qMax(0.0f, (m_message->width() - labels) / 2));
    m_values->setWidth(m_values->width() + values);
    shiftRight(m_message, labels + values, true);

    if (int(m_jobName->width()) < kMinimumJobNameWidth)
        m_jobName->setVisible(false);
    if (int(m_message->width()) < kMinimumMessageWidth)
        m_message->setVisible(false);
}

void MsgCard::showTextsThatFit(const MsgCard& layout)
{
    setElementVisible(m_jobName, int(layout.m_jobName->width()) >= kMinimumJobNameWidth);
    setElementVisible(m_message, int(layout.m_message->width()) >= kMinimumMessageWidth);
}

void MsgCard::setSearchHighlight(const QStringList& words, const QMap<int, bool>& settings)
{
    m_words = words;
    const auto on = [&settings](int field) { return settings.value(field, false); };
    m_jobName->setHighlightTerms(on(3) ? &m_words : nullptr);
    m_message->setHighlightTerms(on(2) ? &m_words : nullptr);
    m_module->setHighlightTerms(on(4) ? &m_words : nullptr);
    m_valueTags.clear();
    if (on(kFlowTag))
        m_valueTags << kFlowTag;
    if (on(kElementTag))
        m_valueTags << kElementTag;
    // An empty kinds list would mark every line: with no field on, nothing is marked.
    m_values->setHighlight(m_valueTags.isEmpty() ? nullptr : &m_words, &m_valueTags);
    m_time->setHighlightTerms(nullptr);
    m_labels->setHighlight(nullptr, nullptr);
}

} // namespace Client09
