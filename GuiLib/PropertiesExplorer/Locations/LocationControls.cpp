/*
 * Builds the radio groups for dataset, path syntax and result type, and keeps them in step with
 * the datasets the dialog supplies. setDatasets fills the list and either applies the initial
 * location, once, or works out the syntaxes again. A dataset choice runs through
 * updateSyntaxChoices, which enables the syntaxes its data model allows, and on to
 * syntaxChangedHandler, which hands content and labels to the owner dialog. Code that checks a
 * dataset or syntax radio itself blocks its signal and then triggers the reload explicitly, so
 * that one change does not load the view several times.
 */
#include "GuiLib/PropertiesExplorer/Locations/LocationControls.h"

#include "GuiLib/PropertiesExplorer/Locations/LocationPathDialog.h"
#include "GuiLib/PropertiesExplorer/Locations/XPathView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace GuiLib {

namespace {

constexpr int kLocationGroupSpacing = 2;
// The way back from an entry that cannot be chosen is delayed, so that the list has finished its
// own change of current item first.
constexpr int kRestoreDatasetDelayMs = 30;
const QString kEmbeddedDatasetModel = QStringLiteral("Embedded");
const QString kOpaqueDatasetModel = QStringLiteral("Opaque");
// The result data type names, in the order of the radios.
const QStringList kLocationDataTypeNames{QStringLiteral("Text"),    QStringLiteral("TextIndexed"), QStringLiteral("Boolean"),
                                 QStringLiteral("Integer"), QStringLiteral("Rational"),    QStringLiteral("Date")};

// A tool tip shows as plain text whatever the host put into it.
QString plainLocationToolTip(const QString& text)
{
    // Escaping makes the tags show as characters, and the paragraph around them keeps the result
    // read as rich text, so the escapes themselves do not show.
    return Qt::mightBeRichText(text) ? QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>") : text;
}

QVBoxLayout* locationGroupLayout(QGroupBox* group)
{
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(kLocationGroupSpacing);
    return layout;
}

} // namespace

