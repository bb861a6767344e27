#include "Client/CardViews/CardsManager.h"

#include "BasicQtGui/Cards/BaseCard.h"
#include "BasicQtGui/Cards/ViewWidgetBase.h"
#include "Client/Shell/Messanger.h"

namespace Client09 {

namespace {

// The id of a card that was never given texts: the views' layout models.
const QString kUndefinedId = QStringLiteral("<undefined>");

} // namespace

CardsManager* CardsManager::instance()
{
    static CardsManager* manager = new CardsManager;
    return manager;
}

CardsManager::CardsManager()
{
    connect(this, &CardsManager::actualJobsList, Messanger::instance(), &Messanger::actualJobsList);
}

CardsManager::~CardsManager()
{
    qDeleteAll(m_cards);
}

BaseCard* CardsManager::addCard(BaseCard* card, const QString& id)
{
    if (!card)
        return nullptr;
    BaseCard*& entry = m_cards[id];
    if (entry && entry != card)
        entry->deleteLater();
    entry = card;
    return card;
}

BaseCard* CardsManager::card(const QString& id) const
{
    return m_cards.value(id);
}

bool CardsManager::contains(const QString& id) const
{
    return m_cards.contains(id);
}

void CardsManager::removeCard(const QString& id)
{
    const auto found = m_cards.find(id);
    if (found == m_cards.end())
        return;
    found.value()->deleteLater();
    m_cards.erase(found);
}

void CardsManager::removeCardsOf(const QWidget* host)
{
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        const BaseCard* card = it.value();
        if (card->elementCount() > 0 && card->element(0)->host() == host) {
            it.value()->deleteLater();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
}

bool CardsManager::hitTest(QMouseEvent* event)
{
    for (BaseCard* card : std::as_const(m_cards)) {
        if (card->hitTest(event))
            return true;
    }
    return false;
}

void CardsManager::setAllShown(bool shown)
{
    for (BaseCard* card : std::as_const(m_cards))
        card->shown = shown;
}

void CardsManager::sweep()
{
    m_publishedIds.clear();
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        BaseCard* card = it.value();
        const QString id = card->cardId();
        if (!card->shown && id != kUndefinedId) {
            card->deleteLater();
            it = m_cards.erase(it);
        } else {
            m_publishedIds.append(id);
            ++it;
        }
    }
    if (!m_publishedIds.isEmpty())
        emit actualJobsList(m_publishedIds);
}

} // namespace Client09
