#pragma once

#include "BasicQtGui/Cards/BaseCard.h"

#include <QPixmap>
#include <QStringList>

class TextColumn;
class TextString;
class ViewButton;
class ViewPixmap;
class ViewProgressBar;
class ViewWidgetBase;

// What one sample card shows.
struct SampleJob
{
    QString id;
    QString name;
    QStringList labels;
    QStringList values;
    QPixmap picture;
    int progressPercent = 0;
    QString topCaption;
    QString bottomCaption;
};

// A card laid out the way the jobs pane's job card is: a picture as tall as the card with a
// shadow, the name in bold on the first line, a label column and a value column filling the
// height (continued by two columns at the top when the value column does not fit beside the
// buttons), a progress bar, and two rounded buttons stacked at the right edge. Used by the card
// tests' screenshot and by the card benchmark.
class SampleJobCard : public BaseCard
{
    Q_OBJECT

public:
    // Without a host the card only serves as a layout model.
    explicit SampleJobCard(QWidget* host, int topButtonType = 1);

    ViewWidgetBase* createElement(int kind, QWidget* host) override;
    void layoutElements(const QRect& rect) override;
    // Lays out, then gives the top columns the height above the highest visible button.
    void setGeometry(const QRect& rect, BaseCard* model) override;
    void setFontSize(int lineHeight) override;
    // The hover state of the buttons, top button first.
    bool hitTest(QMouseEvent* event) override;

    // Fills the texts; cards are refilled before every paint, as the jobs pane does.
    void fill(const SampleJob& job);
    // Highlights the terms in the name and the values; the card keeps the list.
    void setSearchTerms(const QStringList& terms);

    ViewButton* topButton() const { return m_topButton; }
    ViewButton* bottomButton() const { return m_bottomButton; }
    TextString* name() const { return m_name; }
    TextColumn* labels() const { return m_labels; }
    TextColumn* values() const { return m_values; }

private:
    template <typename Element>
    Element* create(int kind, QWidget* host)
    {
        return static_cast<Element*>(createElement(kind, host));
    }

    int m_fontSize = 14;
    ViewButton* m_bottomButton;
    ViewButton* m_topButton;
    ViewPixmap* m_picture;
    TextColumn* m_labels;
    TextColumn* m_values;
    TextColumn* m_topLabels;
    TextColumn* m_topValues;
    ViewProgressBar* m_progress;
    TextString* m_name;
    QStringList m_searchTerms;
    QPixmap m_buttonPicture;
};
