/*
 * Builds the whole dialog in its constructor from the client's texts and picture, then fixes its
 * size and position. Later work is driven by the tabs: a change of the current tab reaches
 * CurrentTabChanged, which asks that tab to fill itself once. selectStartTab takes the same path,
 * so opening on Support info starts its report.
 */
#include "AboutLayer/Dialogs/GabAboutDialog.h"

#include "AboutLayer/AboutClientInterface.h"
#include "AboutLayer/Dialogs/FixedDialogFlags.h"
#include "AboutLayer/Dialogs/GabAboutTab.h"
#include "AboutLayer/Dialogs/GabInfoTab.h"
#include "BasicQtGui/Dialogs/DialogButtons.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace AboutLayer {

namespace {

constexpr int kSupportInfoStartTab = 2;

} // namespace

GabAboutDialog::GabAboutDialog(AboutClientInterface* client, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags)
{
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("picture"));
    // A picture that cannot be loaded gives a null pixmap, and the label then stays empty.
    picture->setPixmap(QPixmap(picturePath(QString::fromStdString(client->aboutPictureFile()),
                                           QString::fromStdString(client->aboutDocumentsPath()))));

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabs"));
    // The order of these two calls sets the indexes 0 and 1 that selectStartTab uses.
    m_tabs->addTab(new GabAboutTab(client), tr("About"));
    m_tabs->addTab(new GabInfoTab(client), tr("Support info"));
    // Connected after the About tab became current, so opening on it refreshes nothing.
    connect(m_tabs, &QTabWidget::currentChanged, this, &GabAboutDialog::CurrentTabChanged);

    auto* ok = new QPushButton(tr("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    DialogButtons::returnPresses(this, ok);
    connect(ok, &QPushButton::clicked, this, &GabAboutDialog::RightButton2Action);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* right = new QVBoxLayout;
    right->setSpacing(5);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_tabs);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(picture);
    layout->addLayout(right);

    setWindowTitle(tr("About %1").arg(QString::fromStdString(client->productFullName())));
    setModal(true);
    // Must follow the filling of the layouts, since the size hint comes from them. Texts that a
    // tab sets later no longer change the dialog's size.
    setFixedSize(fixedSizeFor(sizeHint()));
    // Needs the final size: on a 1920 by 1080 screen at the origin, an 800 by 500 dialog goes to
    // (959, 539) - (399, 249) = (560, 290).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void GabAboutDialog::selectStartTab(int startTab)
{
    m_tabs->setCurrentIndex(startTab == kSupportInfoStartTab ? 1 : 0);
}

QSize GabAboutDialog::fixedSizeFor(const QSize& sizeHint)
{
    // Multiplies before dividing, because 20 / 13 alone would be 1 in integers. A hint of 500 by
    // 390 gives 390 * 20 / 13 = 600, so the size is 600 by 390; a hint of 700 by 390 stays
    // unchanged.
    const int minimumWidth = sizeHint.height() * 20 / 13;
    return QSize(qMax(sizeHint.width(), minimumWidth), sizeHint.height());
}

QString GabAboutDialog::picturePath(const QString& pictureFile, const QString& documentsPath)
{
    if (pictureFile.startsWith(QLatin1String(":/")) || !QFileInfo(pictureFile).isRelative())
        return pictureFile;
    return QDir(documentsPath).absoluteFilePath(pictureFile);
}

void GabAboutDialog::CurrentTabChanged(int index)
{
    // The index is -1 when no tab is current; widget then returns null and the cast keeps it null,
    // so nothing is refreshed.
    if (auto* tab = qobject_cast<GabTabBase*>(m_tabs->widget(index)))
        tab->refreshOnce();
}

void GabAboutDialog::RightButton2Action()
{
    accept();
}

} // namespace AboutLayer
