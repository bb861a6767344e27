#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <memory>
#include <unordered_map>

class SampleJobCard;
class SampleJobModel;

// Paints the rows of a SampleJobModel as sample job cards. Each row keeps its card (created on its
// first paint) and refills it before every paint. On the model fast path a layout model card is
// laid out once for the row size and every card copies its placement; otherwise each card lays
// itself out.
class SampleCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum class Layout { ModelFastPath, OneByOne };

    SampleCardDelegate(const SampleJobModel* model, QWidget* host, Layout layout, int rowHeight,
        QObject* parent = nullptr);
    ~SampleCardDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The row's card, created when missing.
    SampleJobCard* card(int row) const;
    // The row's card if it was ever painted.
    SampleJobCard* existingCard(int row) const;
    void setSearchTerms(const QStringList& terms);
    // Rows whose top button is drawn in another style (the other rows' is rounded).
    void setTopButtonType(int row, int type);
    // A light card-coloured background under each card (as the jobs pane paints), on by default.
    void setCardBackground(bool painted) { m_cardBackground = painted; }

private:
    const SampleJobModel* m_model;
    QWidget* m_host;
    Layout m_layout;
    int m_rowHeight;
    bool m_cardBackground = true;
    QStringList m_searchTerms;
    std::unordered_map<int, int> m_topButtonTypes;
    std::unique_ptr<SampleJobCard> m_layoutModel;
    mutable std::unordered_map<int, std::unique_ptr<SampleJobCard>> m_cards;
};
