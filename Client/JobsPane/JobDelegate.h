#pragma once

#include <QItemDelegate>
#include <QStringList>

namespace Client09 {

// The card size of every job card view: 14 at start, 13 to 18 once the filters pane reports its
// text height. It scales the rows, the card font and the columns.
int jobCardFontSize();

// The item delegate of the job card view: paints each row as a job card on its background and
// makes the cards on demand, registered with the cards manager under the job's id. Every card
// copies the placement of a layout model, laid out once per paint pass with the first row painted
// that uses it: "JobBase" for cards with metadata lines, "JobBaseWithoutMetadata", whose values
// may take the room of the empty metadata pair, for the others.
//
// Every row has the same height, from the card size and the view mode (small or large cards). The
// mode is a value the jobs pane sets when it switches views (setViewMode), so a layout of many
// rows never reads the settings. Changing the size or the mode reports sizeHintChanged, on which
// the view lays its rows out again. Main thread only.
class JobDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    // The view modes of "Workspace/JobsView/ViewMode".
    enum ViewMode { SmallCards = 0, LargeCards = 1, Table = 2 };

    // The parent is the job card view, the host of the cards. The view mode starts as stored in
    // "Workspace/JobsView/ViewMode".
    explicit JobDelegate(QObject* parent);
    ~JobDelegate() override;

    void setSearch(const QStringList& words, bool inName, bool inCard);
    const QStringList& searchWords() const { return m_searchWords; }
    bool highlightsName() const { return m_highlightName; }
    bool highlightsCard() const { return m_highlightCard; }
    void setViewMode(int mode);
    int viewMode() const { return m_viewMode; }

    // Large cards 136, other modes 72 pixels at card size 14, scaled with the size.
    int rowHeight() const;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    // Declared for the pane; the delegate never raises it.
    void invokeLastEditor();

public slots:
    // The card size, held to 13..18.
    void fontSize(int size);

private:
    QStringList m_searchWords;
    bool m_highlightName = false;
    bool m_highlightCard = false;
    int m_viewMode = SmallCards;
};

} // namespace Client09
