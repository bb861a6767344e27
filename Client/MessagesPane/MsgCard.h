#pragma once

#include "BasicQtGui/Cards/BaseCard.h"

#include <QMap>
#include <QStringList>

struct LogRecord;
class TextColumn;
class TextString;
class ViewPixmap;

namespace Client09 {

// One log message painted as a card: the type's icon at the left; time, module and job name on the
// first line; the message on one line below; server, flow and flow element as labelled lines.
// The card's id is the message key (makeMessageId) once updateTexts has run, "<undefined>" before.
// The job name shows only while at least 80 pixels are left for it, the message only while 70
// are. Every card takes its placement from a layout model laid out at the standard widths, then
// widens what its own texts need in the font it is painted in: the time and the module (the job
// name moving right), the labels and the values (the message moving right; the values take at most
// half of the message's width). Message cards have no buttons and take no clicks; they show tool
// tips (as plain text) and search highlights. Main thread.
class MsgCard : public BaseCard
{
    Q_OBJECT

public:
    // The search tags of the value column's lines: the search box's flow and flow element fields.
    static constexpr int kNoTag = -1;
    static constexpr int kFlowTag = 5;
    static constexpr int kElementTag = 6;

    // `view` (may be null) is the card view whose tool tips the texts answer.
    explicit MsgCard(QWidget* view);
    ~MsgCard() override;

    ViewWidgetBase* createElement(int kind, QWidget* view) override;
    void layoutElements(const QRect& rect) override;
    // The base's layout (or the model's placement), then the widths this card's texts need.
    void setGeometry(const QRect& rect, BaseCard* model) override;
    // The font size (13..18) scales the widths of the time, module and label columns.
    void setFontSize(int size) override;

    // Takes the record's texts; the job name and the message show as far as this card's last
    // layout leaves room (showTextsThatFit).
    void updateTexts(const LogRecord& record);
    // Shows the job name and the message only where `layout` (this card, or the laid-out card it
    // copies its placement from) leaves them 80 and 70 pixels.
    void showTextsThatFit(const MsgCard& layout);
    // Marks the words in the fields whose search setting (2 message, 3 job name, 4 module, 5 flow,
    // 6 flow element) is on.
    void setSearchHighlight(const QStringList& words, const QMap<int, bool>& settings);

    ViewPixmap* typeIcon() const { return m_typeIcon; }
    TextString* timeText() const { return m_time; }
    TextString* moduleText() const { return m_module; }
    TextString* jobNameText() const { return m_jobName; }
    TextColumn* labelColumn() const { return m_labels; }
    TextColumn* valueColumn() const { return m_values; }
    TextString* messageText() const { return m_message; }

private:
    void fitTexts();

    QStringList m_words;
    QList<int> m_valueTags;
    int m_fontSize = 14;
    ViewPixmap* m_typeIcon;
    TextColumn* m_labels;
    TextColumn* m_values;
    TextString* m_message;
    TextString* m_time;
    TextString* m_module;
    TextString* m_jobName;
};

} // namespace Client09