// A null `initial` stands for an empty location. The location is copied, because it may be applied
// only later, when setDatasets first receives datasets.
LocationControls::LocationControls(const QVCore::LocationInfo* initial, LocationPathDialog* owner)
    : QWidget(owner)
    , m_initial(initial ? *initial : QVCore::LocationInfo())
    , m_owner(owner)
    , m_datasetGroup(new QGroupBox(tr("Metadata dataset"), this))
    , m_syntaxGroup(new QGroupBox(tr("Location path syntax"), this))
    , m_dataTypeGroup(new QGroupBox(tr("Result data type"), this))
{
    QVBoxLayout* datasetLayout = locationGroupLayout(m_datasetGroup);
    m_embedded = addRadio(tr("Embedded"), "embeddedRadio", m_datasetGroup);
    // Checked before the signals are connected: the handler would otherwise use the syntax radios,
    // which do not exist yet.
    m_embedded->setChecked(true);
    m_external = addRadio(tr("External"), "externalRadio", m_datasetGroup);
    m_datasets = new QListWidget(m_datasetGroup);
    m_datasets->setObjectName(QStringLiteral("datasetList"));
    m_datasets->setFocusPolicy(Qt::NoFocus);
    m_datasets->setSelectionMode(QAbstractItemView::SingleSelection);
    m_datasets->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const QSize radioHint = m_external->sizeHint();
    m_datasets->setMaximumSize(2 * radioHint.width(), 4 * radioHint.height());
    QPalette palette = m_datasets->palette();
    palette.setColor(QPalette::Active, QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Inactive, QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGray);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    m_datasets->setPalette(palette);
    for (QWidget* widget : {static_cast<QWidget*>(m_embedded), static_cast<QWidget*>(m_external),
                            static_cast<QWidget*>(m_datasets)}) {
        datasetLayout->addWidget(widget);
    }
    datasetLayout->addStretch();
    // A switch between the two toggles both radios; the handler acts only on the one that becomes
    // checked.
    for (QRadioButton* radio : {m_embedded, m_external}) {
        connect(radio, &QRadioButton::toggled, this, qOverload<bool>(&LocationControls::datasetChangedHandler));
    }
    connect(m_datasets, &QListWidget::currentItemChanged, this,
            qOverload<QListWidgetItem*, QListWidgetItem*>(&LocationControls::datasetChangedHandler));

    QVBoxLayout* syntaxLayout = locationGroupLayout(m_syntaxGroup);
    m_xmp = addRadio(tr("XMP location path"), "xmpRadio", m_syntaxGroup);
    m_xml = addRadio(tr("XML location path"), "xmlRadio", m_syntaxGroup);
    m_jdf = addRadio(tr("JDF location path"), "jdfRadio", m_syntaxGroup);
    m_xpath = addRadio(tr("XPath expression"), "xpathRadio", m_syntaxGroup);
    for (QRadioButton* radio : {m_xmp, m_xml, m_jdf, m_xpath}) {
        syntaxLayout->addWidget(radio);
        connect(radio, &QRadioButton::toggled, this, &LocationControls::syntaxChangedHandler);
    }
    syntaxLayout->addStretch();
    // Hidden, outside the layout and not connected, but a sibling of the four radios above.
    // Checking it therefore unchecks them, which is how "none of these syntaxes" is held;
    // chosenSyntax reaches its last return in that state.
    m_opaque = addRadio(tr("Opaque"), "opaqueRadio", m_syntaxGroup);
    m_opaque->hide();

    QVBoxLayout* typeLayout = locationGroupLayout(m_dataTypeGroup);
    // Must keep the order of kLocationDataTypeNames, since labels, names and radios are matched by
    // index alone.
    const QStringList labels{tr("Text"), tr("Text Indexed"), tr("Boolean"), tr("Integer"), tr("Rational"), tr("Date")};
    for (int at = 0; at < labels.size(); ++at) {
        // Object names derive from the type names: "TextIndexed" gives "textIndexedRadio".
        QString name = kLocationDataTypeNames.at(at);
        name[0] = name.at(0).toLower();
        QRadioButton* radio = addRadio(labels.at(at), qPrintable(name + QStringLiteral("Radio")), m_dataTypeGroup);
        typeLayout->addWidget(radio);
        m_dataTypes.append(radio);
    }
    // Set before the connections below, so the owner gets no call while this widget is still being
    // built.
    m_dataTypes.first()->setChecked(true);
    for (QRadioButton* radio : std::as_const(m_dataTypes))
        connect(radio, &QRadioButton::toggled, owner, &LocationPathDialog::currentDataTypeChanged);
    typeLayout->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_datasetGroup);
    layout->addWidget(m_syntaxGroup);
    layout->addWidget(m_dataTypeGroup);
}

QRadioButton* LocationControls::addRadio(const QString& text, const char* name, QWidget* group)
{
    auto* radio = new QRadioButton(text, group);
    radio->setObjectName(QLatin1String(name));
    return radio;
}

// Only this radio is silenced. The sibling it unchecks still emits toggled(false), which the
// dataset and syntax handlers ignore.
void LocationControls::checkBlocked(QRadioButton* radio)
{
    const QSignalBlocker blocker(radio);
    radio->setChecked(true);
}

