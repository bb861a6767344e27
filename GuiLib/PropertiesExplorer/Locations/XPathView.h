#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QTextEdit;
class QToolBar;

namespace GuiLib {

class XMLHighlighter;
class XmlItem;

// A dataset's XML as read-only text for XPath expressions: marks the node (or attribute) last
// selected, steps among its siblings with "<<", "<", ">", ">>" and a position counter ("2/3"), and
// offers "Auto-indent" (the owner re-reads the document re-indented) and "Color-code" (an
// XMLHighlighter). Both choices are kept in the host's settings
// ("Editors/BuildLocationPath_AutoIndent", "Editors/BuildLocationPath_ColorCode"), read at
// construction and written at destruction. The view does not hold the model of the items.
// Object names: "xpathText", "counterLabel", "autoIndentBox", "colorCodeBox". Main thread only;
// IAppProxy::instance() must be set.
class XPathView : public QWidget
{
    Q_OBJECT

public:
    explicit XPathView(QWidget* parent);
    ~XPathView() override;

    void setText(const QString& text);
    // Marks the item on its line (its element's line for an attribute) and updates counter and
    // buttons; null clears the mark. A line beyond the text keeps the previous selection.
    void setCurrentItem(XmlItem* item);
    XmlItem* currentItem() const { return m_currentItem; }
    bool isAutoIndent() const;

signals:
    void autoIndentChanged(bool checked);
    // After a navigation button: the (possibly unchanged) current item.
    void selectionChanged(XmlItem* item);

protected slots:
    void controlBarActionClicked();

private:
    QAction* addNavigation(const QString& text, const char* data);
    void updateControls();

    QToolBar* m_toolBar;
    QAction* m_first;
    QAction* m_previous;
    QLabel* m_counter;
    QAction* m_next;
    QAction* m_last;
    QCheckBox* m_autoIndent;
    QCheckBox* m_colorCode;
    QTextEdit* m_text;
    XMLHighlighter* m_highlighter;
    XmlItem* m_currentItem = nullptr;
};

} // namespace GuiLib
