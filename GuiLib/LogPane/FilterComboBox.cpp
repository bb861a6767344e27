#include "GuiLib/LogPane/FilterComboBox.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QTimer>

#include <utility>

namespace GuiLib {

_FilterComboBox::_FilterComboBox(int section, QWidget* parent)
    : QComboBox(parent)
    , m_section(section)
{
    setMouseTracking(true);
    setDuplicatesEnabled(false);
    connect(this, &QComboBox::editTextChanged, this, &_FilterComboBox::onEditTextChanged);
    connect(model(), &QAbstractItemModel::dataChanged, this, &_FilterComboBox::onDataChanged);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &_FilterComboBox::onRowNumberChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &_FilterComboBox::onRowNumberChanged);
    connect(model(), &QAbstractItemModel::modelReset, this, &_FilterComboBox::onModelReset);
    addItem(noFilteringText());
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QString _FilterComboBox::noFilteringText()
{
    return tr("no filtering");
}

QStringList _FilterComboBox::itemTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts.append(itemText(i));
    return texts;
}

void _FilterComboBox::onEditTextChanged(const QString& text)
{
    if (text != noFilteringText()) {
        m_displacedText.clear();
        emit filterTextChanged(m_section, text);
        return;
    }
    if (!m_displacedText.isEmpty()) {
        // The combo box selected item 0 after inserting the typed text there: keep that text.
        const QString typed = std::exchange(m_displacedText, QString());
        setEditText(typed);
        return;
    }
    emit filterTextChanged(m_section, QString());
    setEditText(QString());
}

void _FilterComboBox::onDataChanged(const QModelIndex&, const QModelIndex&)
{
    emit filterHistoryChanged(m_section, itemTexts());
}

void _FilterComboBox::onRowNumberChanged(const QModelIndex&, int, int)
{
    const int entry = findText(noFilteringText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry > 0) {
        m_displacedText = itemText(0);
        // Forgotten unless the combo box selects item 0 in the same turn of the event loop.
        QTimer::singleShot(0, this, [this] { m_displacedText.clear(); });
        setItemText(entry, itemText(0));
        setItemText(0, noFilteringText());
    }
    emit filterHistoryChanged(m_section, itemTexts());
}

void _FilterComboBox::onModelReset()
{
    emit filterHistoryChanged(m_section, itemTexts());
}

void _FilterComboBox::focusOutEvent(QFocusEvent* event)
{
    const QString text = currentText();
    if (!text.isEmpty() && findText(text, Qt::MatchFixedString) == -1) {
        insertItem(1, text);
        if (view()->hasFocus())
            showPopup();
    }
    QComboBox::focusOutEvent(event);
}

void _FilterComboBox::showPopup()
{
    // The history list may be wider than a narrow column's field: its texts are not cut short.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth());
    QComboBox::showPopup();
}

void _FilterComboBox::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QComboBox::mouseMoveEvent(event);
}

} // namespace GuiLib