// Replaces all datasets. Without any, the three groups are disabled and the stored location is at
// most displayed; m_firstTime then stays true, so the location is still applied properly when
// datasets arrive.
void LocationControls::setDatasets(const QList<DatasetEntry>& datasets)
{
    // The list's items go: forget the one to return to.
    m_remembered = nullptr;
    const bool any = !datasets.isEmpty();
    for (QGroupBox* group : {m_datasetGroup, m_syntaxGroup, m_dataTypeGroup})
        group->setEnabled(any);
    m_embeddedDataset = DatasetEntry();
    {
        // Clearing would otherwise report a change of current item in the middle of the rebuild.
        const QSignalBlocker blocker(m_datasets);
        m_datasets->clear();
    }
    if (!any) {
        if (m_firstTime)
            showStoredLocation();
        return;
    }
    bool selectable = false;
    {
        const QSignalBlocker blocker(m_datasets);
        for (const DatasetEntry& entry : datasets) {
            // The embedded dataset gets no row in the list. Its content is kept aside for the
            // Embedded radio, and if several entries carry this model the last one wins.
            if (entry.dataModel == kEmbeddedDatasetModel) {
                m_embeddedDataset = entry;
                m_embeddedDataset.name.clear();
                m_embeddedDataset.dataModel.clear();
                continue;
            }
            auto* item = new QListWidgetItem(entry.name, m_datasets);
            // The order is fixed: data model, content, message. updateSyntaxChoices and
            // syntaxChangedHandler read these by index, and showStoredLocation writes the same
            // layout.
            item->setData(Qt::UserRole, QVariantList{entry.dataModel, entry.content, entry.message});
            // An opaque dataset stays visible but gets no item flags, which the other methods test
            // to tell that it cannot be chosen.
            const bool opaque = entry.dataModel.compare(kOpaqueDatasetModel, Qt::CaseInsensitive) == 0;
            if (opaque)
                item->setFlags(Qt::NoItemFlags);
            else
                selectable = true;
            item->setToolTip(plainLocationToolTip(opaque ? tr("%1 data model - no access possible").arg(entry.dataModel)
                                                         : tr("%1 data model").arg(entry.dataModel)));
        }
    }
    // External needs at least one dataset that is not opaque; otherwise the choice falls back to
    // Embedded.
    m_external->setEnabled(selectable);
    m_datasets->setEnabled(selectable);
    if (!selectable)
        checkBlocked(m_embedded);
    // Happens once, so later dataset lists do not overwrite what the user has chosen since.
    // setLocationInfo reloads the view itself, hence the return.
    if (m_firstTime && m_initial.IsValidInfo() && !m_initial.IsEmpty()) {
        m_firstTime = false;
        setLocationInfo(m_initial);
        return;
    }
    updateSyntaxChoices(false);
}

// Checks the model's own syntax and enables those that can read it: XML allows XML and XPath, JDF
// allows JDF, XML and XPath, and any other model only XMP.
void LocationControls::chooseSyntaxOf(const QString& dataModel)
{
    const bool xml = dataModel == QLatin1String("XML");
    const bool jdf = dataModel == QLatin1String("JDF");
    checkBlocked(xml ? m_xml : jdf ? m_jdf : m_xmp);
    m_xmp->setEnabled(!xml && !jdf);
    m_xml->setEnabled(xml || jdf);
    m_jdf->setEnabled(jdf);
    m_xpath->setEnabled(xml || jdf);
}

// Pass true for `noReload` when the caller goes on to change the syntax and reloads the view
// itself, as setLocationInfo does.
void LocationControls::updateSyntaxChoices(bool noReload)
{
    if (m_embedded->isChecked()) {
        chooseSyntaxOf(QStringLiteral("XMP"));
        const QSignalBlocker blocker(m_datasets);
        m_datasets->setCurrentRow(-1);
    } else if (m_external->isChecked()) {
        QListWidgetItem* item = m_datasets->currentItem();
        if (!item) {
            // With nothing to select, Embedded is checked and the method starts over; the second
            // run takes the first branch, so the recursion ends there.
            if (m_datasets->count() == 0) {
                checkBlocked(m_embedded);
                updateSyntaxChoices(false);
                return;
            }
            // Takes the first row that can be chosen: with an opaque dataset in row 0 and an XML
            // one in row 1, row 1 is selected.
            item = m_datasets->item(0);
            for (int row = 0; row < m_datasets->count(); ++row) {
                if (m_datasets->item(row)->flags() != Qt::NoItemFlags) {
                    item = m_datasets->item(row);
                    break;
                }
            }
            const QSignalBlocker blocker(m_datasets);
            m_datasets->setCurrentItem(item);
        }
        const QString dataModel = item->data(Qt::UserRole).toList().value(0).toString();
        if (dataModel == QLatin1String("XMP") || dataModel == QLatin1String("XML") || dataModel == QLatin1String("JDF")) {
            chooseSyntaxOf(dataModel);
        } else if (dataModel == kOpaqueDatasetModel) {
            checkBlocked(m_embedded);
            return;
        }
    }
    // Called directly, because the radios were checked with their signals blocked.
    if (!noReload)
        syntaxChangedHandler(true);
}

