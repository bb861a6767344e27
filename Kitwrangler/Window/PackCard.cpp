#include "Kitwrangler/Window/PackCard.h"

#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/PackStatus.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Window/GSelectableTreeWidget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Korvane {

namespace {

const int kStatusPictureSize = 20;
const int kDefaultIconSize = 32;
const int kDetailPointSize = 10;

using LocalizedLookUp = bool (PackInfo::*)(const QString&, QString&) const;

QString localized(const PackInfo& pack, LocalizedLookUp lookUp, const QString& fallback)
{
    QString text;
    return (pack.*lookUp)(DefaultLanguage(), text) ? text : fallback;
}

QLabel* textLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::Text);
    return label;
}

QLabel* detailLabel(const QString& text)
{
    QLabel* label = textLabel(text);
    QFont font = label->font();
    font.setPointSize(kDetailPointSize);
    label->setFont(font);
    return label;
}

bool hasOwnIcon(const PackInfo& pack)
{
    return !pack.iconUri.isEmpty() || !pack.iconInstalledFile.isEmpty();
}

QSize iconSize(const PackInfo& pack)
{
    if (pack.iconWidth <= 0 && pack.iconHeight <= 0 && hasOwnIcon(pack))
        return QSize(kDefaultIconSize, kDefaultIconSize);
    return QSize(pack.iconWidth, pack.iconHeight);
}

const QString kGenericPicture = QStringLiteral(":/Images/img_zelpack.png");

// The pack's own icon; the generic picture for a pack without one, and at the icon's size in its
// place until the file is there (or when it cannot be read).
QWidget* iconWidget(const PackInfo& pack, const QString& iconPath)
{
    auto* label = new QLabel;
    if (!hasOwnIcon(pack)) {
        label->setPixmap(QPixmap(kGenericPicture));
        return label;
    }
    const QSize size = iconSize(pack);
    const QImage image = iconPath.isEmpty() ? QImage() : QImage(QFileInfo(iconPath).absoluteFilePath());
    if (image.isNull()) {
        label->setPixmap(QIcon(kGenericPicture).pixmap(size));
        label->setFixedSize(size);
        return label;
    }
    label->setPixmap(QIcon(QPixmap::fromImage(image)).pixmap(size)); // never enlarged
    return label;
}

QLabel* statusLabel(int status)
{
    auto* label = new QLabel;
    label->setPixmap(QIcon(PackStatusPicture(status)).pixmap(kStatusPictureSize, kStatusPictureSize));
    return label;
}

} // namespace

QString PackStatusPicture(int status)
{
    switch (status) {
    case PackStatusSame:
    case PackStatusOlder:
        return QStringLiteral(":/Images/img_Green.png");
    case PackStatusUpdate:
        return QStringLiteral(":/Images/img_Orange.png");
    default:
        return QStringLiteral(":/Images/img_Grey.png");
    }
}

QString PackStatusText(int status, bool showingInstalled, int installedVersion)
{
    switch (status) {
    case PackStatusSame:
        return QObject::tr("Same version %1 already installed.").arg(installedVersion);
    case PackStatusUpdate:
        return QObject::tr("Older version %1 currently installed.").arg(installedVersion);
    case PackStatusOlder:
        return QObject::tr("Newer version %1 already installed.").arg(installedVersion);
    default:
        return showingInstalled ? QObject::tr("No version of this pack was found online.")
                                : QObject::tr("No version of this pack is currently installed.");
    }
}

QString DisplayName(const PackInfo& pack)
{
    return localized(pack, &PackInfo::LocalizedName, pack.name);
}

QString DisplayDescription(const PackInfo& pack)
{
    return localized(pack, &PackInfo::LocalizedDescription, pack.description);
}

QString DisplayCompatibility(const PackInfo& pack)
{
    return localized(pack, &PackInfo::LocalizedCompatibility, pack.compatibility);
}

GSelectableTreeWidget* CreatePackCard(QTreeWidget* tree, QTreeWidgetItem* row, const PackInfo& pack, int status,
    const QString& iconPath, bool showingInstalled)
{
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(iconWidget(pack, iconPath));
    left->addStretch();

    auto* firstLine = new QHBoxLayout;
    firstLine->setContentsMargins(0, 0, 0, 0);
    firstLine->addWidget(
        textLabel(QObject::tr("%1 (version %2)").arg(DisplayName(pack), QString::number(pack.packVersion))));
    firstLine->addStretch();
    firstLine->addWidget(statusLabel(status));

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(1);
    right->addLayout(firstLine);
    const QString description = DisplayDescription(pack);
    if (!description.isEmpty()) {
        QLabel* label = detailLabel(description);
        label->setWordWrap(true);
        auto* line = new QHBoxLayout;
        line->addWidget(label);
        right->addLayout(line);
    }
    const QString compatibility = DisplayCompatibility(pack);
    if (!compatibility.isEmpty())
        right->addWidget(
            detailLabel(QCoreApplication::translate("Korvane::PackTree", "Compatibility: %1").arg(compatibility)));

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left);
    columns->addLayout(right);
    auto* card = new GSelectableTreeWidget(tree, row, tree->palette(), columns);
    card->setToolTip(PackStatusText(status, showingInstalled, FindInstalled(pack).packVersion));
    return card;
}

} // namespace Korvane
