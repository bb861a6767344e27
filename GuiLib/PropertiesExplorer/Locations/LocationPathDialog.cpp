/*
 * Keeps a path field and a view of a dataset in step and decides whether the path and the data
 * type may be accepted. A selected sample job yields datasets for the controls, which call
 * showDataset; that builds the model with its completer and starts the timer. Typing restarts the
 * same timer, and when it fires the text is evaluated, the nodes it finds are marked, and
 * checkSelection sets the data types, the message and OK. A click in the tree runs the other way
 * and writes the path without a new evaluation. The model and the completer are replaced together
 * in buildModel, and handlers that run meanwhile find a null model.
 */
#include "GuiLib/PropertiesExplorer/Locations/LocationPathDialog.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "BasicQtGui/Widgets/ScrollingContent.h"
#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/Locations/LocationControls.h"
#include "GuiLib/PropertiesExplorer/Locations/PathCompleter.h"
#include "GuiLib/PropertiesExplorer/Locations/XMPModel.h"
#include "GuiLib/PropertiesExplorer/Locations/XPathView.h"
#include "GuiLib/PropertiesExplorer/Locations/XmlModel.h"
#include "GuiLib/PropertiesExplorer/SampleJobs/SampleJobsView.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QDomDocument>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimerEvent>
#include <QTreeView>
#include <QXmlStreamReader>

