/*
 * Sets up the message table and keeps its header between sessions: the destructor stores the
 * layout, the filter history and whether the user set the widths, and restoreHeaderState reads
 * them back. The rest works on the current cell or on the header, whose filters act through the
 * MessageFilterModel. With another model, or none, the steps that need that proxy are skipped.
 */
#include "Client/MessagesPane/MsgTableView.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "Client/MessagesPane/MessageFilterModel.h"
#include "GuiLib/LogPane/FilterHeaderView.h"
#include "GuiLib/LogPane/LineEditDelegate.h"
#include "GuiLib/LogPane/LogFilters.h"
#include "GuiLib/LogPane/VerticalHeader.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QSettings>

namespace Client09 {

namespace {

const QString kHeaderStateKey = QStringLiteral("Messages/Header/State");
const QString kHeaderHistoryKey = QStringLiteral("Messages/Header/History");
// Whether the saved widths are the user's (not a fitting's).
const QString kWidthsSetByUserKey = QStringLiteral("Messages/Header/WidthsSetByUser");
constexpr int kRowHeight = 16;

} // namespace

MsgTableView::MsgTableView(QWidget* parent)
    : QTableView(parent)
    , m_header(new GuiLib::FilterHeaderView(this))
{
    auto* rows = new GuiLib::VerticalHeader(this);
    rows->setDefaultSectionSize(kRowHeight);
    // The minimum equals the default, so rows sized to their contents never fall below 16 pixels
    // either.
    rows->setMinimumSectionSize(kRowHeight);
    rows->hide();
    setVerticalHeader(rows);
    setHorizontalHeader(m_header);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setStretchLastSection(true);
    m_header->setSortIndicator(GuiLib::TimeColumn, Qt::DescendingOrder);
    m_header->setSortIndicatorShown(true);
    m_header->setSectionsClickable(true);
    m_header->setSectionsMovable(true);
    m_header->setHighlightSections(false);
    setAlternatingRowColors(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new GuiLib::LineEditDelegate(this));
}

MsgTableView::~MsgTableView()
{
    QSettings settings;
    // The header has two states: the qualified call stores Qt's section layout, the plain one the
    // filter header's own text. The header is a child of the view and still exists here, as
    // children go only in the base destructors.
    settings.setValue(kHeaderStateKey, m_header->QHeaderView::saveState());
    settings.setValue(kHeaderHistoryKey, m_header->saveState());
    settings.setValue(kWidthsSetByUserKey, ColumnFit::userSetWidths(m_header));
}

void MsgTableView::restoreHeaderState()
{
    const QSettings settings;
    // A value of another type reads as empty, and a damaged state is refused by the header.
    const QByteArray state = settings.value(kHeaderStateKey).toByteArray();
    if (!state.isEmpty())
        m_header->QHeaderView::restoreState(state);
    const QString history = settings.value(kHeaderHistoryKey).toString();
    // Restored after the section layout and before the fitting, which comes last so that it works
    // on the restored columns.
    if (!history.isEmpty())
        m_header->restoreState(history);
    // Columns as wide as their texts, the last taking what is left, until the user sets widths.
    ColumnFit::fitColumnsToTexts(this, m_header, settings.value(kWidthsSetByUserKey, false).toBool());
}

void MsgTableView::setWrapAround(bool wrap)
{
    m_wrap = wrap;
    wrapAroundChange();
}

// Wrapping lets Qt size each row by its contents. Switching the mode back to Fixed keeps the
// heights reached so far, so each row is set to the default of 16 pixels again; a row that had
// grown to 48 would otherwise stay that high.
void MsgTableView::wrapAroundChange()
{
    QHeaderView* rows = verticalHeader();
    if (m_wrap) {
        rows->setSectionResizeMode(QHeaderView::ResizeToContents);
    } else {
        rows->setSectionResizeMode(QHeaderView::Fixed);
        const int rowCount = model() ? model()->rowCount() : 0;
        for (int row = 0; row < rowCount; ++row)
            rows->resizeSection(row, rows->defaultSectionSize());
    }
    viewport()->update();
}

void MsgTableView::copyText()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    QStringList texts;
    // Columns run in the model's order, so the copied text stays the same when the user moves
    // columns on screen. The valid current index above guarantees that there is a model.
    for (int column = 0; column < model()->columnCount(current.parent()); ++column)
        texts << model()->index(current.row(), column, current.parent()).data().toString();
    QApplication::clipboard()->setText(texts.join(QLatin1Char(',')));
}

void MsgTableView::copyThisField()
{
    QApplication::clipboard()->setText(currentIndex().data().toString());
}

void MsgTableView::resetAllFilters()
{
    // The fields are reset before the refresh, so that the model filters with the emptied fields.
    m_header->resetAllFilters();
    if (auto* proxy = qobject_cast<MessageFilterModel*>(model()))
        proxy->RefreshModel();
}

void MsgTableView::clearFilterHistory()
{
    m_header->clearFilterHistory();
}

void MsgTableView::resetColOrder()
{
    // Columns are put in place from the left, so those before the current one are already right
    // and a move only shifts later ones. From the order 2, 0, 1, column 0 moves from position 1 to
    // 0, giving 0, 2, 1; then column 1 moves from 2 to 1, giving 0, 1, 2. moveSection takes
    // positions, resizeColumnToContents the column's own number.
    for (int column = 0; column < m_header->count(); ++column) {
        const int position = m_header->visualIndex(column);
        if (position != column)
            m_header->moveSection(position, column);
        resizeColumnToContents(column);
    }
}

void MsgTableView::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+C does not copy here. The event still goes
    // on to the base, which handles navigation.
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier)
        copyThisField();
    QTableView::keyPressEvent(event);
}

void MsgTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!model() || model()->rowCount() > 0)
        return;
    const auto* proxy = qobject_cast<const MessageFilterModel*>(model());
    const QString text = proxy ? proxy->emptyViewText() : QString();
    if (text.isEmpty())
        return;
    // Opened only after the base has painted, so the text lies on top of the empty table and no
    // two painters are active on the viewport.
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(QFont(QStringLiteral("Verdana"), 14, QFont::Normal));
    painter.setPen(Qt::gray);
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace Client09
