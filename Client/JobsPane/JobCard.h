#pragma once

#include "BasicQtGui/Cards/BaseCard.h"
#include "Client/JobsPane/JobFields.h"

#include <QStringList>
#include <QVector>

#include <array>

class JobInfo09;
class QPixmap;
class QSignalMapper;
class TextColumn;
class TextString;
class ViewButton;
class ViewPixmap;

namespace Client09 {

// The painted card of one job in the jobs pane's card view: the job's picture as tall as the card,
// its name in bold, sixteen text columns of labelled values, an icon that warns that not all
// information fits, and up to three buttons stacked at the right edge.
//
// The columns form pairs (label column, value column). col0/1 … col6/7 fill the card's height side
// by side: status, file, workflow and metadata lines. A status longer than its column (an upload
// whose answer was lost says so there, and the user decides on it) goes on over the lines below
// it, word by word, rather than be cut. col8/9 … col14/15 are their continuations at
// the top of the card above the buttons: column n+8 shows column n's lines while column n does not
// fit. A value column that would pass the Bottom button is hidden; setGeometry then moves lines of
// later pairs into earlier pairs that have room, and shows the warning icon when the last pair in
// use cannot be shown or when a column holds more lines than it can draw.
//
// The buttons are as wide as the widest caption the card gives them itself ("Send again", "Cancel",
// "Process" in the language in force), 75 pixels at least; route names, the server's, show
// shortened on narrower buttons and whole in their tool tips. The buttons and double-clicks send
// texts through the hub's clicked: "Push to:" + job id + ":" +
// connection id, "Process:" + job id, "Cancel:" + job id; the job card view acts on them. The
// delegate refills the texts (updateTexts) before every paint and paints with the view's base card
// as layout model, whose placement every card copies. The view is the card's host
// (CardHostProtocol.h); without one the card serves only as a layout model. Main thread only.
class JobCard : public BaseCard
{
    Q_OBJECT

public:
    explicit JobCard(QWidget* view);
    ~JobCard() override;

    // Buttons follow the view's presses and releases; the buttons, the name and the columns answer
    // its tool-tip requests.
    ViewWidgetBase* createElement(int kind, QWidget* view) override;
    // Anchors the elements once (the placed flag).
    void layoutElements(const QRect& rect) override;
    // Lays out, sizes the columns for the font and the room above the buttons, moves lines between
    // pairs and decides the warning icon, then lays out again.
    void setGeometry(const QRect& rect, BaseCard* model) override;
    // The columns' line height; column widths scale with it.
    void setFontSize(int size) override;
    // The hover state of the Central, Top and Bottom buttons; true at the first that changed.
    bool hitTest(QMouseEvent* event) override;

    // Fills the picture (when given), the id, the name, the lines and the buttons from the job.
    void updateTexts(const JobInfo09& job, const QPixmap* picture, bool withButtons);
    // The name highlights the words when inName; the value columns col1, col3, col5 when inCard.
    void setSearchHighlight(const QStringList& words, bool inName, bool inCard);
    // Whether the texts put lines into the metadata pair (col6/col7).
    bool usesMetadataPair() const;
    // A layout model for cards that leave the metadata pair empty lets the other values take its
    // room; every layout model reserves it by default.
    void setReservesMetadataPair(bool reserves) { m_reservesMetadataPair = reserves; }

    int fontSize() const { return m_fontSize; }
    ViewPixmap* picture() const { return m_picture; }
    ViewButton* topButton() const { return m_topButton; }
    ViewButton* centralButton() const { return m_centralButton; }
    ViewButton* bottomButton() const { return m_bottomButton; }
    TextString* name() const { return m_name; }
    // col0 … col15.
    TextColumn* column(int n) const { return m_columns.value(n); }
    ViewPixmap* missingInfoIcon() const { return m_missingInfo; }

signals:
    // Relayed to the hub's deleteCard; nothing in the card raises it.
    void deleteCard(const QString& id);
    void doubleClick(const QString& text);

public slots:
    // Inside the card's rectangle (not on its border), a job card sends "Process:" + its id.
    void mouseDoubleClick(QMouseEvent* event);

private:
    // Job card lines carry no search kind.
    static constexpr int kNoKind = -1;

    template <typename Element>
    Element* create(int kind, QWidget* view)
    {
        return static_cast<Element*>(createElement(kind, view));
    }
    void anchorColumns();
    // A line of the pair: the label and the column's text of the job, as the jobs table shows it.
    void appendLine(int pair, const QString& label, const JobInfo09& job, JobColumn column);
    // A line of the pair whose value is no column's (a metadata field's).
    void appendTexts(int pair, const QString& label, const QString& value);
    void appendMetadataLines(const QString& metadataXml);
    void compactPairs();
    // Spreads the status over as many lines of pair 0 as a value column of the width needs.
    void wrapStatus(float valueWidth);
    // The buttons as wide as the card's own captions need (layout models only).
    void fitButtonsToCaptions();
    // The width the value columns may take beyond the standard one: the free room between the last
    // pair that fits and the buttons, shared out, at most doubling them. The metadata pair counts
    // only while the card reserves it.
    float valueWidening(float standardWidth) const;
    // A label longer than the label width (a language's longer words) takes what it lacks from its
    // value, whose right edge stays.
    void fitLabels();
    void updateMissingInfoIcon();
    bool linesLeftOut() const;
    void updateButtons(const JobInfo09& job, bool withButtons);
    // Shows the button with the caption, sending the text when clicked.
    void showButton(ViewButton* button, const QString& caption, const QString& text);

    int m_fontSize = 14;
    ViewPixmap* m_picture;
    ViewButton* m_topButton;
    ViewButton* m_centralButton;
    ViewButton* m_bottomButton;
    TextString* m_name;
    ViewPixmap* m_missingInfo;
    QVector<TextColumn*> m_columns;
    QSignalMapper* m_mapper;
    QStringList m_searchWords;
    // col6 and col7 hold the job's read-only metadata fields.
    bool m_carriesMetadata = false;
    // The pairs the texts put lines into.
    std::array<bool, 4> m_filledPairs {};
    bool m_reservesMetadataPair = true;
    // How many lines of pair 0 the status takes.
    int m_statusLines = 1;
};

} // namespace Client09
