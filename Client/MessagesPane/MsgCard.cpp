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

namespace Client09 {

namespace {

constexpr int kLineHeight = 14;
constexpr int kMinimumJobNameWidth = 80;
constexpr int kMinimumMessageWidth = 70;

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
        const char* label;
        const QString& value;
        int tag;
    } lines[] = {{QT_TR_NOOP("Server:"), record.serverName, kNoTag},
                 {QT_TR_NOOP("Flow:"), record.flow, kFlowTag},
                 {QT_TR_NOOP("Flow Element:"), record.element, kElementTag}};
    for (const auto& line : lines) {
        if (line.value.isEmpty())
            continue;
        m_labels->appendText(tr(line.label), kNoTag);
        m_values->appendText(line.value, line.tag);
    }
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
