#pragma once

#include <QMenu>

// The search field's menu of checkable search settings. A mouse release with exactly the Control
// modifier toggles the entry under the mouse and announces it (triggered) without closing the menu,
// so several settings can be changed in one go; any other release behaves as in QMenu.
class SearchWidgetMenu : public QMenu
{
    Q_OBJECT

public:
    explicit SearchWidgetMenu(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
