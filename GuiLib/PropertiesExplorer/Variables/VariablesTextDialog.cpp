/*
 * Lets the user edit one line of text containing variable references, with a variables view beside
 * it and, when sample jobs are offered, a preview of the values. A caret move validates the text
 * and passes the reference found there to the view; the view sends a finished reference back,
 * which replaces that one or is inserted at the caret. Changes to the text, the reference or the
 * job are collected in m_lastText, m_lastReference and m_jobPrefix and restart a short timer. When
 * it fires, the reference and the text are validated again and evaluated for the selected job.
 */
#include "GuiLib/PropertiesExplorer/Variables/VariablesTextDialog.h"

#include "BasicQtGui/Widgets/ReasonNote.h"
#include "BasicQtGui/Widgets/ScrollingContent.h"
#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/SampleJobs/SampleJobsView.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesView.h"
#include "Mantlelib/Variables/StaticVariableManager.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimerEvent>
#include <QVBoxLayout>


namespace GuiLib {

namespace Parts = EditorDialogParts;

namespace {

// Counted from the latest change, since restartTimer drops the pending wait: changes at 0, 100 and
// 150 ms lead to one evaluation at about 350 ms.
constexpr int kEvaluationDelayMs = 200;
// Limits the tool tip; the display itself gets the whole value.
constexpr int kToolTipLength = 2048;

using QVCore::StaticVariableManager;

} // namespace

VariablesTextDialog::VariablesTextDialog(QWidget* parent, const QString& title, const QString& text,
                                         const QString& propertyName)
    : QDialog(parent)
    , m_propertyName(propertyName)
{
    setWindowTitle(title);
    setSizeGripEnabled(true);
    // The focus goes through the parts in the order they are made; the variables view joins as it is
    // laid out, after the buttons.
    QLabel* sampleJobsLabel = createSampleJobs();
    m_variables = new VariablesView(nullptr, false);
    createTextLine();
    QLabel* sampleValueLabel = Parts::plainLabel(tr("Sample value"), this);
    sampleValueLabel->setObjectName(QStringLiteral("sampleValueLabel"));
    m_sampleDisplay = Parts::sampleValueDisplay(this, 1);
    QPushButton* cancelButton = createMessageAndButtons();
    layOut(sampleJobsLabel, sampleValueLabel, cancelButton);
    connectParts();

    // The size is fixed before the sample widgets and the error message are hidden, so hiding them
    // does not lower this minimum.
    setMinimumSize(sizeHint());
    resize(sizeHint());
    for (QWidget* sampleWidget : {static_cast<QWidget*>(sampleJobsLabel), static_cast<QWidget*>(sampleValueLabel),
                                  static_cast<QWidget*>(m_sampleDisplay)})
        sampleWidget->setVisible(m_sampleJobs != nullptr);
    // Must come before startWith, which may show the unknown-variables message; the other way
    // round that message would be hidden at once.
    setErrorShown(false);
    startWith(text);
    Parts::finishConstruction(this);
}

// Creates the table when at least one job is offered. Other methods test m_sampleJobs for null to
// decide whether the sample part takes part at all. The flow id is kept for the later call to
// evaluateVariables.
QLabel* VariablesTextDialog::createSampleJobs()
{
    QLabel* label = Parts::plainLabel(tr("Sample jobs"), this);
    label->setObjectName(QStringLiteral("sampleJobsLabel"));
    const Parts::OfferedSampleJobs offered = Parts::offeredSampleJobs();
    m_flowId = offered.flowId;
    if (!offered.jobs.isEmpty())
        m_sampleJobs = Parts::sampleJobsTable(offered, this, false);
    return label;
}

void VariablesTextDialog::createTextLine()
{
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("textEdit"));
    // The text holds whole references, whose values have no length limit of their own.
    TorvexSupportCommon::guardLineEdit(m_lineEdit);
}

// Returns the Cancel button because it is needed once more, for the layout; the OK button is a
// member since validate switches it on and off.
QPushButton* VariablesTextDialog::createMessageAndButtons()
{
    m_errorIcon = Parts::errorIcon(this);
    m_errorIcon->setObjectName(QStringLiteral("errorIcon"));
    m_errorLabel = Parts::plainLabel(QString(), this);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setMinimumWidth(340);
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    return cancelButton;
}

