// The preferences dialog: its widgets, showing, the group selection, changes, OK and Cancel.
#include "GuiLib/Preferences/UserPreferences.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "BasicQtGui/Views/ColumnFit.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/Preferences/UserPreferencesItem.h"
#include "GuiLib/Widgets/GeometryHelper.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::PropertiesExplorer;
using TorvexSupportCommon::PropertyCollection;

namespace GuiLib {

namespace {

const QString kGeometryKey = QStringLiteral("Preferences/Geometry");
const QString kLastGroupKey = QStringLiteral("Workspace/UserPreferences/LastSelectedGroup");
const QString kHeaderStateKey = QStringLiteral("Workspace/Headers/PreferencesPane");
constexpr int kDialogWidth = 540;
constexpr int kDialogHeight = 280;
constexpr int kPaneMinimumWidth = 150;
constexpr int kNoticeMinimumWidth = 320;

bool isYes(const QString& text)
{
    return text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

} // namespace

UserPreferences::UserPreferences(QWidget* parent)
    : QDialog(parent)
    , m_groupList(new QTreeWidget)
    , m_explorer(new PropertiesExplorer)
    , m_noticeIcon(new QLabel)
    , m_noticeText(new QLabel)
    , m_unattached(std::make_unique<PropertyCollection>(QString()))
{
    setWindowTitle(tr("User preferences"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumSize(kDialogWidth, kDialogHeight);
    resize(kDialogWidth, kDialogHeight);

    m_groupList->setObjectName(QStringLiteral("groupList"));
    m_groupList->setColumnCount(1);
    m_groupList->setRootIsDecorated(false);
    m_groupList->header()->hide();
    m_groupList->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_groupList->setMinimumWidth(kPaneMinimumWidth);

    m_explorer->setObjectName(QStringLiteral("propertiesExplorer"));
    m_explorer->setMinimumWidth(kPaneMinimumWidth);
    m_explorer->setFrameShape(m_groupList->frameShape());
    m_explorer->setFrameShadow(m_groupList->frameShadow());
    m_explorer->setColumnHidden(2, true);
    // The names as wide as they are, unless the user's widths are put back.
    ColumnFit::fitColumnsToTexts(m_explorer, m_explorer->header());
    m_explorer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    IAppProxy::instance()->restoreHeaderState(kHeaderStateKey, m_explorer->header());

    auto* splitter = new QSplitter;
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_groupList);
    splitter->addWidget(m_explorer);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 100);
    // The list starts at its narrowest, leaving the room to the preferences' names and values.
    splitter->setSizes({kPaneMinimumWidth, kDialogWidth - kPaneMinimumWidth});

    m_noticeIcon->setObjectName(QStringLiteral("noticeIcon"));
    m_noticeIcon->setPixmap(QPixmap(QStringLiteral(":/Preferences/img_Info.png")));
    m_noticeText->setObjectName(QStringLiteral("noticeText"));
    // Preference names come from the definitions, which a file may hold: never read as markup.
    m_noticeText->setTextFormat(Qt::PlainText);
    m_noticeText->setWordWrap(true);
    m_noticeText->setMinimumWidth(kNoticeMinimumWidth);
    m_noticeText->setText(restartNotice());
    auto* okButton = new QPushButton(tr("OK"));
    okButton->setObjectName(QStringLiteral("okButton"));
    DialogButtons::returnPresses(this, okButton);
    auto* cancelButton = new QPushButton(tr("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(m_noticeIcon);
    bottomRow->addWidget(m_noticeText);
    bottomRow->addStretch();
    // OK is off while the open editor refuses what was typed, the note beside it saying why.
    auto* okReason = new ReasonNote(okButton, this);
    okReason->setObjectName(QStringLiteral("okReason"));
    bottomRow->addWidget(okReason, 1);
    bottomRow->addWidget(okButton);
    bottomRow->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(bottomRow);
    hideNotice();

    connect(m_groupList, &QTreeWidget::itemSelectionChanged, this, &UserPreferences::itemSelectionChanged);
    connect(m_explorer, &PropertiesExplorer::editRefused, this, &UserPreferences::showNotice);
    connect(okButton, &QPushButton::clicked, this, &UserPreferences::acceptDialog);
    connect(cancelButton, &QPushButton::clicked, this, &UserPreferences::rejectDialog);
    IAppProxy::instance()->prepareDialog(this);
}

UserPreferences::~UserPreferences()
{
    // The explorer lets go of the preferences before their groups go.
    m_explorer->showProperties(nullptr);
    m_groupList->clear();
}

QWidget* UserPreferences::parentWidget()
{
    return this;
}

QString UserPreferences::parentName()
{
    return QStringLiteral("UserPreferences");
}

UserPreferencesItem* UserPreferences::groupItem(int index) const
{
    return static_cast<UserPreferencesItem*>(m_groupList->topLevelItem(index));
}

IProperty* UserPreferences::findPreference(const QString& key) const
{
    if (key.isEmpty())
        return nullptr;
    for (int index = 0; index < m_groupList->topLevelItemCount(); ++index) {
        if (IProperty* preference = IProperty::findProperty(groupItem(index)->collection(), key))
            return preference;
    }
    return IProperty::findProperty(m_unattached.get(), key);
}

QStringList UserPreferences::missingRequiredPreferences() const
{
    QStringList names;
    for (auto entry = m_required.cbegin(); entry != m_required.cend(); ++entry) {
        const IProperty* requiring = findPreference(entry.key());
        if (!requiring)
            continue;
        const QString value = requiring->value().toString();
        if (value == QLatin1String("0") || value == QLatin1String("No"))
            continue;
        for (const QString& key : entry.value().split(QLatin1Char(';'))) {
            const IProperty* required = findPreference(key);
            if (required && required->value().toString().isEmpty() && !names.contains(required->localizedName()))
                names.append(required->localizedName());
        }
    }
    return names;
}

QString UserPreferences::restartNotice() const
{
    const GTCTorvexBranding* branding = GTCTorvexBranding::instance();
    const bool client = IAppProxy::instance()->isClientApplication();
    return tr("%1 restart is required").arg(client ? branding->productName() : branding->serverProductName());
}

void UserPreferences::showNotice(const QString& text)
{
    m_noticeText->setText(text);
    m_noticeIcon->show();
    m_noticeText->show();
    // The notice and the buttons beside it may need more than the dialog's least width: it grows
    // rather than lay the notice under the buttons.
    layout()->invalidate();
    const int needed = layout()->totalMinimumSize().width();
    if (needed > minimumWidth())
        setMinimumWidth(needed);
    if (width() < needed)
        resize(needed, height());
}

void UserPreferences::hideNotice()
{
    m_noticeIcon->hide();
    m_noticeText->hide();
}

void UserPreferences::saveGeometrySetting()
{
    QSettings().setValue(kGeometryKey, saveGeometry());
}

int UserPreferences::executeDialog()
{
    m_velmoraRestartNoted = false;
    m_torvexRestartNoted = false;
    GeometryHelper::restore(this, QSettings().value(kGeometryKey).toByteArray());
    selectLastGroup();
    const QStringList missing = missingRequiredPreferences();
    if (!missing.isEmpty())
        showNotice(tr("The following preferences should be filled:\n%1").arg(missing.join(QStringLiteral(", "))));
    return exec();
}

// The group shown last, known by its shown text in any letter case, else the first. Hidden groups
// are never selected: the user could not see what is shown.
void UserPreferences::selectLastGroup()
{
    UserPreferencesItem* first = nullptr;
    for (int index = 0; index < m_groupList->topLevelItemCount() && !first; ++index) {
        if (!groupItem(index)->isHidden())
            first = groupItem(index);
    }
    if (!first)
        return;
    const QString last = IAppProxy::instance()->value(kLastGroupKey, first->text(0)).toString();
    UserPreferencesItem* selected = first;
    for (int index = m_groupList->topLevelItemCount() - 1; index >= 0; --index) {
        UserPreferencesItem* item = groupItem(index);
        if (!item->isHidden() && item->text(0).compare(last, Qt::CaseInsensitive) == 0) {
            selected = item;
            break;
        }
    }
    m_groupList->setCurrentItem(selected);
    m_explorer->showProperties(selected->collection());
}

void UserPreferences::itemSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = m_groupList->selectedItems();
    if (selected.size() != 1)
        return;
    auto* item = static_cast<UserPreferencesItem*>(selected.first());
    m_explorer->showProperties(item->collection());
    IAppProxy::instance()->setValue(kLastGroupKey, item->text(0));
}

void UserPreferences::preferenceChangedHandler()
{
    auto* preference = qobject_cast<IProperty*>(sender());
    const auto found = m_descriptors.constFind(preference);
    if (found == m_descriptors.cend())
        return;
    const Descriptor& descriptor = found.value();
    if (descriptor.affects.contains(QLatin1String("Sandrel")) || descriptor.affects.contains(QLatin1String("Client")))
        IAppProxy::instance()->setValue(preference->tagName(), preference->value());

    const bool changed = preference->previousValue() != preference->value();
    if (changed && !m_restoreValues.contains(preference))
        m_restoreValues.insert(preference, preference->previousValue());

    const QStringList missing = missingRequiredPreferences();
    if (!missing.isEmpty()) {
        showNotice(tr("The following preferences should be filled:%1").arg(missing.join(QStringLiteral(", "))));
        return;
    }
    hideNotice();
    const bool velmora = isYes(descriptor.requiresVelmoraRestart);
    const bool torvex = descriptor.requiresTorvexRestart;
    const bool noted = m_velmoraRestartNoted || m_torvexRestartNoted;
    if (noted || ((velmora || torvex) && isVisible() && changed)) {
        showNotice(restartNotice());
        m_velmoraRestartNoted = m_velmoraRestartNoted || velmora;
        m_torvexRestartNoted = m_torvexRestartNoted || torvex;
    }
}

// A value typed into the open editor that its preference cannot take keeps the dialog open, the
// notice saying why; any other typed value is stored before the dialog closes.
void UserPreferences::acceptDialog()
{
    const QString refused = m_explorer->refusedEdit();
    if (!refused.isEmpty()) {
        showNotice(refused);
        return;
    }
    m_explorer->showProperties(nullptr);
    saveGeometrySetting();
    m_restoreValues.clear();
    hideNotice();
    QDialog::accept();
}

void UserPreferences::rejectDialog()
{
    saveGeometrySetting();
    // First the open editor's edit, so that it is put back with the others.
    m_explorer->showProperties(nullptr);
    // Each value put back is a change, which stores it again.
    const QMap<IProperty*, QVariant> restoreValues = m_restoreValues;
    for (auto entry = restoreValues.cbegin(); entry != restoreValues.cend(); ++entry)
        entry.key()->setValue(entry.value(), false, false);
    m_restoreValues.clear();
    hideNotice();
    QDialog::reject();
}

void UserPreferences::reject()
{
    rejectDialog();
}

} // namespace GuiLib
