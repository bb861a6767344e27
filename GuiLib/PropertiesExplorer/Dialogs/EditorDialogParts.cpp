/*
 * Builds the shared widgets, rows and panes of the property-editor dialogs and keeps their
 * splitter states between runs. The functions hold no state of their own: widgets come back with
 * the parent they were given, while rows come back as layouts without one, for the caller to add
 * to the dialog's layout. Both foot rows set up OK and Cancel through the same helper. The
 * splitter functions read and write through one pair of helpers that picks the store, so a state
 * is found again only with the key and the store it was saved with.
 */
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "BasicQtGui/Views/ColumnFit.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/SampleJobs/SampleJobsView.h"
#include "TorvexSupportCommon/Properties/EditPropertyValue.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStyle>

#include <algorithm>

namespace GuiLib::EditorDialogParts {

namespace {

QVariant storedValue(const QString& key, SplitterStore store)
{
    if (store == SplitterStore::Application)
        return QSettings().value(key);
    if (IAppProxy* host = IAppProxy::instance())
        return host->value(key, QVariant());
    // Without a host the value is invalid; it converts to an empty byte array or an empty text, so
    // the restoring functions take it as nothing saved.
    return {};
}

void storeValue(const QString& key, const QVariant& value, SplitterStore store)
{
    // With the host's store and no host registered the value is dropped silently.
    if (store == SplitterStore::Application)
        QSettings().setValue(key, value);
    else if (IAppProxy* host = IAppProxy::instance())
        host->setValue(key, value);
}

// OK and Cancel of an editor dialog's foot: Return presses `ok`; both as wide as the wider one.
void setUpOkAndCancel(QDialog* dialog, QPushButton* ok, QPushButton* cancel)
{
    DialogButtons::returnPresses(dialog, ok);
    // The size hints are taken now, so the buttons need their final texts first: hints of 75 and
    // 92 make both 92 wide, and a longer text set later would not widen them.
    const int width = std::max(ok->sizeHint().width(), cancel->sizeHint().width());
    ok->setFixedWidth(width);
    cancel->setFixedWidth(width);
}

// The note beside OK: it takes the room before the buttons while it shows.
ReasonNote* okNote(QDialog* dialog, QPushButton* ok)
{
    auto* note = new ReasonNote(ok, dialog);
    note->setObjectName(QStringLiteral("okReason"));
    return note;
}

} // namespace

QFrame* separator(Qt::Orientation orientation, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::Panel);
    line->setFrameShadow(QFrame::Sunken);
    // Only the thickness is fixed; the other dimension stays free, so the layout draws the line
    // out to the dialog's full width or height.
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(4);
    else
        line->setFixedWidth(4);
    return line;
}

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Left to itself QLabel guesses the format, and a text such as "<b>x</b>" would show as a bold
    // x instead of its characters.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QLabel* errorIcon(QWidget* parent)
{
    auto* icon = new QLabel(parent);
    icon->setPixmap(QPixmap(QStringLiteral(":/Images/Properties/img_SyntaxError_Large.png")));
    return icon;
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* sampleValueDisplay(QWidget* parent, double lines)
{
    QLabel* display = plainLabel(QString(), parent);
    display->setObjectName(QStringLiteral("sampleValueDisplay"));
    display->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    display->setLineWidth(2);
    display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Measured with one line of text: an empty label has no line height.
    display->setText(QStringLiteral("X"));
    // The hint counts the frame set above, and the conversion to int cuts the fraction: a hint of
    // 21 with 1.5 lines gives 31 pixels.
    display->setFixedHeight(int(display->sizeHint().height() * lines));
    display->clear();
    // An explicit minimum takes the place of the one the text would ask for, so the layout may
    // make the label narrower than its value. It is 1 because Qt reads 0 as no minimum set.
    display->setMinimumWidth(1);
    return display;
}

OfferedSampleJobs offeredSampleJobs()
{
    OfferedSampleJobs offered;
    // One call gives all three parts: the paths come back as the result, the flow and the texts
    // about the jobs through the two arguments.
    const QStringList paths = IAppProxy::instance()->sampleJobs(offered.flowId, offered.jobInfo);
    for (const QString& path : paths)
        offered.jobs.append(QFileInfo(path));
    return offered;
}

SampleJobsView* sampleJobsTable(const OfferedSampleJobs& offered, QWidget* dialog, bool locationPathLayout)
{
    auto* table = new SampleJobsView(offered.jobs, offered.jobInfo, dialog, locationPathLayout);
    table->setObjectName(QStringLiteral("sampleJobsView"));
    table->setFixedHeight(75);
    return table;
}

QLabel* titleLabel(const QString& text, QWidget* dialog)
{
    auto* label = new QLabel(text, dialog);
    label->setTextFormat(Qt::PlainText);
    label->setBackgroundRole(QPalette::Dark);
    label->setForegroundRole(QPalette::Light);
    // A label does not fill its background by default; without this the light text would stand on
    // the parent's colour.
    label->setAutoFillBackground(true);
    label->setMargin(4);
    // pointSize() is -1 for a font sized in pixels, and 8 stands in for it: a dialog at 10 points
    // gives a title of 14, one sized in pixels a title of 12.
    const int pointSize = dialog->font().pointSize();
    QFont font;
    font.setBold(true);
    font.setItalic(false);
    font.setPointSize((pointSize > 0 ? pointSize : 8) + 4);
    label->setFont(font);
    return label;
}

void alignLabelWidths(const QList<QLabel*>& labels)
{
    // Two passes, as the widest text must be known before any label is set: texts 40, 85 and 62
    // pixels wide give all three labels a minimum of 97. Each text is measured in its own label's
    // font.
    int widest = 0;
    for (const QLabel* label : labels)
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(label->text()));
    for (QLabel* label : labels)
        label->setMinimumWidth(widest + 12);
}

