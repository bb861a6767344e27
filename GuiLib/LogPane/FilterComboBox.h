#pragma once

#include <QComboBox>
#include <QStringList>

namespace GuiLib {

// The filter field of one column of the filter header: an editable combo box whose item 0 is
// always "no filtering" (choosing it clears the filter), followed by the history of filter texts
// (at most nine) and, after a separator, the column's values (at most kMaximumValues of them,
// sorted; a disabled last item counts the values left out). A text left in the field on leaving
// it, or entered with Enter, joins the history unless a history item already holds it (case
// aside) or it is the value picked from the list; only the history is announced and saved, the
// values come and go with the messages.
//
// The values are replaced only while the popup is closed (at the latest right after it closes), so
// the list the user picks from never moves under the pointer; replacing them keeps the field's
// text and announces nothing.
class FilterComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kMaximumHistory = 9;
    static constexpr int kMaximumValues = 30;

    FilterComboBox(int section, QWidget* parent);

    // The translated text of item 0.
    static QString noFilteringText();
    // The texts of "no filtering" and the history, in item order.
    QStringList historyTexts() const;
    // The values offered, in item order.
    QStringList valueTexts() const;

    // Appends history entries that no item holds yet, as far as the limit allows.
    void appendHistory(const QStringList& entries);
    // Removes the whole history; the field's text and the values stay.
    void clearHistory();
    // Selects the history item that equals `text` (exact, case-sensitive), otherwise puts `text`
    // into the field.
    void showFilterText(const QString& text);
    // The column's values, most common first (LogRoles::FilterValues): the first kMaximumValues
    // of them are offered.
    void setColumnValues(const QStringList& ranked);

    void showPopup() override;
    void hidePopup() override;

signals:
    void filterTextChanged(int section, const QString& text);
    // The texts of "no filtering" and the history.
    void filterHistoryChanged(int section, const QStringList& items);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private slots:
    void onEditTextChanged(const QString& text);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void onRowNumberChanged(const QModelIndex& parent, int first, int last);
    void onModelReset();
    void onReturnPressed();

private:
    // One past the last history item: the separator's index, or the item count without values.
    int historyEnd() const;
    bool isHistoryFull() const;
    bool joinsHistory(const QString& text) const;
    void insertHistory(int index, const QString& text);
    void applyColumnValues();
    void announceHistory();

    int m_section;
    // The ranked values last given, and whether they still wait to be shown.
    QStringList m_rankedValues;
    bool m_valuesPending = false;
    // While the box changes its own items and text: nothing is announced.
    bool m_quiet = false;
};

} // namespace GuiLib
