#include "Kitwrangler/Window/GSelectableTreeWidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTreeWidgetItem>

namespace Korvane {

GSelectableTreeWidget::GSelectableTreeWidget(
    QWidget* parent, QTreeWidgetItem* row, const QPalette& palette, QLayout* layout)
    : QWidget(parent)
    , m_row(row)
    , m_palette(palette)
    , m_inner(new QWidget(this))
{
    m_inner->setAutoFillBackground(true);
    m_inner->setBackgroundRole(QPalette::Base);
    m_inner->setLayout(layout);
    auto* frame = new QHBoxLayout(this);
    frame->setContentsMargins(1, 1, 1, 1);
    frame->addWidget(m_inner);
}

void GSelectableTreeWidget::paintEvent(QPaintEvent* event)
{
    QPalette working = QApplication::palette(this);
    if (m_row->isSelected()) {
        if (window()->isActiveWindow()) {
            working.setColor(
                QPalette::Active, QPalette::Text, m_palette.color(QPalette::Active, QPalette::HighlightedText));
            working.setColor(QPalette::Active, QPalette::Base, m_palette.color(QPalette::Active, QPalette::Highlight));
        } else {
            working.setColor(
                QPalette::Active, QPalette::Text, m_palette.color(QPalette::Inactive, QPalette::HighlightedText));
            working.setColor(
                QPalette::Active, QPalette::Base, m_palette.color(QPalette::Inactive, QPalette::Highlight));
            working.setColor(
                QPalette::Inactive, QPalette::Text, working.color(QPalette::Inactive, QPalette::HighlightedText));
            working.setColor(
                QPalette::Inactive, QPalette::Base, working.color(QPalette::Inactive, QPalette::Highlight));
        }
    }
    setPalette(working);
    QWidget::paintEvent(event);
}

} // namespace Korvane