// Applies a location to the controls and reloads the view once, at the end. A dataset name that is
// not in the list falls back to Embedded, while the path is still shown.
void LocationControls::setLocationInfo(const QVCore::LocationInfo& location)
{
    if (!location.IsValidInfo() || location.IsEmpty()) {
        checkBlocked(m_embedded);
    } else {
        const QList<QListWidgetItem*> matches = m_datasets->findItems(location.dataset, Qt::MatchExactly);
        // No dataset name together with an empty or XMP data model means the embedded packet.
        const bool embedded = location.dataset.isEmpty()
                              && (location.dataModel.isEmpty() || location.dataModel == QLatin1String("XMP"));
        if (embedded || matches.isEmpty()) {
            checkBlocked(m_embedded);
        } else {
            checkBlocked(m_external);
            const QSignalBlocker blocker(m_datasets);
            // If several datasets share the name, the first one is taken.
            m_datasets->setCurrentItem(matches.first());
        }
        // Must run before the stored syntax is checked, since it resets the syntax to the
        // dataset's default. For an XML path into a JDF dataset it checks JDF, and the lines below
        // then change that to XML, which JDF allows.
        updateSyntaxChoices(true);
        QRadioButton* syntax = syntaxRadioOf(location.dataModel);
        // A syntax that the dataset does not allow is skipped, and the dataset's default stays.
        if (syntax && (syntax->isEnabled() || syntax == m_opaque))
            checkBlocked(syntax);
        m_owner->pathField()->setText(location.locationPath);
        const qsizetype type = kLocationDataTypeNames.indexOf(location.valueType);
        if (type >= 0 && m_dataTypes.at(type)->isEnabled())
            m_dataTypes.at(type)->setChecked(true);
    }
    syntaxChangedHandler(true);
}

// Null for any other model; callers then leave the syntax as it is.
QRadioButton* LocationControls::syntaxRadioOf(const QString& dataModel) const
{
    return dataModel == QLatin1String("XMP")   ? m_xmp
           : dataModel == QLatin1String("XML") ? m_xml
           : dataModel == QLatin1String("JDF") ? m_jdf
           : dataModel == kOpaqueDatasetModel  ? m_opaque
                                               : nullptr;
}

// Displays the initial location while there are no datasets, without loading or evaluating
// anything.
void LocationControls::showStoredLocation()
{
    if (!m_initial.IsValidInfo() || m_initial.IsEmpty())
        return;
    if (m_initial.dataset.isEmpty()) {
        checkBlocked(m_embedded);
    } else {
        checkBlocked(m_external);
        const QSignalBlocker blocker(m_datasets);
        auto* item = new QListWidgetItem(m_initial.dataset, m_datasets);
        item->setData(Qt::UserRole, QVariantList{m_initial.dataModel, QByteArray(), QString()});
        item->setToolTip(plainLocationToolTip(tr("%1 data model").arg(m_initial.dataModel)));
        m_datasets->setCurrentItem(item);
    }
    // The embedded packet is read as XMP.
    const QString dataModel = m_initial.dataModel.isEmpty() ? QStringLiteral("XMP") : m_initial.dataModel;
    if (QRadioButton* syntax = syntaxRadioOf(dataModel))
        checkBlocked(syntax);
    // Radios are not tested for being enabled, as setLocationInfo does: setDatasets has just
    // disabled their group, so the test would fail for each of them.
    const qsizetype type = kLocationDataTypeNames.indexOf(m_initial.valueType);
    if (type >= 0)
        checkBlocked(m_dataTypes.at(type));
    // Nothing to evaluate the path against: it is shown, not checked.
    {
        const QSignalBlocker blocker(m_owner->pathField());
        m_owner->pathField()->setText(m_initial.locationPath);
    }
    // The view is not reloaded here, so the labels that would come with it are set on their own.
    if (const SyntaxView view = chosenSyntax(); !view.pathLabel.isEmpty())
        m_owner->showSyntaxLabels(view.pathLabel, view.treeLabel);
}

// The arguments follow the order of the radios. Disabling a radio does not uncheck it;
// resultDataType leaves out a checked radio that is disabled.
void LocationControls::setDataTypesEnabled(bool text, bool textIndexed, bool boolean, bool integer, bool rational,
                                           bool date)
{
    const QList<bool> enabled{text, textIndexed, boolean, integer, rational, date};
    for (int at = 0; at < m_dataTypes.size(); ++at)
        m_dataTypes.at(at)->setEnabled(enabled.at(at));
}

