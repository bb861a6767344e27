/*
 * Connects the card view to its delegate and to the MessageFilterModel, which supplies both the
 * search to highlight and the text for an empty view.
 */
#include "Client/MessagesPane/MsgCardView.h"

#include "Client/MessagesPane/MessageFilterModel.h"
#include "Client/MessagesPane/MsgCardDelegate.h"

namespace Client09 {

MsgCardView::MsgCardView(QWidget* pane)
    : BaseCardView(pane)
    , m_delegate(new MsgCardDelegate(this))
{
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

MsgCardView::~MsgCardView()
{
    // Deleting the delegate here also takes it off the view's list of children, so QObject does
    // not delete it again.
    delete m_delegate;
}

void MsgCardView::updateSearchHighlight()
{
    auto* proxy = qobject_cast<MessageFilterModel*>(model());
    if (!proxy)
        return;
    // Emptied first, so that no field setting of an earlier search lingers.
    m_searchSettings.clear();
    const QStringList words = proxy->readSearchSettings(m_searchSettings);
    m_delegate->setSearch(words, m_searchSettings);
}

QString MsgCardView::emptyText() const
{
    const auto* proxy = qobject_cast<const MessageFilterModel*>(model());
    return proxy ? proxy->emptyViewText() : QString();
}

} // namespace Client09
