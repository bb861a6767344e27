#pragma once

#include "Client/CardViews/BaseCardView.h"

#include <QMap>

namespace Client09 {

class MsgCardDelegate;

// The messages pane's card view: one MsgCard per message row (MsgCardDelegate), single
// selection, newest first. Before every paint it hands the delegate the search words and the
// checked search fields of its MessageFilterModel; with no rows it paints the model's empty-view
// text. Main thread.
class MsgCardView : public BaseCardView
{
    Q_OBJECT

public:
    explicit MsgCardView(QWidget* pane);
    ~MsgCardView() override;

    MsgCardDelegate* cardDelegate() const { return m_delegate; }

protected:
    void updateSearchHighlight() override;
    QString emptyText() const override;

private:
    MsgCardDelegate* m_delegate;
    QMap<int, bool> m_searchSettings;
};

} // namespace Client09