namespace GuiLib {

namespace Parts = EditorDialogParts;

namespace {

constexpr int kLocationEvaluationDelayMs = 200;
constexpr int kLocationMessageMinimumWidth = 360;
constexpr int kResultLabelLineWidth = 2;
// Follows the seven rows 0 to 6 that layOut fills from its list and the label row 7.
constexpr int kLocationTreeRow = 8;
constexpr int kLocationTreeStretch = 10;
constexpr double kFirstColumnShare = 0.7;
const QString kLocationHeaderKey = QStringLiteral("Workspace/Headers/BuildLocationPath");
const QString kLocationSizeKey = QStringLiteral("Editors/Dataset_BuildLocationPath_Size");
const QString kLocationPositionKey = QStringLiteral("Editors/Dataset_BuildLocationPath_Pos");

QString incompatibleLocationTypeMessage()
{
    return LocationPathDialog::tr("The selected node is uncompatible with the selected result data type");
}

// The data types a check enables, in the order of LocationControls::setDataTypesEnabled.
struct LocationDataTypes
{
    bool text = false;
    bool textIndexed = false;
    bool boolean = false;
    bool integer = false;
    bool rational = false;
    bool date = false;
};

// The values stand in the order of the struct's fields, so the single false leaves out indexed
// text and nothing else.
constexpr LocationDataTypes kLocationScalarTypes{true, false, true, true, true, true};
constexpr LocationDataTypes kLocationIndexedOnly{false, true, false, false, false, false};
constexpr LocationDataTypes kLocationTextOnly{true, false, false, false, false, false};
constexpr LocationDataTypes kLocationNoTypes{};

// The data types an XPath result of this kind can give; nothing for a kind without a value.
std::optional<LocationDataTypes> locationTypesOfKind(int kind)
{
    // Kind 4 is also what evaluateLocationPath passes for an empty path, so an empty field enables
    // the scalar types. Kind 0 falls to the default, which checkSelection turns into a message
    // about the number of selected nodes.
    switch (kind) {
    case 1:
        return LocationDataTypes{false, true, true, true, true, true};
    case 2:
        return LocationDataTypes{false, false, true, false, false, false};
    case 3:
        return LocationDataTypes{false, false, false, true, true, false};
    case 4:
        return kLocationScalarTypes;
    default:
        return std::nullopt;
    }
}

// Reads an XMP packet for the tree. Nesting deeper than libxml2 allows XML datasets counts as a
// packet that does not parse: the DOM would build and tear such a tree down recursively.
bool readXmpPacket(const QByteArray& content, QDomDocument& document)
{
    constexpr int kXmpPacketMaxDepth = 256;
    // The stream reader walks the packet without building a tree, so the depth is known before
    // setContent creates the first DOM node.
    QXmlStreamReader reader(content);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The increment runs for start elements only, because the && stops at a false left side.
        // Elements nested 256 deep pass; the 257th level makes the packet unreadable.
        if (token == QXmlStreamReader::StartElement && ++depth > kXmpPacketMaxDepth)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    // The loop also ends on a parse error, since atEnd is true then as well, so the error has to
    // be asked for separately.
    return !reader.hasError() && bool(document.setContent(content));
}

} // namespace

LocationPathDialog::LocationPathDialog(QWidget* parent, const QString& title, const QVCore::LocationInfo* initial,
                                       bool allowAllSyntaxes)
    : QDialog(parent)
    , m_sampleJobLabel(Parts::plainLabel(tr("Select sample job"), this))
    , m_pathLabel(Parts::plainLabel(tr("XMP location path"), this))
    , m_pathField(new QLineEdit(this))
    , m_treeLabel(Parts::plainLabel(tr("XMP data tree"), this))
    , m_tree(new QTreeView(this))
    , m_resultLabel(Parts::plainLabel(QString(), this))
    , m_xpathView(new XPathView(this))
    , m_messageLabel(Parts::plainLabel(tr("Invalid metadata field definition"), this))
    , m_messageIcon(Parts::errorIcon(this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setSizeGripEnabled(true);
    setWindowTitle(title);
    // The sample jobs and the controls come after the fields and buttons in the focus order, as they
    // are made after them.
    const Parts::OfferedSampleJobs offered = Parts::offeredSampleJobs();
    m_sampleJobs = Parts::sampleJobsTable(offered, this, true);
    connect(m_sampleJobs, &SampleJobsView::currentJobChanged, this, &LocationPathDialog::currentJobChangedHandler);
    // Has to exist before setUpXPathResult, which connects the XPath view to it, and before a
    // sample job is selected, because currentJobChangedHandler uses it without a null check.
    m_controls = new LocationControls(initial, this);
    QFrame* controlsSeparator = Parts::separator(Qt::Horizontal, this);
    setUpPathField();
    setUpTree();
    setUpXPathResult();
    setUpMessageAndButtons();
    layOut(controlsSeparator);

    // Hidden controls stay in use: the dataset, the syntax and the data type are still read from
    // them.
    m_controls->setVisible(allowAllSyntaxes);
    controlsSeparator->setVisible(allowAllSyntaxes);
    // Taken once the visibility of the controls is settled and before the message line is hidden,
    // so the hint counts each as it stands here.
    setMinimumSize(sizeHint());
    resize(sizeHint());
    m_messageIcon->hide();
    m_messageLabel->hide();
    // Comes after the default resize, which would otherwise replace a restored size.
    m_geometry = EditorDialogGeometry::withKeys(kLocationSizeKey, kLocationPositionKey, this);

    // Left until all parts are built, because a job selected here reaches
    // currentJobChangedHandler, which fills the controls and through them the model.
    m_sampleJobs->restoreSelection();
    // With no jobs there is no model, and an evaluation would end in checkSelection({}, 0), which
    // disables the data types and complains about a missing node instead of missing jobs.
    if (!offered.jobs.isEmpty())
        restartEvaluation();
    Parts::finishConstruction(this);
}

void LocationPathDialog::setUpPathField()
{
    m_pathLabel->setObjectName(QStringLiteral("pathLabel"));
    m_pathField->setObjectName(QStringLiteral("pathField"));
    TorvexSupportCommon::guardLineEdit(m_pathField);
    connect(m_pathField, &QLineEdit::textChanged, this, &LocationPathDialog::locPathChangedHandler);
}

void LocationPathDialog::setUpTree()
{
    m_treeLabel->setObjectName(QStringLiteral("treeLabel"));
    m_tree->setObjectName(QStringLiteral("locationTree"));
    m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
}

void LocationPathDialog::setUpXPathResult()
{
    m_resultLabel->setObjectName(QStringLiteral("resultLabel"));
    m_resultLabel->hide();
    m_resultLabel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_resultLabel->setLineWidth(kResultLabelLineWidth);
    m_resultLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_resultLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Caps the result at the height of the path field, so a long XPath value does not take room
    // from the view below it.
    m_resultLabel->setMaximumHeight(m_pathField->sizeHint().height());

    m_xpathView->setObjectName(QStringLiteral("xpathView"));
    m_xpathView->hide();
    // Auto indent is read when buildModel creates the model and the text, so a change of it has to
    // go through the controls, which have the dataset shown again.
    connect(m_xpathView, &XPathView::autoIndentChanged, m_controls, &LocationControls::syntaxChangedHandler);
    connect(m_xpathView, &XPathView::selectionChanged, this, &LocationPathDialog::xpathSelectionChangedHandler);
}

void LocationPathDialog::setUpMessageAndButtons()
{
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_messageLabel->setMinimumWidth(kLocationMessageMinimumWidth);
    m_messageIcon->setObjectName(QStringLiteral("messageIcon"));
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void LocationPathDialog::layOut(QFrame* controlsSeparator)
{
    auto* layout = new QGridLayout(this);
    // The list must keep seven entries, for rows 0 to 6: the rows added below it have fixed
    // numbers from 7 to 10 and would overlap a longer list.
    const QList<QWidget*> rows{m_sampleJobLabel, m_sampleJobs, Parts::separator(Qt::Horizontal, this),
                               m_controls, controlsSeparator, m_pathLabel, m_pathField};
    for (int row = 0; row < rows.size(); ++row)
        layout->addWidget(rows.at(row), row, 0, 1, 3);
    // The tree and its label, or the XPath view and its result, share their rows.
    layout->addWidget(m_resultLabel, 7, 0, 1, 3);
    layout->addWidget(m_treeLabel, 7, 0, 1, 3);
    layout->addWidget(m_xpathView, kLocationTreeRow, 0, 1, 3);
    layout->addWidget(m_tree, kLocationTreeRow, 0, 1, 3);
    layout->addWidget(Parts::separator(Qt::Horizontal, this), 9, 0, 1, 3);
    QHBoxLayout* buttons =
        Parts::messageAndButtonsRow(this, {m_messageIcon, m_messageLabel}, m_okButton, m_cancelButton);
    layout->addLayout(buttons, 10, 0, 1, 3);
    // Without sample jobs Cancel is all that takes the focus: Return still must not cancel.
    DialogButtons::returnPressesNone({m_cancelButton});
    // No other row has a stretch factor, so additional height goes to the tree or the XPath view.
    layout->setRowStretch(kLocationTreeRow, kLocationTreeStretch);
    // Where the screen is too small, all but the message and buttons scrolls.
    ScrollingContent::wrap(this, buttons);
}

LocationPathDialog::~LocationPathDialog()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    // The child widgets still exist while this body runs, so the header can be read. The XMP tree
    // hides its header and has no widths worth storing.
    if (m_controls->isXmlTreeChosen())
        storeHeaderState();
    if (m_geometry)
        m_geometry->save();
}

void LocationPathDialog::storeHeaderState()
{
    IAppProxy::instance()->setValue(kLocationHeaderKey, m_tree->header()->saveState());
}

void LocationPathDialog::restartEvaluation()
{
    // Dropping the running timer merges a burst of changes into one evaluation: changes at 0, 100
    // and 250 ms lead to a single one at 450 ms.
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = startTimer(kLocationEvaluationDelayMs);
}

void LocationPathDialog::timerEvent(QTimerEvent* event)
{
    // Other timers of this object belong to the base class and must be passed on. An id of 0 means
    // that no evaluation is pending.
    if (event->timerId() != m_timerId || m_timerId == 0) {
        QDialog::timerEvent(event);
        return;
    }
    // A QObject timer repeats until it is killed. The id is cleared before the evaluation, so that
    // a restart during it would begin a new timer and not be wiped out afterwards.
    killTimer(m_timerId);
    m_timerId = 0;
    evaluateLocationPath(m_pathField->text());
}

void LocationPathDialog::currentJobChangedHandler(const QString& prefix, const QString&)
{
    m_samplePrefix = prefix;
    // An empty prefix stands for no job: the host is not asked, and the empty list leads to the
    // disabled state below.
    const QList<DatasetEntry> datasets =
        prefix.isEmpty() ? QList<DatasetEntry>() : IAppProxy::instance()->evaluateLocationPath(prefix);
    m_controls->setDatasets(datasets);
    const bool any = !datasets.isEmpty();
    for (QWidget* widget : {static_cast<QWidget*>(m_pathLabel), static_cast<QWidget*>(m_pathField),
                            static_cast<QWidget*>(m_treeLabel), static_cast<QWidget*>(m_tree),
                            static_cast<QWidget*>(m_resultLabel), static_cast<QWidget*>(m_xpathView)}) {
        widget->setEnabled(any);
    }
    // Comes after setDatasets, so that this message is the one left standing.
    if (!any)
        showCheck(false, tr("There is no available sample job(s)"));
}

void LocationPathDialog::showDataset(const QString& dataModel, const QString& pathLabel, const QString& treeLabel,
                                     const QByteArray& content, const QString& message, bool treeShown)
{
    // Model, completer and path text stay untouched here, because the controls return to the
    // previous dataset shortly afterwards, and showing that one makes the widgets visible again.
    if (dataModel == QLatin1String("Opaque")) {
        for (QWidget* widget : {static_cast<QWidget*>(m_pathLabel), static_cast<QWidget*>(m_pathField),
                                static_cast<QWidget*>(m_treeLabel), static_cast<QWidget*>(m_tree),
                                static_cast<QWidget*>(m_resultLabel), static_cast<QWidget*>(m_xpathView)}) {
            widget->hide();
        }
        return;
    }
    buildModel(dataModel, content);
    // Disabling just the viewport blocks clicks on nodes but leaves the header and the scroll bars
    // usable.
    if (treeShown)
        m_tree->viewport()->setEnabled(message.isEmpty());
    else
        m_xpathView->setEnabled(message.isEmpty());
    m_messageLabel->setText(message);
    m_messageLabel->setVisible(!message.isEmpty());
    m_messageIcon->setVisible(!message.isEmpty());
    m_pathLabel->show();
    m_pathField->show();
    m_pathLabel->setText(pathLabel);
    // An evaluation could overwrite the dataset's own message through showCheck, so none is
    // started when there is one.
    if (message.isEmpty())
        restartEvaluation();
    m_treeLabel->setVisible(treeShown);
    m_tree->setVisible(treeShown);
    m_resultLabel->setVisible(!treeShown);
    m_xpathView->setVisible(!treeShown);
    m_treeLabel->setText(treeLabel);
}

void LocationPathDialog::showSyntaxLabels(const QString& pathLabel, const QString& treeLabel)
{
    m_pathLabel->setText(pathLabel);
    m_treeLabel->setText(treeLabel);
}

void LocationPathDialog::buildModel(const QString& dataModel, const QByteArray& content)
{
    // A tree that has never had a model has no selection model yet. Later on, the old one must not
    // report into the path field while it is being replaced.
    if (m_tree->selectionModel())
        disconnect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   &LocationPathDialog::currentNodeChangedHandler);
    // Must come before setModel(nullptr), which takes the columns away from the header and with
    // them the widths to store.
    if (!m_tree->isHeaderHidden() && qobject_cast<XmlModel*>(m_model))
        storeHeaderState();

    // The tree and the path field let go first: the models are created with the completer as their
    // parent, so deleting the completer deletes the old model too.
    m_tree->setModel(nullptr);
    m_pathField->setCompleter(nullptr);
    delete m_completer;
    // Stays null until the views are filled. A selection signal arriving meanwhile ends in
    // xpathSelectionChangedHandler at its model check instead of reaching a deleted model.
    m_model = nullptr;
    m_completer = new PathCompleter(this);

    // The items the XPath view marked go with the old model.
    m_xpathView->setCurrentItem(nullptr);
    const bool xpath = m_controls->isXPathChosen();
    QAbstractItemModel* model = nullptr;
    XmlModel* xmlModel = nullptr;
    // With XPath chosen this branch is taken whatever the data model, so xmlModel is set whenever
    // the XPath view reads it below.
    if (dataModel != QLatin1String("XMP") || xpath) {
        xmlModel = new XmlModel(content, xpath && m_xpathView->isAutoIndent(), dataModel, true, m_completer);
        model = xmlModel;
    } else {
        QDomDocument document;
        if (readXmpPacket(content, document))
            model = new XMPModel(document, m_completer);
        else
            model = new QStandardItemModel(m_completer);
    }
    m_completer->setModel(model);

    // The tree stays without a model in this case. The text follows the same auto indent flag that
    // was given to the model.
    if (xpath) {
        m_xpathView->setText(m_xpathView->isAutoIndent() ? QString::fromUtf8(xmlModel->formattedDocument())
                                                         : QString::fromUtf8(content));
    } else {
        m_tree->setModel(model);
        if (dataModel != QLatin1String("XMP")) {
            m_tree->setHeaderHidden(false);
            const QByteArray state = IAppProxy::instance()->value(kLocationHeaderKey, QByteArray()).toByteArray();
            // A missing or garbled state leaves the default widths.
            if (state.isEmpty() || !m_tree->header()->restoreState(state)) {
                // Before the dialog first shows, the tree has its width only once laid out.
                layout()->activate();
                // A tree 500 pixels wide gives its first column 350.
                m_tree->setColumnWidth(0, int(m_tree->width() * kFirstColumnShare));
            }
        } else {
            m_tree->setHeaderHidden(true);
        }
    }
    m_model = model;
    if (!xpath) {
        // Has to follow setModel, which gives the tree a new selection model; a connection made
        // earlier would be to the old one.
        connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &LocationPathDialog::currentNodeChangedHandler);
    }
    // The same role that PathCompleter::pathFromIndex reads, so matching and the inserted text
    // both work on whole paths.
    m_completer->setCompletionRole(Qt::UserRole);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setWrapAround(true);
    m_pathField->setCompleter(m_completer);
}

