#include "GuiLib/LogPane/FilterComboBox.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>

namespace GuiLib {

namespace {

// Marks the items after the history: the separator, the values and the count of values left out.
constexpr int kItemKindRole = Qt::UserRole + 1;
enum ItemKind { HistoryItem = 0, SeparatorItem, ValueItem, LeftOutItem };

} // namespace

FilterComboBox::FilterComboBox(int section, QWidget* parent)
    : QComboBox(parent)
    , m_section(section)
{
    setMouseTracking(true);
    setDuplicatesEnabled(false);
    setEditable(true);
    // Enter puts a text into the history itself: the combo box's own insertion would sort it in
    // among the values.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxCount(1 + kMaximumHistory + 1 + kMaximumValues + 1);
    setMaxVisibleItems(maxCount());
    connect(this, &QComboBox::editTextChanged, this, &FilterComboBox::onEditTextChanged);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &FilterComboBox::onReturnPressed);
    connect(model(), &QAbstractItemModel::dataChanged, this, &FilterComboBox::onDataChanged);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &FilterComboBox::onRowNumberChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &FilterComboBox::onRowNumberChanged);
    connect(model(), &QAbstractItemModel::modelReset, this, &FilterComboBox::onModelReset);
    addItem(noFilteringText());
}

QString FilterComboBox::noFilteringText()
{
    return tr("no filtering");
}

int FilterComboBox::historyEnd() const
{
    for (int i = 1; i < count(); ++i) {
        if (itemData(i, kItemKindRole).toInt() != HistoryItem)
            return i;
    }
    return count();
}

bool FilterComboBox::isHistoryFull() const
{
    return historyEnd() - 1 >= kMaximumHistory;
}

QStringList FilterComboBox::historyTexts() const
{
    QStringList texts;
    const int end = historyEnd();
    for (int i = 0; i < end; ++i)
        texts.append(itemText(i));
    return texts;
}

QStringList FilterComboBox::valueTexts() const
{
    QStringList texts;
    for (int i = historyEnd(); i < count(); ++i) {
        if (itemData(i, kItemKindRole).toInt() == ValueItem)
            texts.append(itemText(i));
    }
    return texts;
}

void FilterComboBox::announceHistory()
{
    if (!m_quiet)
        emit filterHistoryChanged(m_section, historyTexts());
}

void FilterComboBox::onEditTextChanged(const QString& text)
{
    if (m_quiet)
        return;
    if (text != noFilteringText()) {
        emit filterTextChanged(m_section, text);
        return;
    }
    emit filterTextChanged(m_section, QString());
    setEditText(QString());
}

void FilterComboBox::onDataChanged(const QModelIndex&, const QModelIndex&)
{
    announceHistory();
}

void FilterComboBox::onRowNumberChanged(const QModelIndex&, int, int)
{
    if (m_quiet)
        return;
    {
        QScopedValueRollback<bool> quiet(m_quiet, true);
        const int entry = findText(noFilteringText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (entry > 0) {
            setItemText(entry, itemText(0));
            setItemText(0, noFilteringText());
        }
        // The oldest entries give way; the field keeps its text even when one of them was current.
        const QString text = currentText();
        while (historyEnd() - 1 > kMaximumHistory)
            removeItem(historyEnd() - 1);
        if (currentText() != text)
            setEditText(text);
    }
    announceHistory();
}

void FilterComboBox::onModelReset()
{
    announceHistory();
}

bool FilterComboBox::joinsHistory(const QString& text) const
{
    if (text.isEmpty() || historyTexts().contains(text, Qt::CaseInsensitive))
        return false;
    const int current = currentIndex();
    return current < historyEnd() || itemText(current) != text;
}

void FilterComboBox::onReturnPressed()
{
    const QString text = currentText();
    if (!joinsHistory(text) || isHistoryFull())
        return;
    // In alphabetical order among the history entries.
    int index = 1;
    const int end = historyEnd();
    while (index < end && text.compare(itemText(index), Qt::CaseInsensitive) >= 0)
        ++index;
    insertItem(index, text);
    setCurrentIndex(index);
}

void FilterComboBox::focusOutEvent(QFocusEvent* event)
{
    const QString text = currentText();
    if (joinsHistory(text)) {
        insertItem(1, text);
        if (view()->hasFocus())
            showPopup();
    }
    QComboBox::focusOutEvent(event);
}

void FilterComboBox::appendHistory(const QStringList& entries)
{
    for (const QString& entry : entries) {
        if (isHistoryFull())
            return;
        if (entry == noFilteringText() || historyTexts().contains(entry, Qt::CaseInsensitive))
            continue;
        insertItem(historyEnd(), entry);
    }
}

void FilterComboBox::clearHistory()
{
    const QString text = currentText();
    {
        QScopedValueRollback<bool> quiet(m_quiet, true);
        while (historyEnd() > 1)
            removeItem(1);
    }
    showFilterText(text);
    announceHistory();
}

void FilterComboBox::showFilterText(const QString& text)
{
    const int item = historyTexts().indexOf(text);
    if (item >= 0)
        setCurrentIndex(item);
    else
        setEditText(text);
}

void FilterComboBox::setColumnValues(const QStringList& ranked)
{
    m_rankedValues = ranked;
    m_valuesPending = true;
    if (!view()->isVisible())
        applyColumnValues();
}

void FilterComboBox::applyColumnValues()
{
    m_valuesPending = false;
    QStringList shown = m_rankedValues.mid(0, kMaximumValues);
    std::sort(shown.begin(), shown.end(), [](const QString& left, const QString& right) {
        const int order = left.compare(right, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : left < right;
    });
    const int leftOut = int(m_rankedValues.size() - shown.size());
    const int end = historyEnd();
    const int itemsAfterHistory = shown.isEmpty() ? 0 : 1 + int(shown.size()) + (leftOut > 0 ? 1 : 0);
    const QString leftOutText = tr("%n more: type to filter", nullptr, leftOut);
    if (shown == valueTexts() && count() - end == itemsAfterHistory && (leftOut == 0 || itemText(count() - 1) == leftOutText))
        return;

    const QString text = currentText();
    const int cursor = lineEdit()->cursorPosition();
    QScopedValueRollback<bool> quiet(m_quiet, true);
    while (count() > end)
        removeItem(count() - 1);
    if (!shown.isEmpty()) {
        insertSeparator(count());
        setItemData(count() - 1, SeparatorItem, kItemKindRole);
        for (const QString& value : std::as_const(shown)) {
            addItem(value);
            setItemData(count() - 1, ValueItem, kItemKindRole);
        }
        if (leftOut > 0) {
            addItem(leftOutText);
            setItemData(count() - 1, LeftOutItem, kItemKindRole);
            if (auto* items = qobject_cast<QStandardItemModel*>(model()))
                items->item(count() - 1)->setEnabled(false);
        }
    }
    if (currentText() != text) {
        // The chosen value went with the old list: the field keeps its text, and the filter with it.
        const int value = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        setCurrentIndex(value >= end ? value : 0);
        setEditText(text);
        lineEdit()->setCursorPosition(cursor);
    }
}

void FilterComboBox::showPopup()
{
    // The list may be wider than a narrow column's field: its texts are not cut short.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth());
    QComboBox::showPopup();
}

void FilterComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // After the popup has handed on the item picked from it.
    if (m_valuesPending) {
        QTimer::singleShot(0, this, [this] {
            if (m_valuesPending && !view()->isVisible())
                applyColumnValues();
        });
    }
}

void FilterComboBox::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QComboBox::mouseMoveEvent(event);
}

} // namespace GuiLib
