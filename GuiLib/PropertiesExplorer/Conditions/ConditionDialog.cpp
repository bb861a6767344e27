/*
 * Edits one condition as lines of comparisons and shows its value in a sample job. The condition
 * text is read into the line list and the precedence widget, and conditionXml() builds the text
 * again from these two. Each edit or change of job stores a fresh text in m_pendingCondition and
 * restarts a short timer; when it fires, evaluate() sends that text to the host. Without sample
 * jobs m_jobPrefix stays empty and this whole path is idle. accept() checks the lines and keeps
 * the dialog open when one cannot be stored as it is.
 */
#include "GuiLib/PropertiesExplorer/Conditions/ConditionDialog.h"

#include "BasicQtGui/Widgets/ReasonNote.h"
#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Conditions/ConditionList.h"
#include "GuiLib/PropertiesExplorer/Conditions/PrecedenceWidget.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/SampleJobs/SampleJobsView.h"
#include "Mantlelib/Logging/StaticLocalizeManager.h"
#include "Mantlelib/Variables/StaticVariableManager.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace GuiLib {

namespace {

constexpr int kConditionEvaluationDelayMs = 200;
constexpr int kConditionToolTipLength = 2048;

using QVCore::StaticVariableManager;

void warnAboutCondition(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    // The text can contain a property name or the user's own input; as plain text, any markup in
    // it is shown as typed and not interpreted.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// A line with neither a left side nor a value compares nothing with nothing.
bool isEmptyLine(const ConditionItem& item)
{
    return item.leftSide.isEmpty() && item.value.isEmpty();
}

// The condition of the text, with a warning box when it cannot be read (or read as it is):
// whatever the reader left.
Condition readCondition(QWidget* parent, const QString& condition, const QString& propertyName)
{
    Condition read;
    QString error;
    if (!StaticVariableManager::getConditionFromXML(condition, read, error)) {
        const QString reason = QVCore::StaticLocalizeManager::getLocalizedArgument(error, QStringLiteral("Logging"));
        warnAboutCondition(parent, ConditionDialog::tr("Condition warning"),
                           ConditionDialog::tr("Condition with variables in property '%1' is incomplete or invalid: %2")
                               .arg(propertyName, reason));
    } else if (!read.isValid()) {
        warnAboutCondition(parent, ConditionDialog::tr("Condition error"),
                           ConditionDialog::tr("Condition with variables in property '%1' is invalid").arg(propertyName));
    }
    return read;
}

} // namespace

ConditionDialog::ConditionDialog(QWidget* parent, const QString& title, const QString& condition,
                                 const QString& propertyName)
    : QDialog(parent)
    , m_propertyName(propertyName)
{
    setWindowTitle(title);
    setSizeGripEnabled(true);
    // The box belongs to the parent because this dialog is not shown yet. It is modal, so
    // construction goes on only after the user has closed it.
    const Condition read = readCondition(parent, condition, propertyName);
    // Comes before the sample jobs: a job change calls conditionXml(), which uses m_list and
    // m_precedence.
    setUpLines(read);
    auto* sampleJobsLabel = new QLabel(tr("Sample jobs"), this);
    sampleJobsLabel->setObjectName(QStringLiteral("sampleJobsLabel"));
    SampleJobsView* sampleJobs = createSampleJobs();
    if (!sampleJobs)
        sampleJobsLabel->hide();
    setUpSampleValue();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // accept() is virtual, so this connection reaches ConditionDialog::accept() and its checks,
    // not the plain QDialog one.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK is off while a line's value refuses its text, the note beside it saying why.
    auto* okReason = new ReasonNote(buttons->button(QDialogButtonBox::Ok), this);
    okReason->setObjectName(QStringLiteral("okReason"));
    auto* buttonLine = new QHBoxLayout;
    buttonLine->addWidget(okReason, 1);
    buttonLine->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sampleJobsLabel);
    if (sampleJobs)
        layout->addWidget(sampleJobs);
    layout->addWidget(m_list);
    layout->addWidget(m_precedence);
    layout->addStretch();
    layout->addLayout(sampleValueColumn());
    layout->addLayout(buttonLine);

    if (sampleJobs) {
        // Left until the widgets are in place, because a job reported from here runs
        // currentJobChangedHandler at once. If none is reported, the timer below finds no pending
        // condition and does nothing.
        sampleJobs->restoreSelection();
        restartTimer();
    }
    EditorDialogParts::finishConstruction(this);
}

void ConditionDialog::setUpLines(const Condition& read)
{
    m_list = new ConditionList(read.items, read.connectors, m_propertyName, this);
    m_list->setObjectName(QStringLiteral("conditionList"));
    connect(m_list, &ConditionList::conditionChanged, this, &ConditionDialog::conditionChangedHandler);
    m_precedence = new PrecedenceWidget(read.precedence, this);
    m_precedence->setObjectName(QStringLiteral("precedenceWidget"));
    connect(m_list, &ConditionList::haveDifferentOperators, m_precedence, &QWidget::setVisible);
    connect(m_precedence, &PrecedenceWidget::precedenceChanged, this, &ConditionDialog::conditionChangedHandler);
    // Has to follow the connect above, as a signal sent earlier would not reach the precedence
    // widget.
    m_list->checkDifferentOperators();
}

SampleJobsView* ConditionDialog::createSampleJobs()
{
    const EditorDialogParts::OfferedSampleJobs offered = EditorDialogParts::offeredSampleJobs();
    m_flowId = offered.flowId;
    // Null tells the constructor to hide the label and to leave the timer alone.
    if (offered.jobs.isEmpty())
        return nullptr;
    SampleJobsView* sampleJobs = EditorDialogParts::sampleJobsTable(offered, this, false);
    connect(sampleJobs, &SampleJobsView::currentJobChanged, this, &ConditionDialog::currentJobChangedHandler);
    return sampleJobs;
}