void LocationPathDialog::locPathChangedHandler(const QString&)
{
    restartEvaluation();
}

// Marks the nodes a typed path addresses. The list must not be empty, since its first entry is
// scrolled to. The flag keeps currentNodeChangedHandler from rewriting the typed text when
// setCurrentIndex emits currentChanged.
void LocationPathDialog::selectInTree(const QList<QModelIndex>& selected)
{
    m_settingCurrent = true;
    for (const QModelIndex& index : selected) {
        for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
            if (!m_tree->isExpanded(ancestor))
                m_tree->expand(ancestor);
        }
        // The tree allows a single selected row, so each call replaces the one before.
        // checkSelection therefore counts the list and not the tree's selection.
        m_tree->setCurrentIndex(index);
    }
    m_settingCurrent = false;
    m_tree->scrollTo(selected.first());
}

void LocationPathDialog::evaluateLocationPath(const QString& text)
{
    if (auto* xmlModel = qobject_cast<XmlModel*>(m_model)) {
        if (text.isEmpty()) {
            // An empty path is judged by kind 4 alone, so it is accepted once a scalar data type
            // is chosen.
            checkSelection({}, 4);
            return;
        }
        const bool xpath = m_controls->isXPathChosen();
        int kind = 0;
        if (xpath) {
            // Fills in the kind along with the value; the kind later decides the data types when
            // the result is not exactly one node.
            const QString value = xmlModel->evaluate(text, kind);
            m_resultLabel->setText(value);
            // A failed or runaway expression: its error is the message, and nothing is selected.
            if (kind == 0) {
                m_xpathView->setCurrentItem(nullptr);
                m_controls->setDataTypesEnabled(false, false, false, false, false, false);
                showCheck(false, value);
                return;
            }
        }
        // An expression such as count(//a) can have a value without selecting nodes. The list is
        // then empty and checkSelection goes by the kind.
        const QList<QModelIndex> selected = xmlModel->select(text);
        if (xpath) {
            m_xpathView->setCurrentItem(selected.isEmpty() ? nullptr
                                                            : static_cast<XmlItem*>(selected.first().internalPointer()));
            checkSelection(selected, kind);
            return;
        }
        m_tree->selectionModel()->clearSelection();
        if (text == QLatin1String("/") || selected.isEmpty())
            return;
        selectInTree(selected);
        // Kind 0 allows no data types of its own, so a path that matches several nodes is refused
        // with their number.
        checkSelection(selected, 0);
        return;
    }
    if (auto* xmpModel = qobject_cast<XMPModel*>(m_model)) {
        m_tree->selectionModel()->clearSelection();
        if (text.isEmpty() || text == QLatin1String("/")) {
            checkSelection({}, 4);
            return;
        }
        const QModelIndex index = xmpModel->indexForPath(text);
        if (index.isValid())
            selectInTree({index});
        // The index is passed on even when invalid: a list of one invalid index gives the message
        // about an invalid path, while an empty list would say that no node is selected.
        checkSelection({index}, 0);
        return;
    }
    checkSelection({}, 0);
}