void VariablesTextDialog::layOut(QLabel* sampleJobsLabel, QLabel* sampleValueLabel, QPushButton* cancelButton)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sampleJobsLabel);
    if (m_sampleJobs)
        layout->addWidget(m_sampleJobs);
    layout->addWidget(m_variables);
    layout->addWidget(Parts::separator(Qt::Horizontal, this));
    layout->addWidget(Parts::plainLabel(tr("Text with variables"), this));
    layout->addWidget(m_lineEdit);
    auto* sampleRow = new QHBoxLayout;
    sampleRow->addWidget(sampleValueLabel);
    sampleRow->addWidget(m_sampleDisplay);
    layout->addLayout(sampleRow);
    layout->addWidget(Parts::separator(Qt::Horizontal, this));
    QHBoxLayout* buttons = Parts::messageAndButtonsRow(this, {m_errorIcon, m_errorLabel}, m_okButton, cancelButton);
    layout->addLayout(buttons);
    // Where the screen is too small, all but the message and buttons scrolls.
    ScrollingContent::wrap(this, buttons);
}

void VariablesTextDialog::connectParts()
{
    // These connections feed the sample values and are left out without jobs. Inserting references
    // and following the caret work either way.
    if (m_sampleJobs) {
        connect(m_sampleJobs, &SampleJobsView::currentJobChanged, this, &VariablesTextDialog::currentJobChangedHandler);
        connect(m_variables, &VariablesView::variableChanged, this, &VariablesTextDialog::currentVarChangedHandler);
        connect(m_variables, &VariablesView::restoreSelection, m_sampleJobs, &SampleJobsView::restoreSelection);
        // textEdited is not emitted by setText, so text set by the program does not arrive through
        // this connection.
        connect(m_lineEdit, &QLineEdit::textEdited, this, &VariablesTextDialog::currentVarChangedHandler);
    }
    connect(m_variables, &VariablesView::insertUpdateVariable, this, &VariablesTextDialog::insertUpdateVariableHandler);
    connect(m_lineEdit, &QLineEdit::cursorPositionChanged, this, &VariablesTextDialog::cursorPositionChangedHandler);
    // Focus leaving the line edit has no signal of its own.
    m_lineEdit->installEventFilter(this);
}

void VariablesTextDialog::startWith(const QString& text)
{
    // The text is set before the focus, so cursorPositionChangedHandler finds the line without
    // focus and returns. That is why the text is examined separately below.
    m_lineEdit->setText(text);
    m_lineEdit->setFocus(Qt::OtherFocusReason);

    Variable current;
    QList<VariableError> errors;
    QList<Variable> variables;
    // Asks the manager directly instead of calling validate, so an invalid starting text shows no
    // error here and the OK button keeps its state. The span for caret 0 goes into the members,
    // ready for lostFocusHandler.
    if (StaticVariableManager::validateTextProperty(text, 0, current, errors, m_spanStart, m_spanEnd, variables))
        showUnknownVariables(variables);

    if (m_sampleJobs) {
        m_sampleJobs->restoreSelection();
        restartTimer();
    }
}

VariablesTextDialog::~VariablesTextDialog()
{
    stopTimer();
}

QString VariablesTextDialog::text() const
{
    return m_lineEdit->text();
}

// Finds the reference at the caret and its span, and also sets the error message and the OK button
// from the result. Each call overwrites what the previous one showed, so with several calls the
// last text decides.
bool VariablesTextDialog::validate(const QString& text, int caret, Variable& current, int& spanStart, int& spanEnd,
                                   QList<Variable>& variables)
{
    QList<VariableError> errors;
    const bool valid =
        StaticVariableManager::validateTextProperty(text, caret, current, errors, spanStart, spanEnd, variables);
    if (!valid) {
        QStringList messages;
        for (const VariableError& error : errors)
            messages.append(StaticVariableManager::formatVariableError(error, m_propertyName));
        m_errorLabel->setText(messages.join(QLatin1Char(';')));
    }
    // A valid text hides the message, so showUnknownVariables has to be called after validate, not
    // before.
    setErrorShown(!valid);
    ReasonNote::of(m_okButton)->setOffWithoutNote(!valid);
    return valid;
}

