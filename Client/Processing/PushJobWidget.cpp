/*
 * Shows a caption, an icon and one of two stacked choosers for a job's push connections. setJob
 * stores the job and fills either the check list or the drop-down, and the page left current is
 * the one selectedConnections reads later. A user's change arrives through listItemChanged or
 * comboItemChanged, while a refill runs with the chooser's signals blocked and reports through
 * setHasSelection. Both paths update m_hasSelection before emitting, so a receiver that asks
 * hasSelection() gets the value it was sent.
 */
#include "Client/Processing/PushJobWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace Client09 {

PushJobWidget::PushJobWidget(QWidget* parent)
    : QWidget(parent)
    , m_list(new QListWidget(this))
    , m_combo(new QComboBox(this))
    , m_pages(new QStackedWidget(this))
    , m_caption(new QLabel(tr("Route to "), this))
    , m_icon(new QLabel(this))
{
    m_list->setObjectName(QStringLiteral("RouteList"));
    m_combo->setObjectName(QStringLiteral("RouteChoice"));
    m_combo->setEditable(false);
    m_combo->setMaximumHeight(25);
    m_pages->addWidget(m_list);
    m_pages->addWidget(m_combo);

    // The width hint is taken once, so the caption column stays as narrow as this text and the
    // spare width goes to the chooser.
    m_caption->setMaximumWidth(m_caption->sizeHint().width());
    m_icon->setPixmap(QPixmap(QStringLiteral(":/PxClient/Images/img_RouteIcon.png")));
    m_icon->setMaximumWidth(25);

    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("PushJobLayout"));
    layout->addWidget(m_caption, 0, 0);
    layout->addWidget(m_icon, 0, 1);
    layout->addWidget(m_pages, 0, 2);
    layout->setColumnStretch(0, 0);
    layout->setColumnStretch(1, 0);
    layout->setColumnStretch(2, 2);

    connect(m_list, &QListWidget::itemChanged, this, &PushJobWidget::listItemChanged);
    connect(m_combo, &QComboBox::currentIndexChanged, this, &PushJobWidget::comboItemChanged);
}

void PushJobWidget::setJob(const JobInfo09& job)
{
    m_job = job;
    if (m_job.isAllowMultipleOutputs)
        fillList();
    else
        fillCombo();
}

// Filling announces no intermediate choices: the new content's choice is announced once, when it
// differs from the one before.
void PushJobWidget::fillList()
{
    setMaximumHeight(140);
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (const PushConnection& connection : std::as_const(m_job.pushConnections)) {
            auto* item = new QListWidgetItem(connection.name, m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // QListWidget draws a check box only for an item that has a check state, so the
            // explicit Unchecked is what makes the box appear.
            item->setCheckState(Qt::Unchecked);
        }
        if (m_list->count() == 1)
            m_list->item(0)->setCheckState(Qt::Checked);
    }
    m_pages->setCurrentWidget(m_list);
    setHasSelection(listHasCheckedItem());
}

void PushJobWidget::fillCombo()
{
    setMaximumHeight(50);
    {
        const QSignalBlocker blocker(m_combo);
        m_combo->clear();
        for (const PushConnection& connection : std::as_const(m_job.pushConnections))
            m_combo->addItem(connection.name);
        // A drop-down selects the first item added to it by itself, so with several connections
        // the index must be set back to -1. An empty job ends at -1 too.
        m_combo->setCurrentIndex(m_combo->count() == 1 ? 0 : -1);
    }
    m_pages->setCurrentWidget(m_combo);
    setHasSelection(m_combo->currentIndex() != -1);
}

QStringList PushJobWidget::selectedConnections() const
{
    QStringList names;
    // The current page decides, because the hidden chooser can still hold the names of an earlier
    // job.
    if (m_pages->currentWidget() == m_combo) {
        if (m_combo->currentIndex() != -1)
            names << m_combo->currentText();
        return names;
    }
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        if (item->checkState() == Qt::Checked)
            names << item->text();
    }
    return names;
}

void PushJobWidget::listItemChanged(QListWidgetItem*)
{
    // The whole list is scanned because the changed item alone does not decide: with two items
    // checked, unchecking one still gives true.
    const bool selected = listHasCheckedItem();
    m_hasSelection = selected;
    emit connectionsChanged(selected);
}

void PushJobWidget::comboItemChanged(int index)
{
    const bool selected = index != -1;
    m_hasSelection = selected;
    emit connectionsChanged(selected);
}

bool PushJobWidget::listHasCheckedItem() const
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            return true;
    }
    return false;
}

void PushJobWidget::setHasSelection(bool selected)
{
    // Only the yes or no is compared: going from one connection (true) to three (false) emits
    // once, from three to four (false both times) not at all.
    if (selected == m_hasSelection)
        return;
    m_hasSelection = selected;
    emit connectionsChanged(selected);
}

} // namespace Client09
