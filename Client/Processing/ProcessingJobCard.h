#pragma once

#include "BasicQtGui/Cards/BaseCard.h"
#include "Client/JobsPane/JobFields.h"

#include <QList>
#include <QPixmap>

class JobInfo09;
class QAction;
class TextColumn;
class TextString;
class ViewButton;
class ViewPixmap;

namespace Client09 {

// The painted card of one job in the processing dialog: a foldable preview picture, the View, Edit
// and More Actions links with the action menu's arrow, the file name with a lock picture, and a
// column of captions beside a column of values. It has no widget of its own: its host (the
// JobCardLabel) forwards the mouse and tool-tip events of the card host protocol
// (CardHostProtocol.h), and on every paint calls updateTexts, updateButtons, setGeometry and
// paint. The buttons follow mouse moves. Texts that come from the server (job name, lock owner,
// values) reach the host's tool tip as plain text. Main thread only.
class ProcessingJobCard : public BaseCard
{
    Q_OBJECT

public:
    // What the card asks of its job, by actionPressed: the entries of the More Actions menu
    // (SaveCopyAction to SaveReportAction, each an action()), then the View and Edit links. The host
    // label hands them on and the processing dialog carries them out (ProcessingDialog::runCardAction):
    // a new action is a value here, its control on the card, and its case there.
    enum CardAction {
        SaveCopyAction,
        RevertAction,
        LockAction,
        UnlockAction,
        ReplaceAction,
        ViewReportAction,
        SaveReportAction,
        ViewAction,
        EditAction,
    };
    Q_ENUM(CardAction)

    // The host must outlive the card; it is updated when the preview folds or unfolds.
    explicit ProcessingJobCard(QWidget* host);
    ~ProcessingJobCard() override;

    // Buttons follow the host's presses, releases and moves; buttons, texts and columns answer
    // its tool-tip requests.
    ViewWidgetBase* createElement(int kind, QWidget* host) override;
    void layoutElements(const QRect& rect) override;
    // Sizes the two columns and the file name for the width, around the base's layout.
    void setGeometry(const QRect& rect, BaseCard* model) override;
    // The card's font size: the columns' line height; it also sizes the pictures and columns.
    void setFontSize(int size) override;

    // Fills the texts, the lock picture and the enabled actions from the job; a picture, when
    // given, becomes the preview (otherwise the preview keeps the one it had).
    virtual void updateTexts(const JobInfo09& job, const QPixmap* picture);
    // The height the card needs to show all its lines at the line height when laid out at the width.
    int heightForLines(int width, int lineHeight);
    // The width at which the captions, the values, the file name with its lock picture and the
    // links' row show whole in the host's font, for the texts last filled in.
    int widthForTexts() const;
    // View, More Actions, the lock picture and the arrow are active unless actions are disabled;
    // Edit also needs the job to allow it.
    void updateButtons(bool actionsDisabled);

    // The menu entry of an action of the More Actions menu.
    QAction* action(CardAction kind) const { return m_actions.at(kind); }
    // What the More Actions menu offers now, in its order.
    QList<QAction*> menuActions() const;
    bool isPreviewUnfolded() const { return m_previewUnfolded; }
    int fontSize() const { return m_fontSize; }

    ViewPixmap* preview() const { return m_preview; }
    TextColumn* labelColumn() const { return m_labels; }
    TextColumn* valueColumn() const { return m_values; }
    ViewButton* viewButton() const { return m_view; }
    ViewButton* editButton() const { return m_edit; }
    ViewButton* moreActionsButton() const { return m_moreActions; }
    ViewButton* arrowButton() const { return m_arrow; }
    ViewButton* previewToggle() const { return m_previewToggle; }
    ViewButton* lockButton() const { return m_lock; }
    TextString* fileName() const { return m_fileName; }

signals:
    void actionPressed(Client09::ProcessingJobCard::CardAction action);

public slots:
    // Runs the action menu at the cursor.
    void moreActionsPressedHandler();
    // Folds the preview away, or unfolds it to 140 x 140.
    void previewPressedHandler();

private:
    template <typename Element>
    Element* create(int kind)
    {
        return static_cast<Element*>(createElement(kind, m_host));
    }
    void createElements();
    void createActions();
    // A line: the caption and the column's text of the job, as the jobs table shows it.
    void appendLine(const QString& caption, const JobInfo09& job, JobColumn column);
    void appendBlankLine();
    void appendTexts(const QString& caption, const QString& value);
    // The font the host paints the card with (the application font without a host).
    QFont hostFont() const;
    // The caption column: its standard width for the font size, or its widest caption.
    int labelWidth() const;
    // View, Edit and More Actions with the room between them.
    int linksWidth() const;
    // The file name whole, rounded up: a name cut by a fraction of a pixel would lose its last
    // letters to the ellipsis.
    int fileNameWidth() const;

    QWidget* m_host;
    int m_fontSize = 14;
    bool m_previewUnfolded = true;
    bool m_editAllowed = false;
    QList<QAction*> m_actions;
    QPixmap m_arrowPicture;

    ViewPixmap* m_preview = nullptr;
    TextColumn* m_labels = nullptr;
    TextColumn* m_values = nullptr;
    ViewButton* m_view = nullptr;
    ViewButton* m_edit = nullptr;
    ViewButton* m_moreActions = nullptr;
    ViewButton* m_arrow = nullptr;
    ViewButton* m_separator = nullptr;
    ViewButton* m_previewToggle = nullptr;
    TextString* m_previewCaption = nullptr;
    TextString* m_fileNameCaption = nullptr;
    ViewButton* m_lock = nullptr;
    TextString* m_fileName = nullptr;
};

} // namespace Client09
