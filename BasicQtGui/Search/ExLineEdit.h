#pragma once

#include <QWidget>

class ClearButton;
class QLineEdit;
class QStyleOptionFrame;

// The two builds of the search field. The pack installer's shows its inactive text as the line
// edit's placeholder, and its composite neither tracks the mouse, nor accepts drops, nor is the
// line edit's focus proxy; the client's stores the inactive text only.
enum class SearchFieldVariant { Client, PackInstaller };

// A frameless line edit inside a painted rounded frame, with a widget at its left (set by the
// subclass before the first resize) and a round clear button at its right. Keys, input-method
// events and focus changes that reach the composite go on to the line edit.
class ExLineEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString inactiveText READ inactiveText WRITE setInactiveText)

public:
    explicit ExLineEdit(QWidget* parent = nullptr, SearchFieldVariant variant = SearchFieldVariant::Client);

    QLineEdit* lineEdit() const { return m_lineEdit; }
    ClearButton* clearButton() const { return m_clearButton; }

    QWidget* leftWidget() const { return m_leftWidget; }
    // The widget becomes a child of the field; placed at once when the field is visible.
    void setLeftWidget(QWidget* widget);

    QString inactiveText() const;
    // The pack installer's field widens to show its placeholder whole (see setLeastWidth).
    void setInactiveText(const QString& text);
    // The field's fixed width: `width`, or for the pack installer what its placeholder needs whole
    // beside the search and clear buttons when that is more.
    void setLeastWidth(int width);

    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initStyleOption(QStyleOptionFrame* option) const;
    void updateGeometries();
    void fitWidth();

    const SearchFieldVariant m_variant;
    QWidget* m_leftWidget = nullptr;
    QLineEdit* m_lineEdit;
    ClearButton* m_clearButton;
    QString m_inactiveText;
    int m_leastWidth = 0;
};