// A warning only: unlike validate it leaves the OK button alone, so a text with unknown variables
// can still be accepted. Unknown names "A.B" and "C.D" are shown joined as "A.B; C.D".
void VariablesTextDialog::showUnknownVariables(const QList<Variable>& variables)
{
    QList<Variable> unknown;
    if (!StaticVariableManager::checkForUnknownVariables(variables, unknown) || unknown.isEmpty())
        return;
    QStringList names;
    for (const Variable& variable : unknown)
        names.append(variable.fullName);
    m_errorLabel->setText(tr("%1 - unknown variable(s)").arg(names.join(QStringLiteral("; "))));
    setErrorShown(true);
}

void VariablesTextDialog::setErrorShown(bool shown)
{
    m_errorIcon->setVisible(shown);
    m_errorLabel->setVisible(shown);
}

// Puts the application palette's highlight colour of the group `from` into the line edit's Active
// group. Inactive makes the selection look unfocused although the window is active, and Active
// restores the normal look. Starting from the line's own palette keeps its other colours.
void VariablesTextDialog::setActiveHighlight(QPalette::ColorGroup from)
{
    QPalette palette = m_lineEdit->palette();
    palette.setColor(QPalette::Active, QPalette::Highlight, QPalette().color(from, QPalette::Highlight));
    m_lineEdit->setPalette(palette);
}

void VariablesTextDialog::cursorPositionChangedHandler(int, int newPosition)
{
    // Ignores caret moves made while the focus is elsewhere. Without this, the setSelection in
    // lostFocusHandler, which moves the caret, would lead back here and undo the inactive
    // highlight.
    if (!m_lineEdit->hasFocus())
        return;
    setActiveHighlight(QPalette::Active);
    Variable current;
    QList<Variable> variables;
    if (!validate(m_lineEdit->text(), newPosition, current, m_spanStart, m_spanEnd, variables))
        return;
    // The view has to take over the reference first, because currentVariableText is read from it
    // just below.
    m_variables->syncWithConditionRow(current);
    showUnknownVariables(variables);
    const QString reference = m_variables->currentVariableText();
    const QString text = m_lineEdit->text();
    // Moving the caret without changing the reference or the text starts no new evaluation.
    if (reference != m_lastReference || text != m_lastText) {
        m_lastReference = reference;
        m_lastText = text;
        restartTimer();
    }
}

void VariablesTextDialog::lostFocusHandler()
{
    // An empty span means there is no reference to mark.
    if (m_spanStart == m_spanEnd)
        return;
    // The reference that "Update variable" would replace stays marked while the user is in the view.
    setActiveHighlight(QPalette::Inactive);
    // setSelection takes a start and a length: a span from 4 to 10 selects 6 characters. The caret
    // ends up at the span's end, which is the position insertUpdateVariableHandler then validates
    // with.
    m_lineEdit->setSelection(m_spanStart, m_spanEnd - m_spanStart);
}

// Validates afresh at the present caret with spans of its own, and changes nothing if the text is
// invalid.
void VariablesTextDialog::insertUpdateVariableHandler(const QString& reference)
{
    Variable current;
    int spanStart = 0;
    int spanEnd = 0;
    QList<Variable> variables;
    const QString text = m_lineEdit->text();
    if (!validate(text, m_lineEdit->cursorPosition(), current, spanStart, spanEnd, variables))
        return;
    // A name in `current` means the caret is at a reference, which is replaced: with a span from 3
    // to 8, characters 0 to 2 and those from 8 on are kept. Otherwise the new reference goes in at
    // the caret, in place of any selection.
    if (!current.fullName.isEmpty())
        m_lineEdit->setText(text.left(spanStart) + reference + text.mid(spanEnd));
    else
        m_lineEdit->insert(reference);
}

// Serves both the line edit and the view and tells them apart by sender(), so it has to be reached
// through their signals; a direct call would not record the text properly.
void VariablesTextDialog::currentVarChangedHandler(const QString& text)
{
    if (m_jobPrefix.isEmpty() || text.isEmpty())
        return;
    if (sender() == m_lineEdit)
        m_lastText = text;
    else if (sender() == m_variables)
        m_lastReference = text;
    restartTimer();
}

