/*
 * Lets the user choose a property's value in a dialog: a library item, a list of types or library
 * items, or a date. Each function builds its dialog from the EditorCall, which carries the parent,
 * title and starting value, and returns the resulting text; nothing is kept between calls. The
 * item and list choosers hand their dialog to editInDialog with a function that reads the
 * selection, while the date chooser runs its own and handles cancelling itself.
 */
#include "GuiLib/PropertiesExplorer/Dispatch/ChoiceEditors.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "GuiLib/PropertiesExplorer/Choosers/CalendarDialog.h"
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromLibraryDialog.h"
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromListDialog.h"
#include "GuiLib/PropertiesExplorer/Dispatch/EditorCall.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "Mantlelib/Logging/StaticLocalizeManager.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDate>

namespace GuiLib {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

// The client ships no list of file types, so the file-type choosers offer nothing.
QStringList defaultFileTypes()
{
    return QStringList();
}

// Why a library chooser offers nothing, for its note: no file types are shipped, and the host
// may list no libraries and no ODBC data sources (TorvexClient's lists none).
QString emptyLibraryReason(const EditorCall& call, bool fileTypes)
{
    const QString product = GTCTorvexBranding::instance()->productName();
    if (fileTypes)
        return TorvexEditorManager::tr("%1 comes with no list of file types.").arg(product);
    if (call.propertyTag == XMLKey::DB_DSN)
        return TorvexEditorManager::tr("No ODBC data sources are available to %1.").arg(product);
    // Both texts go in with one arg() call, so a "%1" inside the property name is not taken for a
    // placeholder.
    return TorvexEditorManager::tr("No library items are available to %1 for \"%2\".").arg(product, call.propertyName);
}

QString chosenList(const EditorCall& call, const QString& type, const QString& label, const QStringList& available,
                   bool repeatsAllowed, const QString& geometryName, const QString& emptyReason)
{
    // The same type is used to split the starting value and to join the selection again, so the
    // stored text keeps one format. Passing different types would break reading the value back.
    SelectFromListDialog dialog(call.parent, call.title, label, valueListOfType(call.startingValue(), type), available,
                                repeatsAllowed, emptyReason);
    return editInDialog(dialog, call, geometryName, [&type](const SelectFromListDialog& accepted) {
        return storedValueList(type, accepted.selectedItems());
    });
}

} // namespace

QString chooseLibraryItem(const EditorCall& call)
{
    QString label = call.description;
    QStringList items;
    // Either the context name or the row's variant is enough to make this a file-type chooser,
    // which then ignores the owner's message and library items.
    const bool fileTypes =
        call.contextName == XMLValues::FILETYPE || call.row.variant == TorvexSupportCommon::Variant::FileTypes;
    if (fileTypes) {
        items = defaultFileTypes();
    } else {
        const QString message = call.ownerAttribute(XMLKey::SELECTFROMLIBMESSAGE);
        // The owner's message replaces the description as the label; without one the description
        // stays.
        if (!message.isEmpty())
            label = QVCore::StaticLocalizeManager::getLocalizedArgument(message, QStringLiteral("PropertySelectFromLibMes"));
        items = call.ownerLibraryItems();
    }
    // A secret's chooser starts with nothing chosen, so that every item chosen, the first too, is an
    // answer.
    SelectFromLibraryDialog dialog(call.parent, call.title, label, call.startingValue(), items,
                                   emptyLibraryReason(call, fileTypes),
                                   call.isSecret() ? SelectFromLibraryDialog::Start::NothingChosen
                                                   : SelectFromLibraryDialog::Start::OnTheValue);
    return editInDialog(dialog, call, QStringLiteral("Library"),
                        [](const SelectFromLibraryDialog& accepted) { return accepted.selectedItem(); });
}

QString chooseTypes(const EditorCall& call)
{
    // Repeats are off here, whereas chooseLibraryItems lets the same item be chosen more than
    // once.
    return chosenList(call, XMLValues::EDITOR_TYPES, call.description, defaultFileTypes(), false,
                      QStringLiteral("Types"), emptyLibraryReason(call, true));
}

QString chooseLibraryItems(const EditorCall& call)
{
    return chosenList(call, XMLValues::EDITOR_ASKPLUGIN2, call.descriptionWithOwnerMessage(XMLKey::SELECTMANYFROMLIBMESSAGE),
                      call.ownerLibraryItems(), true, QStringLiteral("Library2"), emptyLibraryReason(call, false));
}

QString chooseDate(const EditorCall& call)
{
    // A secret's picker starts with no date, so that every date picked, today's too, is an answer.
    QDate date;
    if (!call.isSecret()) {
        date = QDate::fromString(call.startingValue(), Qt::ISODate);
        // An empty starting value, or one that is no real ISO date such as 30 February, opens the
        // picker on today.
        if (!date.isValid())
            date = QDate::currentDate();
    }
    CalendarDialog dialog(call.parent, date);
    // The date is read back from the dialog rather than copied from `date`, so the comparison
    // value is what the picker itself held.
    QDate untouched;
    // Accepting without a valid date counts as cancelling, which can happen when a secret's picker
    // was opened with none.
    if (!runEditorDialog(dialog, call, QString(), [&] { untouched = dialog.selectedDate(); })
        || !dialog.selectedDate().isValid())
        return call.cancel();
    // Both dates are passed as ISO text, the form the starting value is read in. An invalid
    // untouched date becomes an empty string, so for a picker that held no date even today's
    // differs from it.
    return call.acceptedAnswer(dialog.selectedDate().toString(Qt::ISODate), untouched.toString(Qt::ISODate));
}

} // namespace GuiLib
