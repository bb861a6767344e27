#pragma once

#include <QAbstractButton>

class QMenu;

// The magnifier at the left of the search field. A left-button press opens its menu (when it has
// one) below the field; with a menu it also shows a small drop-down arrow.
class SearchButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SearchButton(QWidget* parent = nullptr);

    QMenu* menu() const { return m_menu; }
    void setMenu(QMenu* menu) { m_menu = menu; update(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QMenu* m_menu = nullptr;
};
