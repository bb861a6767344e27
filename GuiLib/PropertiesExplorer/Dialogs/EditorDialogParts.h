#pragma once

#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <initializer_list>

class QAbstractItemView;
class QDialog;
class QFrame;
class QHBoxLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QSplitter;
class QWidget;

namespace GuiLib {
class SampleJobsView;
}

// The pieces the property-editor dialogs share. Main thread only.
namespace GuiLib::EditorDialogParts {

// A sunken panel line 4 pixels thick: across the dialog (Qt::Horizontal) or down it (Qt::Vertical).
QFrame* separator(Qt::Orientation orientation, QWidget* parent);

// A word-wrapped label showing `text` as plain text (descriptions come from property definitions).
QLabel* wrappedLabel(const QString& text, QWidget* parent);

// The red sign of an error line.
QLabel* errorIcon(QWidget* parent);

// A label showing `text` as plain text (names and messages from the catalogue, the host or the user).
QLabel* plainLabel(const QString& text, QWidget* parent);

// The sunken line that shows a sample value as plain text, `lines` lines of text high; a long value
// is cut at the edge rather than widening the dialog.
QLabel* sampleValueDisplay(QWidget* parent, double lines);

// The sample jobs the host offers to try a result on (IAppProxy::sampleJobs): their files, what
// the host says of each, and the flow they belong to.
struct OfferedSampleJobs
{
    QList<QFileInfo> jobs;
    QMap<QString, QString> jobInfo;
    QString flowId;
};
OfferedSampleJobs offeredSampleJobs();
// The table of `offered` in which the user picks the job an editor tries its result on:
// "sampleJobsView", 75 pixels high, in the location-path layout or the other (SampleJobsView).
SampleJobsView* sampleJobsTable(const OfferedSampleJobs& offered, QWidget* dialog, bool locationPathLayout);

// A section title: light text on a dark band, margin 4, in the dialog's font made bold and 4
// points larger (8 + 4 when the dialog's point size is unknown).
QLabel* titleLabel(const QString& text, QWidget* dialog);

// Gives every label the minimum width of the widest text among them plus 12 pixels, so the
// editors beside them line up.
void alignLabelWidths(const QList<QLabel*>& labels);

// A row of a stretch followed by `widgets`, as the button rows at the foot of the dialogs.
QHBoxLayout* rowAfterStretch(std::initializer_list<QWidget*> widgets);
// The foot of an editor dialog: a stretch, OK's note ("okReason", a ReasonNote), `ok` and `cancel`,
// both as wide as the wider of their size hints; Return in a field presses `ok` while it is enabled
// (DialogButtons::returnPresses), never Cancel or another button. The note keeps OK off, saying
// why, while a field of the dialog refuses its text (FieldRefusal); the dialog switches OK through
// the note alone (ReasonNote::of(ok)).
QHBoxLayout* okCancelRow(QDialog* dialog, QPushButton* ok, QPushButton* cancel);
// The foot of an editor dialog that tells what keeps OK off beside its buttons: `message` (an error
// sign and its text), a stretch, OK's note as in okCancelRow, `ok` and `cancel`, both as wide as
// the wider of their size hints; Return in a field presses `ok` while it is enabled
// (DialogButtons::returnPresses), never Cancel or another button. The dialog's own rule turns OK
// off through the note without a note of its own (ReasonNote::setOffWithoutNote), its message
// saying why.
QHBoxLayout* messageAndButtonsRow(QDialog* dialog, std::initializer_list<QWidget*> message, QPushButton* ok,
                                  QPushButton* cancel);
// A row of `widgets` followed by a stretch, as a label and its editor.
QHBoxLayout* rowBeforeStretch(std::initializer_list<QWidget*> widgets);

// The top of a dialog that edits a list beside an item editor: `left` (its natural width), a
// vertical separator, and `right`, which takes the remaining width.
QHBoxLayout* sideBySide(QLayout* left, QLayout* right, QWidget* parent);

// The splitter between a list and the editor beside it: "splitter", holding `left` (its natural
// width) and `right` (the extra width), neither of which the user can collapse. The left pane's
// layout ends a layout's spacing before the handle, so that the texts over the two panes never run
// together.
QSplitter* sideBySideSplitter(QWidget* left, QWidget* right, QWidget* parent);

// Makes `size` the dialog's first and smallest size, widened or heightened to what its layout
// needs where the content does not fit (a larger font, a longer translation).
void setDefaultSize(QDialog* dialog, const QSize& size);

// The name rule of the dialogs that list named records: two names are the same when they are equal
// without regard to case and to blanks around either. The names a dialog lists must differ in more.
bool sameListedName(const QString& name, const QString& other);
// The first number n from 1 whose name `numbered(n)` is the same listed name as none of `names`.
int freeNumber(const std::function<QString(int number)>& numbered, const QStringList& names);

// The list beside an item editor follows the form: each change the user makes in one of
// `nameEdits` (typing, pasting, undoing) runs `writeBack`, which shows in the item's row (and the
// dialog's header) the name the item on show has with what is typed so far, by the name rule
// (RecordListSteps, which connects it); where the rule refuses the typed text the edit refuses it
// (FieldRefusal). Texts the program sets, as when another item is shown, run nothing. Runs while
// `receiver` lives.
void listFollowsTyping(std::initializer_list<QLineEdit*> nameEdits, QObject* receiver,
                       const std::function<void()>& writeBack);

// Where a dialog keeps the state of its splitter: the host's settings (IAppProxy::value and
// setValue) or the application's own QSettings.
enum class SplitterStore { Host, Application };
// Puts the splitter's state saved under `key` back; false when none is saved.
bool restoreSplitter(QSplitter* splitter, const QString& key, SplitterStore store);
void saveSplitter(const QSplitter* splitter, const QString& key, SplitterStore store);
// For a splitter whose panes follow their texts until the user drags a handle
// (ColumnFit::fitSplitterPaneToTexts): the state is kept with whether the user had set it (under
// `key` followed by "_SetByUser"), and only a state the user had set is put back; false when none is.
bool restoreUsersSplitter(QSplitter* splitter, const QString& key, SplitterStore store);
void saveUsersSplitter(const QSplitter* splitter, const QString& key, SplitterStore store);
// The pane of `splitter` that holds a list of names beside a form: the split the user had set, put
// back from `key` (restoreUsersSplitter); else as wide as the names need, at most half the splitter
// so that the form's values show whole, following the names added and renamed until the user drags
// the handle (ColumnFit::fitSplitterPaneToTexts). The dialog saves it with saveUsersSplitter.
void fitListPaneToNames(QSplitter* splitter, QWidget* pane, QAbstractItemView* list, const QString& key,
                        SplitterStore store);

// The last steps of building an editor dialog: no context-help button, then the host's hook
// (IAppProxy::prepareDialog).
void finishConstruction(QDialog* dialog);

// Asks the single-line variables editor (editor key "sltextwithvar", through editPropertyValue,
// titled `title`) for a text to insert, with its state kept under `contextName`. Empty when the
// user cancelled or defined nothing.
QString defineTextWithVariables(QWidget* dialog, const QString& title, const QString& contextName,
                                const QString& propertyName);

} // namespace GuiLib::EditorDialogParts
