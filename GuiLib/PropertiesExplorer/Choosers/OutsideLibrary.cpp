/*
 * Makes list items for values a library does not list and recognises them later. The mark newItem
 * stores under kOutsideRole is what isOutside reads; the italics and the tool tip only tell the
 * user.
 */
#include "GuiLib/PropertiesExplorer/Choosers/OutsideLibrary.h"

#include <QCoreApplication>
#include <QFont>
#include <QListWidgetItem>

namespace GuiLib::OutsideLibrary {

namespace {

// Marks the items newItem makes.
constexpr int kOutsideRole = Qt::UserRole + 1;

QString translated(const char* text)
{
    return QCoreApplication::translate("GuiLib::OutsideLibrary", text);
}

} // namespace

QListWidgetItem* newItem(const QString& value)
{
    auto* item = new QListWidgetItem(value);
    QFont font = item->font();
    font.setItalic(true);
    item->setFont(font);
    item->setToolTip(translated(QT_TRANSLATE_NOOP("GuiLib::OutsideLibrary", "Not in the library")));
    item->setData(kOutsideRole, true);
    return item;
}

bool isOutside(const QListWidgetItem* item)
{
    // A null item, or one without the mark, gives false, since an unset role yields an invalid
    // QVariant.
    return item && item->data(kOutsideRole).toBool();
}

QString emptyLibraryNote(const QString& reason)
{
    return reason.isEmpty()
               ? translated(QT_TRANSLATE_NOOP("GuiLib::OutsideLibrary", "The library offers nothing to choose from."))
               : reason;
}

} // namespace GuiLib::OutsideLibrary