void LocationPathDialog::currentNodeChangedHandler(const QModelIndex& current, const QModelIndex&)
{
    // Ignores the changes made by selectInTree and the loss of the current node, neither of which
    // is a choice of the user.
    if (m_settingCurrent || !current.isValid())
        return;
    {
        // Without the blocker, textChanged would start the timer and evaluate a path that was just
        // read from the node. The inner scope ends the blocking before the check.
        const QSignalBlocker blocker(m_pathField);
        m_pathField->setText(m_completer->pathFromIndex(current));
    }
    checkSelection({current}, 0);
}

void LocationPathDialog::xpathSelectionChangedHandler(XmlItem* item)
{
    auto* xmlModel = qobject_cast<XmlModel*>(m_model);
    if (!xmlModel)
        return;
    const QModelIndex index = xmlModel->indexForItem(item, 0);
    if (!index.isValid())
        return;
    // Signals are not blocked here, unlike in currentNodeChangedHandler: the evaluation that
    // follows a changed text also fills the result label. The check below gives an answer until
    // then.
    m_pathField->setText(m_completer->pathFromIndex(index));
    checkSelection({index}, 0);
}

// Turns a selection into data types, message and OK state. Exactly one index is judged by its node
// and the kind is ignored; with none or several, the kind decides. Three nodes of kind 0 are
// refused, whereas three of kind 1 enable everything but plain text.
void LocationPathDialog::checkSelection(const QList<QModelIndex>& selected, int kind)
{
    bool valid = true;
    QString message;
    LocationDataTypes types = kLocationNoTypes;
    if (selected.size() == 1) {
        const QModelIndex& index = selected.first();
        const auto* xmlModel = qobject_cast<XmlModel*>(m_model);
        const auto* xmpModel = qobject_cast<XMPModel*>(m_model);
        if (xmlModel && index.isValid()) {
            const auto* item = static_cast<const XmlItem*>(index.internalPointer());
            // The order matters: a node with a value of its own is scalar, one with nothing but
            // leaf children is indexed text, and any other node is acceptable to XPath but refused
            // for a tree path.
            if (item->isValueNode() || item->isAttribute()) {
                types = kLocationScalarTypes;
            } else if (item->hasOnlyLeafChildren()) {
                types = kLocationIndexedOnly;
            } else if (m_controls->isXPathChosen()) {
                types = kLocationScalarTypes;
            } else {
                valid = false;
                message = tr("The selected node is unavailable");
            }
        } else if (xmpModel && index.isValid()) {
            const XmpItem* item = xmpModel->itemOf(index);
            // Asked before isLeaf, because a leaf below such a parent would otherwise get all
            // scalar types instead of text alone.
            if (item->parentItem() && item->parentItem()->isAltWithItems()) {
                types = kLocationTextOnly;
            } else if (item->isLeaf()) {
                types = kLocationScalarTypes;
            } else if (item->isArrayWithItems()) {
                types = kLocationIndexedOnly;
            } else {
                valid = false;
                message = tr("The selected node is unavailable");
            }
        } else {
            valid = false;
            message = tr("None or invalid location path.");
        }
    } else if (const std::optional<LocationDataTypes> kindTypes = locationTypesOfKind(kind)) {
        types = *kindTypes;
    } else {
        valid = false;
        message = selected.isEmpty()
                      ? tr("There is no selected node. A location path is valid only when it indicates a single node")
                      : tr("There are %1 selected nodes. A location path is valid only when it indicates a single node")
                            .arg(selected.size());
    }
    // Has to precede isDataTypeChosen, which counts enabled types only. With Date checked and a
    // node that allows only indexed text, Date is disabled here and the check below reports the
    // mismatch. A refused selection disables all types.
    m_controls->setDataTypesEnabled(types.text, types.textIndexed, types.boolean, types.integer, types.rational,
                                    types.date);
    if (valid && !m_controls->isDataTypeChosen()) {
        valid = false;
        message = incompatibleLocationTypeMessage();
    }
    showCheck(valid, message);
}

