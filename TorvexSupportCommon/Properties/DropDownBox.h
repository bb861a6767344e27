#pragma once

#include <QComboBox>
#include <QString>

namespace TorvexSupportCommon {

// The drop-down list of a Boolean ("Yes", "No") or enumerated ("enum:a;b") property value. Item 0
// is an empty item, hidden in the popup, that stands for "no value"; the value items follow, each
// with its key as Qt::UserRole data and as text the key translated in the context "PropertyEnums"
// (untranslated for "UserInterface/Language"), elided at the right to the list's width, again at
// every resize (the list may be narrower than its texts). While no value item is current, a placeholder text (QComboBox::placeholderText)
// shows half-transparent. Main thread only.
class DropDownBox : public QComboBox
{
    Q_OBJECT

public:
    DropDownBox(const QString& tagName, QWidget* parent);

    // Appends the value items of the value type.
    void fill(const QString& valueType);
    // As wide as its widest text needs whole (its items show their texts elided to the width it has).
    QSize sizeHint() const override;
    // Room for the ellipsis only: the item texts follow the width, so the list can be as narrow
    // as the cell or row it sits in.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The key's text, whole, and as shown in the list's edit field's width.
    QString wholeText(const QString& key) const;
    QString shownText(const QString& key) const;
    // The width of the edit field, where the items' texts show, at the list's present size.
    int editFieldWidth() const;
    void elideItems();

    const QString m_tagName;
};

} // namespace TorvexSupportCommon