bool LocationControls::isDataTypeChosen() const
{
    return !resultDataType().isEmpty();
}

// Empty when the checked type is disabled. With Boolean checked and then disabled, there is no
// result type until Boolean is enabled again or another enabled type is checked. The same holds
// while the whole group is disabled for lack of datasets.
QString LocationControls::resultDataType() const
{
    for (int at = 0; at < m_dataTypes.size(); ++at) {
        if (m_dataTypes.at(at)->isChecked() && m_dataTypes.at(at)->isEnabled())
            return kLocationDataTypeNames.at(at);
    }
    return {};
}

bool LocationControls::isEmbeddedChosen() const
{
    return m_embedded->isChecked();
}

QListWidgetItem* LocationControls::currentDatasetItem() const
{
    return m_datasets->currentItem();
}

bool LocationControls::isXPathChosen() const
{
    return m_xpath->isChecked();
}

// XPath does not count here, although it too is offered for XML and JDF datasets.
bool LocationControls::isXmlTreeChosen() const
{
    return m_xml->isChecked() || m_jdf->isChecked();
}

void LocationControls::datasetChangedHandler(bool change)
{
    if (change)
        updateSyntaxChoices(false);
}

void LocationControls::datasetChangedHandler(QListWidgetItem* current, QListWidgetItem* previous)
{
    if (!current)
        return;
    // The current item has already moved to an entry that cannot be chosen. The previous one is
    // remembered and restored by the timer, and the view is left alone meanwhile.
    if (current->flags() == Qt::NoItemFlags) {
        m_remembered = previous;
        QTimer::singleShot(kRestoreDatasetDelayMs, this, &LocationControls::restorePrevDataset);
        return;
    }
    // Picking a dataset implies External. The signal is blocked because updateSyntaxChoices
    // follows below and would otherwise run twice.
    if (!m_external->isChecked())
        checkBlocked(m_external);
    // When restorePrevDataset puts the remembered item back, this handler runs again; the view
    // still shows that dataset, so no reload is needed.
    if (current != m_remembered)
        updateSyntaxChoices(false);
}

void LocationControls::restorePrevDataset()
{
    // Must come before m_remembered is reset, because the handler it triggers compares the new
    // current item with it.
    if (m_remembered)
        m_datasets->setCurrentItem(m_remembered);
    else
        m_datasets->clearSelection();
    // Restored: choosing that dataset again later is a new choice that reloads the view.
    m_remembered = nullptr;
}

LocationControls::SyntaxView LocationControls::chosenSyntax() const
{
    if (m_xmp->isChecked())
        return {tr("XMP location path"), tr("XMP data tree"), QStringLiteral("XMP")};
    if (m_xml->isChecked())
        return {tr("XML location path"), tr("XML data tree"), QStringLiteral("XML")};
    if (m_jdf->isChecked())
        return {tr("JDF location path"), tr("JDF data tree"), QStringLiteral("JDF")};
    // XPath has no tree label and passes false for the tree.
    if (m_xpath->isChecked())
        return {tr("XPath expression"), QString(), QStringLiteral("XPath"), false};
    return {QString(), QString(), kOpaqueDatasetModel};
}

void LocationControls::syntaxChangedHandler(bool change)
{
    // Of two radios that toggle together, only the newly checked one reloads. A signal from the
    // XPath view reloads whatever its flag says; direct calls pass true, so they never depend on
    // sender().
    if (!change && sender() != m_owner->xpathView())
        return;
    const SyntaxView view = chosenSyntax();
    QByteArray content;
    QString message;
    // The embedded dataset passes no message. With External checked and no current item, content
    // and message both stay empty.
    if (m_embedded->isChecked()) {
        content = m_embeddedDataset.content;
    } else if (QListWidgetItem* item = m_datasets->currentItem(); m_external->isChecked() && item) {
        const QVariantList values = item->data(Qt::UserRole).toList();
        content = values.value(1).toByteArray();
        message = values.value(2).toString();
    }
    m_owner->showDataset(view.dataModel, view.pathLabel, view.treeLabel, content, message, view.treeShown);
}

} // namespace GuiLib
