#pragma once

#include <QPalette>
#include <QWidget>

class QLayout;
class QTreeWidgetItem;

namespace Korvane {

// The frame a pack's card sits in inside the pack tree: it paints the card in the tree's selection
// colours while its row is selected. The card's labels draw with the Text role on the Base role,
// which the frame swaps for the highlight colours.
class GSelectableTreeWidget : public QWidget
{
    Q_OBJECT

public:
    // Takes over layout (the card's contents); palette gives the selection colours.
    GSelectableTreeWidget(QWidget* parent, QTreeWidgetItem* row, const QPalette& palette, QLayout* layout);

    QTreeWidgetItem* Row() const { return m_row; }
    QWidget* Inner() const { return m_inner; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTreeWidgetItem* m_row;
    QPalette m_palette;
    QWidget* m_inner;
};

} // namespace Korvane