void LocationPathDialog::showCheck(bool valid, const QString& message)
{
    m_messageLabel->setText(message);
    m_messageLabel->setVisible(!valid);
    m_messageIcon->setVisible(!valid);
    ReasonNote::of(m_okButton)->setOffWithoutNote(!valid);
}

void LocationPathDialog::currentDataTypeChanged(bool change)
{
    // Switching radios signals the unchecked one as well; the newly checked one alone is of
    // interest.
    if (!change)
        return;
    // The path is not evaluated again. After a path was refused all data types are disabled, so no
    // type counts as chosen and OK stays off.
    const bool valid = m_controls->isDataTypeChosen();
    showCheck(valid, valid ? QString() : incompatibleLocationTypeMessage());
    if (valid)
        m_okButton->setFocus();
}

QVCore::LocationInfo LocationPathDialog::locationInfo() const
{
    QVCore::LocationInfo location;
    if (!m_controls->isEmbeddedChosen()) {
        if (const QListWidgetItem* item = m_controls->currentDatasetItem()) {
            location.dataset = item->text();
            // The data model is the first entry of the item's list. Where the list is missing,
            // value(0) gives an invalid variant and so an empty string.
            location.dataModel = item->data(Qt::UserRole).toList().value(0).toString();
        }
    }
    location.locationPath = m_pathField->text();
    location.valueType = m_controls->resultDataType();
    return location;
}

} // namespace GuiLib