QHBoxLayout* rowAfterStretch(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

QHBoxLayout* okCancelRow(QDialog* dialog, QPushButton* ok, QPushButton* cancel)
{
    setUpOkAndCancel(dialog, ok, cancel);
    auto* row = new QHBoxLayout;
    row->addStretch();
    // The note has stretch factor 1 and the stretch before it 0, so a visible note gets the spare
    // width. While it is hidden the stretch alone keeps the buttons at the right.
    row->addWidget(okNote(dialog, ok), 1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QHBoxLayout* messageAndButtonsRow(QDialog* dialog, std::initializer_list<QWidget*> message, QPushButton* ok,
                                  QPushButton* cancel)
{
    setUpOkAndCancel(dialog, ok, cancel);
    // This row already ends in a stretch, which holds the message at the left and the buttons at
    // the right while the note is hidden.
    QHBoxLayout* row = rowBeforeStretch(message);
    row->addWidget(okNote(dialog, ok), 1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QHBoxLayout* rowBeforeStretch(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

QHBoxLayout* sideBySide(QLayout* left, QLayout* right, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addLayout(left, 0);
    row->addWidget(separator(Qt::Vertical, parent));
    row->addLayout(right, 1);
    return row;
}

QSplitter* sideBySideSplitter(QWidget* left, QWidget* right, QWidget* parent)
{
    // The left pane ends a layout's spacing before the handle: the headers over the two panes, or a
    // pane as narrow as its header, would otherwise run into one another ("Sources ODBC" and
    // "Propriétés" read as one line).
    if (QLayout* leftLayout = left->layout()) {
        QMargins margins = leftLayout->contentsMargins();
        const QStyle* style = left->style();
        int spacing = style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, left);
        // A style whose spacing depends on the pair of controls answers -1 for the general metric;
        // the spacing between two labels is asked for instead.
        if (spacing < 0)
            spacing = style->layoutSpacing(QSizePolicy::Label, QSizePolicy::Label, Qt::Horizontal, nullptr, left);
        // The margin only grows: with a spacing of 6, a right margin of 0 becomes 6 and one of 9
        // stays 9.
        margins.setRight(qMax(margins.right(), spacing));
        leftLayout->setContentsMargins(margins);
    }
    auto* splitter = new QSplitter(Qt::Horizontal, parent);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setChildrenCollapsible(false);
    // The factors go by pane index, so both panes must be in the splitter before they are set.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 100);
    return splitter;
}

void setDefaultSize(QDialog* dialog, const QSize& size)
{
    // Width and height are compared separately: 400 x 300 with a minimum hint of 430 x 250 gives
    // 430 x 300. The hint is read now, so the content must be in the layout before this call.
    const QSize fitting = size.expandedTo(dialog->minimumSizeHint());
    dialog->setMinimumSize(fitting);
    dialog->resize(fitting);
}

bool sameListedName(const QString& name, const QString& other)
{
    return name.trimmed().compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}

int freeNumber(const std::function<QString(int number)>& numbered, const QStringList& names)
{
    // Gaps are filled: with "Item1" and "Item3" listed the result is 2. The loop ends only if
    // `numbered` gives a different name, by the rule of sameListedName, for each number; it then
    // needs at most one try more than there are names.
    int number = 1;
    const auto listed = [&names](const QString& name) {
        return std::any_of(names.cbegin(), names.cend(),
                           [&name](const QString& each) { return sameListedName(each, name); });
    };
    while (listed(numbered(number)))
        ++number;
    return number;
}

void listFollowsTyping(std::initializer_list<QLineEdit*> nameEdits, QObject* receiver,
                       const std::function<void()>& writeBack)
{
    // Each connection keeps its own copy of `writeBack`, so the caller's function object may go;
    // whatever it captures by reference or pointer must live as long as `receiver`.
    for (QLineEdit* edit : nameEdits)
        QObject::connect(edit, &QLineEdit::textEdited, receiver, writeBack);
}

bool restoreSplitter(QSplitter* splitter, const QString& key, SplitterStore store)
{
    // False also comes back for bytes that restoreState does not recognise as a splitter state, so
    // a caller can fall back on its own split in both cases.
    const QByteArray state = storedValue(key, store).toByteArray();
    return !state.isEmpty() && splitter->restoreState(state);
}

void saveSplitter(const QSplitter* splitter, const QString& key, SplitterStore store)
{
    storeValue(key, splitter->saveState(), store);
}

bool restoreUsersSplitter(QSplitter* splitter, const QString& key, SplitterStore store)
{
    // The flag is compared as text because a store may return it as a bool or as a text, and
    // QVariant turns a true bool into "true". A state written by saveSplitter alone has no flag
    // under its key and is not put back here.
    return storedValue(key + QLatin1String(ColumnFit::SetByUserSuffix), store).toString() == QLatin1String("true")
           && restoreSplitter(splitter, key, store);
}

void saveUsersSplitter(const QSplitter* splitter, const QString& key, SplitterStore store)
{
    // State and flag are written together, also when the user moved nothing, so that the flag
    // describes the state stored beside it.
    saveSplitter(splitter, key, store);
    storeValue(key + QLatin1String(ColumnFit::SetByUserSuffix), ColumnFit::userMovedPanes(splitter), store);
}

void fitListPaneToNames(QSplitter* splitter, QWidget* pane, QAbstractItemView* list, const QString& key,
                        SplitterStore store)
{
    // The form's values need more than the form asks for: the list takes at most this share.
    constexpr double kMostListShare = 0.5;
    // The user's split is put back first, since the fit must be told whether there is one to
    // respect.
    const bool usersSplit = restoreUsersSplitter(splitter, key, store);
    ColumnFit::fitSplitterPaneToTexts(splitter, pane, list, kMostListShare, usersSplit);
}

void finishConstruction(QDialog* dialog)
{
    // setWindowFlags hides a window that is already showing, so this has to run before the dialog
    // is shown.
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (IAppProxy* host = IAppProxy::instance())
        host->prepareDialog(dialog);
}

QString defineTextWithVariables(QWidget* dialog, const QString& title, const QString& contextName,
                                const QString& propertyName)
{
    // The editor fills both of these, but neither is read afterwards: the returned text alone
    // carries the result.
    bool cancelled = false;
    QMap<QString, QString> dataMap;
    // A cancelled editor gives back the (empty) current value, so cancelling inserts nothing.
    return TorvexSupportCommon::editPropertyValue(
        QVCore::XMLValues::EDITOR_SLTEXTWITHVAR, QString(), title, QString(), &cancelled, &dataMap,
        QVCore::XMLValues::EDITORTYPE_STRING, QString(), contextName, QString(), QString(), propertyName, nullptr,
        dialog);
}

} // namespace GuiLib::EditorDialogParts
