#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class BaseCard;
class QMouseEvent;
class QWidget;

namespace Client09 {

// The process-wide registry of the painted cards of the job and message card views, keyed by job
// id or message key. The card views register a card when they first paint its row and sweep after
// every paint pass: cards that pass did not show are dropped, the ids of the rest are published
// (actualJobsList, relayed to the hub), which is how the engine learns which jobs are on screen.
// The views share the registry, so a paint pass of one view drops the other view's cards.
//
// The registry owns its cards: a card removed or replaced is deleted later (deleteLater), and the
// cards still registered go with the manager. Cards whose id is "<undefined>" (the views' layout
// models) are never swept. Made on first use and never destroyed during the run. Main thread only.
class CardsManager : public QObject
{
    Q_OBJECT

public:
    static CardsManager* instance();
    ~CardsManager() override;

    // Registers a card (a null card does nothing) and returns it. A different card registered under
    // the id before is deleted later.
    BaseCard* addCard(BaseCard* card, const QString& id);
    // The registered card, or null.
    BaseCard* card(const QString& id) const;
    bool contains(const QString& id) const;
    // Deletes the card later and forgets it; an unknown id does nothing.
    void removeCard(const QString& id);
    // Removes every card painted into the host (a card view being destroyed), whatever its id.
    void removeCardsOf(const QWidget* host);
    // Asks the cards in id order whether the mouse changed their look; true at the first that did.
    bool hitTest(QMouseEvent* event);
    // Sets the shown flag of every card.
    void setAllShown(bool shown);
    // Drops the cards that are not shown (except the layout models) and publishes the ids of the
    // rest; nothing is published when no card is registered.
    void sweep();

    // The ids the last sweep published.
    const QStringList& publishedIds() const { return m_publishedIds; }
    int cardCount() const { return int(m_cards.size()); }

signals:
    void actualJobsList(const QStringList& ids);

private:
    CardsManager();

    QMap<QString, BaseCard*> m_cards;
    QStringList m_publishedIds;
};

} // namespace Client09