void VariablesTextDialog::currentJobChangedHandler(const QString& jobPrefix, const QString& objectId)
{
    m_jobPrefix = jobPrefix;
    m_objectId = objectId;
    if (m_jobPrefix.isEmpty())
        return;
    // Both values are read anew because currentVarChangedHandler ignores changes while no job is
    // selected.
    m_lastReference = m_variables->currentVariableText();
    m_lastText = m_lineEdit->text();
    restartTimer();
}

void VariablesTextDialog::restartTimer()
{
    // Killing the pending timer first keeps at most one running, so m_timer always identifies it.
    stopTimer();
    m_timer = startTimer(kEvaluationDelayMs);
}

void VariablesTextDialog::stopTimer()
{
    if (m_timer != 0)
        killTimer(m_timer);
    m_timer = 0;
}

bool VariablesTextDialog::eventFilter(QObject* watched, QEvent* event)
{
    // sendEvent below passes through this filter again. The flag lets that second pass go on to
    // the line edit instead of recursing.
    if (watched != m_lineEdit || event->type() != QEvent::FocusOut || m_handlingFocusOut)
        return QDialog::eventFilter(watched, event);
    // The line edit takes its focus-out first (it drops its selection there), as it did before the
    // lost-focus signal of old; only then is the reference marked.
    const QScopedValueRollback<bool> handling(m_handlingFocusOut, true);
    QCoreApplication::sendEvent(m_lineEdit, event);
    lostFocusHandler();
    // The line edit has already had the event through sendEvent; returning true prevents a second
    // delivery.
    return true;
}

void VariablesTextDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer) {
        QDialog::timerEvent(event);
        return;
    }
    // Qt timers repeat, so it is stopped here to fire once per restart.
    stopTimer();
    updateCalculatedValues(m_lastReference, m_lastText);
}

void VariablesTextDialog::showSampleText(const QString& value)
{
    m_sampleDisplay->setText(value);
    // Converted from plain text so that markup characters in a value appear as typed instead of
    // being read as rich text.
    m_sampleDisplay->setToolTip(
        value.isEmpty() ? QString() : Qt::convertFromPlainText(value.left(kToolTipLength), Qt::WhiteSpaceNormal));
}

// Evaluates the view's reference and the whole text in one call. Each takes part if it is valid
// and contains a variable; one that is not empty but fails this has its displayed value cleared.
// The spans are local, so the marked range in the members stays untouched.
void VariablesTextDialog::updateCalculatedValues(const QString& reference, const QString& text)
{
    QStringList texts;
    bool withReference = false;
    bool withText = false;
    Variable current;
    int spanStart = 0;
    int spanEnd = 0;
    if (!reference.isEmpty()) {
        QList<Variable> variables;
        withReference = validate(reference, 0, current, spanStart, spanEnd, variables) && !variables.isEmpty();
        if (withReference)
            texts.append(reference);
        else
            m_variables->setSampleValue(QString());
    }
    if (!text.isEmpty()) {
        QList<Variable> variables;
        // Validated after the reference, so the message and the OK button end up reflecting the
        // edited text unless it is empty.
        withText = validate(text, 0, current, spanStart, spanEnd, variables) && !variables.isEmpty();
        if (withText)
            texts.append(text);
        else
            showSampleText(QString());
    }
    // Checked after the clearing above, so outdated values disappear even when no job is selected.
    if (!(withReference || withText) || m_jobPrefix.isEmpty() || m_objectId.isEmpty())
        return;
    const QStringList results =
        IAppProxy::instance()->evaluateVariables(texts, m_jobPrefix, m_flowId, m_propertyName, m_objectId, false);
    if (withReference && !results.isEmpty())
        m_variables->setSampleValue(results.first());
    if (withText) {
        // Results are read in the order of `texts`: with both present the text's value is at index
        // 1, with the text alone at index 0. The size check covers a shorter result list.
        const int index = withReference ? 1 : 0;
        if (index < results.size())
            showSampleText(results.at(index));
    }
}

} // namespace GuiLib
