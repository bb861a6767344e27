#pragma once

class QLineEdit;
class QListView;
class QString;
class QWidget;

// Texts the windows of both programs show whole, or cut so that they still read.
// - A dialog opens at least as wide as its title needs in the title bar (titleBarWidth), within the
//   width its screen has for windows; a title that changes while the dialog shows widens it too.
// - A header's title that does not fit its section ends with "…", its start kept: Qt's styles cut a
//   centred title at both ends, whatever elision the header chose (a header that chose one keeps
//   it; a header given a style of its own is left to it).
// These two hold for every window of the process once install() ran: both programs run it when
// their application object is made, and so does the GUI test bench. A window whose geometry is put
// back after it was widened calls widenForTitle again (GeometryHelper).
// Main thread only.
namespace ReadableTexts {

// Watches every window of the application from now on; a second call does nothing.
void install();

// The width a title bar needs to show the window's title whole. The window manager draws titles in
// a font of its own, which the program cannot know: this is the application's font made bold (title
// bars draw their titles bold) plus 100 pixels for the window's icon and its three buttons
// (minimise, maximise, close) with their margins.
int titleBarWidth(const QWidget* window);

// The width a dialog window (a QDialog, or a window of the dialog type) with a title is made at
// least: titleBarWidth, within its screen's available width. 0 for other widgets and untitled
// dialogs.
int widthForTitle(const QWidget* window);

// Makes a dialog window as wide as widthForTitle; a window of fixed width keeps it fixed at the new
// width. Nothing for other widgets or when the dialog is wide enough.
void widenForTitle(QWidget* window);

// A list whose items' texts must read: an item wider than the list ends with "…" at the list's
// edge, its start kept, rather than running past it; the list no longer scrolls sideways. For a
// list in list mode drawn by Qt's own item delegate (this gives it one of its own); the list's
// width may still follow its texts (ColumnFit).
void cutListItemsAtEnd(QListView* list);

// The width at which the line edit shows `text` whole: its size hint, which makes room for 17 "x"
// beside its frame, margins and buttons, with room for `text` instead.
int lineEditWidthFor(const QLineEdit* edit, const QString& text);

} // namespace ReadableTexts
