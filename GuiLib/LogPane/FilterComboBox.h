#pragma once

#include <QComboBox>

namespace GuiLib {

// The filter field of one column of the filter header: an editable combo box whose item 0 is
// always "no filtering" (choosing it clears the filter) and whose other items are the history of
// filter texts (at most nine). A text left in the field on leaving it joins the history.
class _FilterComboBox : public QComboBox
{
    Q_OBJECT

public:
    _FilterComboBox(int section, QWidget* parent);

    // The translated text of item 0.
    static QString noFilteringText();
    // All item texts, "no filtering" included.
    QStringList itemTexts() const;

    void showPopup() override;

signals:
    void filterTextChanged(int section, const QString& text);
    // All item texts, "no filtering" included.
    void filterHistoryChanged(int section, const QStringList& items);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private slots:
    void onEditTextChanged(const QString& text);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void onRowNumberChanged(const QModelIndex& parent, int first, int last);
    void onModelReset();

private:
    int m_section;
    // The text that the "no filtering" entry displaced from item 0; the combo box selects item 0
    // right after inserting a text there, which must not read as choosing "no filtering".
    QString m_displacedText;
};

} // namespace GuiLib