void ConditionDialog::setUpSampleValue()
{
    m_sampleValueLabel = new QLabel(tr("Sample value"), this);
    m_sampleValueLabel->setObjectName(QStringLiteral("sampleValueLabel"));
    m_sampleDisplay = EditorDialogParts::sampleValueDisplay(this, 1.5);
    // Shown once the host has evaluated the condition in a sample job.
    m_sampleValueLabel->hide();
    m_sampleDisplay->hide();
}

QVBoxLayout* ConditionDialog::sampleValueColumn()
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_sampleValueLabel);
    column->addWidget(m_sampleDisplay);
    return column;
}

ConditionDialog::~ConditionDialog()
{
    stopTimer();
}

QString ConditionDialog::conditionXml() const
{
    Condition condition;
    // Read from the widgets at each call, so the text reflects the edits made so far, whether or
    // not OK would accept them.
    condition.items = m_list->conditionItems();
    // The one empty line an empty condition opens with is no condition at all.
    if (condition.items.size() == 1 && isEmptyLine(condition.items.constFirst()))
        return QString();
    condition.connectors = m_list->connectors();
    // Taken even while the precedence widget is hidden, so its value is kept when the lines use a
    // single operator.
    condition.precedence = m_precedence->precedence();
    return StaticVariableManager::getXMLfromCondition(condition);
}

// Goes through the lines twice, first for texts that cannot be stored, then for empty lines. The
// first problem gets one message and a return, which leaves the dialog open with the input intact.
void ConditionDialog::accept()
{
    const QList<ConditionItem> items = m_list->conditionItems();
    for (qsizetype line = 0; line < items.size(); ++line) {
        const ConditionItem& item = items.at(line);
        for (const QString* text : {&item.leftSide, &item.value}) {
            const QString where = text == &item.leftSide ? tr("The left side of line %1").arg(line + 1)
                                                         : tr("The value of line %1").arg(line + 1);
            const QString refusal = TorvexSupportCommon::unstorableTextMessage(where, *text);
            if (refusal.isEmpty())
                continue;
            warnAboutCondition(this, tr("Condition error"), refusal);
            return;
        }
    }
    // An empty line among others would be kept as a rule that compares nothing.
    for (qsizetype line = 0; items.size() > 1 && line < items.size(); ++line) {
        // The loop does not run for a single line: an empty one is allowed there, and
        // conditionXml() turns it into an empty text.
        if (!isEmptyLine(items.at(line)))
            continue;
        // The first line has no connector, so it cannot be removed.
        const QString text = line == 0
            ? tr("Line 1 has neither a left side nor a value. Choose a variable for it, then press OK again.")
            : tr("Line %1 has neither a left side nor a value. Choose a variable for it, or remove it by choosing "
                 "\"----\" as its connector, then press OK again.")
                  .arg(line + 1);
        warnAboutCondition(this, tr("Condition error"), text);
        return;
    }
    QDialog::accept();
}

void ConditionDialog::currentJobChangedHandler(const QString& jobPrefix, const QString& objectId)
{
    // Both values are stored before the handler runs, since it tests the prefix and evaluate()
    // later passes both to the host.
    m_jobPrefix = jobPrefix;
    m_objectId = objectId;
    conditionChangedHandler();
}

void ConditionDialog::conditionChangedHandler()
{
    if (m_jobPrefix.isEmpty())
        return;
    // Each change overwrites the text, so the timer evaluates the latest one and intermediate
    // states are dropped.
    m_pendingCondition = conditionXml();
    restartTimer();
}

// Every call begins the wait anew, so a burst of edits costs one evaluation: changes at 0, 100 and
// 150 ms lead to a single one at about 350 ms.
void ConditionDialog::restartTimer()
{
    stopTimer();
    m_timer = startTimer(kConditionEvaluationDelayMs);
}

void ConditionDialog::stopTimer()
{
    if (m_timer != 0)
        killTimer(m_timer);
    // 0 means that no timer runs, which makes a second call harmless.
    m_timer = 0;
}

void ConditionDialog::timerEvent(QTimerEvent* event)
{
    // The base class may have timers of its own, so other ids are passed on.
    if (event->timerId() != m_timer) {
        QDialog::timerEvent(event);
        return;
    }
    // A QObject timer repeats until it is killed; stopping it here gives one evaluation per wait.
    stopTimer();
    evaluate();
}

void ConditionDialog::evaluate()
{
    // Empty until a job has been reported, and also when the only line is empty.
    if (m_pendingCondition.isEmpty())
        return;
    // One condition is sent, so only the first result is used below.
    const QStringList results = IAppProxy::instance()->evaluateVariables(
        {m_pendingCondition}, m_jobPrefix, m_flowId, m_propertyName, m_objectId, true);
    m_sampleValueLabel->show();
    m_sampleDisplay->show();
    if (results.isEmpty())
        return;
    const QString& value = results.first();
    m_sampleDisplay->setText(value);
    // Cut before the conversion, so that no escape sequence or tag is split: a value of 5000
    // characters gives a tip of its first 2048, while the display gets it whole. The conversion
    // escapes markup in the value and lets long lines wrap.
    m_sampleDisplay->setToolTip(Qt::convertFromPlainText(value.left(kConditionToolTipLength), Qt::WhiteSpaceNormal));
}

} // namespace GuiLib
