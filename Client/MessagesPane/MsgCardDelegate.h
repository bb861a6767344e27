#pragma once

#include <QColor>
#include <QItemDelegate>
#include <QMap>
#include <QStringList>

namespace Client09 {

// The font size of the message cards: 14 at start, 13..18 once the filters pane's text height
// (Messanger::fontSize) set it. Separate from the job cards' size.
int msgCardFontSize();

// A message card's tint: the highlight colour at alpha 96 when selected, else yellow for a
// "warning", orange for an "error" and blue for any other type.
QColor msgCardBackground(const QStyleOptionViewItem& option, const QString& type);

// Paints one MsgCard per message row of the card view (column 0 only), tinted by the message's
// type (warning yellow, error orange, selected rows the highlight colour) and marked with the
// current search. Cards are registered in the CardsManager under the message key; the card
// "MsgBase" is laid out once per paint pass and the others copy its placement. Rows whose data is
// not a log record stay unpainted. Main thread.
class MsgCardDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit MsgCardDelegate(QObject* parent);
    ~MsgCardDelegate() override;

    void setSearch(const QStringList& words, const QMap<int, bool>& settings);

    // One row: the card height 68 at font size 14, scaled with the size.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

public slots:
    void fontSize(int size);

private:
    QStringList m_words;
    QMap<int, bool> m_settings;
};

} // namespace Client09
