/*
 * Implements a text property whose behaviour follows from its editor type, editor list and current
 * editor. Values enter through setValue, which consults the validator only while the inline editor
 * is current, and assignValue then drops assignments that change nothing. Editor widgets are
 * created and loaded here and read back by setModelData, where attributes and editor must be set
 * before the value. For the FTP directory, sibling properties supply the chooser's settings and
 * take them back.
 */
#include "TorvexSupportCommon/Properties/GenericProperty.h"

#include "Foundation/QtBridge/GflTranslate.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/GenericValueOverrider.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"
#include "TorvexSupportCommon/Properties/PropertyValidatorChoice.h"
#include "TorvexSupportCommon/Properties/PropertyValidators.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

namespace TorvexSupportCommon {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

// The sibling properties that hold the settings of a remote folder's server, in the order its
// chooser is handed them.
const QStringList& ftpSettingTags()
{
    static const QStringList tags = {XMLKey::FTPSERVER, XMLKey::FTPSERVERTYPE, XMLKey::FTPPORT,
                                     XMLKey::FTPLOGIN,  XMLKey::FTPPASSWORD,   XMLKey::FTPPASSIVE};
    return tags;
}

// The FTP settings of the siblings that exist, as they are now, and which of them are read-only, so
// that the chooser keeps them as the form does.
QMap<QString, QString> ftpSettings(IProperty* parent)
{
    QMap<QString, QString> settings;
    QStringList readOnly;
    for (const QString& tag : ftpSettingTags()) {
        if (IProperty* sibling = IProperty::findProperty(parent, tag)) {
            settings.insert(tag, sibling->valueText());
            if (!sibling->isEditable())
                readOnly << tag;
        }
    }
    // The tags keep the order of ftpSettingTags: with server and port read-only the entry is
    // "FTPServer;FTPPort". The key is not one of those tags, so writeFtpSettings never writes it
    // to a sibling.
    if (!readOnly.isEmpty())
        settings.insert(GenericProperty::kFtpReadOnlySettings, readOnly.join(QLatin1Char(';')));
    return settings;
}

// What the chooser was told goes back into the siblings it came from, so that the form shows the
// settings the folder was chosen with (and the next browse starts from them). A read-only sibling
// keeps its value.
void writeFtpSettings(IProperty* parent, const QMap<QString, QString>& settings)
{
    for (const QString& tag : ftpSettingTags()) {
        IProperty* sibling = IProperty::findProperty(parent, tag);
        // A tag absent from the map leaves its sibling alone, whereas a tag present with an empty
        // text does overwrite it.
        const auto value = settings.constFind(tag);
        if (sibling && sibling->isEditable() && value != settings.cend())
            sibling->setValue(*value, false, false);
    }
}

bool isFixedFilterChoice(const QString& value)
{
    // These are the filter values that hasSpecialValue does not count as special by themselves.
    // The comparison is exact, including letter case.
    return value == XMLValues::ALLFILES || value == XMLValues::NOFILES || value == XMLValues::NOFOLDERS;
}

} // namespace

const QString GenericProperty::kFtpReadOnlySettings = QStringLiteral("FTPReadOnly");

GenericProperty::GenericProperty(const QString& value, const QString& localizedName, const QString& tagName,
                                 const QString& editorType, const QString& editorList, const QString& validation,
                                 const QString& defaultValue, const QString& toolTip, const QString& currentEditor,
                                 IPropertyParent* owner, bool readOnly)
    : AbstractProperty<QString>(value, localizedName, tagName, owner),
      m_editorType(editorType),
      m_editorList(editorList),
      m_defaultValue(defaultValue),
      m_readOnly(readOnly)
{
    setToolTip(toolTip);
    QString editorKey = currentEditor;
    // A current editor passed in is taken as it is. With none given and no choice of editors, the
    // key stays empty.
    if (editorKey.isEmpty() && hasEditorChoice()) {
        const bool automanaged = tagName == XMLKey::PATH && value == XMLValues::AUTOMANAGED;
        editorKey = automanaged ? XMLValues::EDITOR_AUTOMANAGED : XMLValues::EDITOR_INLINE;
    }
    // Twice, so the editor counts as unchanged (previous editor = current editor).
    setEditor(editorKey);
    // assignValue compares the two editors, so without the second call the first assignment of an
    // equal text could count as a change.
    setEditor(editorKey);
    // This depends on the editor list, not on the current editor: the validator stays installed
    // while another editor is current, and setValue passes it by.
    if (editorListHolds(editorList, XMLValues::EDITOR_INLINE))
        setValidator(createPropertyValidator(editorType, tagName, validation, this));
}

void GenericProperty::setValue(const QVariant& value, bool silent, bool force)
{
    QValidator* inputValidator = validator();
    // Text from any editor other than "inline" is stored unchecked, since the validator describes
    // what may be typed into the line.
    if (!inputValidator || editor() != XMLValues::EDITOR_INLINE) {
        assignValue(value.toString(), silent, force);
        return;
    }
    QString text = value.toString();
    // Cleared before the check, so the validator judges the empty text and not the bare separator.
    if (qobject_cast<TimeValidator*>(inputValidator) && text == QLatin1String(":"))
        text.clear();
    // validate may alter the string it is given, so it works on a copy and the text itself is
    // stored.
    QString checked = text;
    int position = 0;
    // Intermediate, which a validator reports for input that could still be completed, is refused
    // just like Invalid. The old value then stays, and the failure is signalled even when silent
    // is set.
    if (inputValidator->validate(checked, position) == QValidator::Acceptable)
        assignValue(text, silent, false);
    else
        emit propertyChangeFailed();
}

void GenericProperty::assignValue(const QString& text, bool silent, bool force)
{
    // An equal text can still matter: when the editor went from "inline" to "description" with the
    // text unchanged, editor() and previousEditor() differ, so the value is stored and announced.
    // A filled attribute map has the same effect, because comparing texts says nothing about the
    // attributes.
    if (text == currentValue() && editor() == previousEditor() && !force && attributes().isEmpty())
        return;
    storeValue(text);
    if (!silent)
        emit propertyChanged();
}

QWidget* GenericProperty::createEditor(QWidget* parent, QObject* receiver, const char* slot, bool inPlace)
{
    const QString contextName = owner() ? owner()->parentName() : QString();
    const QMap<QString, QString> dataMap =
        tagName() == XMLKey::FTPDIRECTORY ? ftpSettings(parentProperty()) : QMap<QString, QString>();
    auto* editorWidget = new GenericPropertyEditor(localizedName(), m_editorType, m_editorList, tagName(), contextName,
                                                   dataMap, editor(), m_defaultValue, validator(), parent, owner(),
                                                   inPlace);
    editorWidget->setValue(currentValue(), QString());
    if (tagName() == XMLKey::FTPDIRECTORY) {
        // The chooser starts from the settings the form shows when it opens, not when it was built.
        const QPointer<GenericProperty> self(this);
        // The widget may outlive the property. The guarded pointer is null by then, so reading
        // gives an empty map and writing does nothing.
        editorWidget->linkDataMap(
            [self] { return self ? ftpSettings(self->parentProperty()) : QMap<QString, QString>(); },
            [self](const QMap<QString, QString>& settings) {
                if (self)
                    writeFtpSettings(self->parentProperty(), settings);
            });
    }
    // Connected after the value was loaded, so the initial load does not reach the receiver's
    // slot.
    if (receiver)
        connect(editorWidget, SIGNAL(valueChanged()), receiver, slot);
    return editorWidget;
}

void GenericProperty::connectInvokeLastEditor(QWidget* editorWidget, QObject* sender, const char* signal)
{
    // Signal and slot are matched by name at run time: a renamed invokeLastEditor would still
    // compile, and the connection would fail with only a warning.
    connect(sender, signal, editorWidget, SLOT(invokeLastEditor()));
}

void GenericProperty::connectLineTextEdited(QWidget* editorWidget, QObject* receiver, const char* slot)
{
    connect(editorWidget, SIGNAL(lineTextEdited(QString)), receiver, slot);
}

void GenericProperty::setEditorData(QWidget* editorWidget)
{
    if (auto* propertyEditor = qobject_cast<GenericPropertyEditor*>(editorWidget))
        propertyEditor->setValue(currentValue(), editor());
}

void GenericProperty::setModelData(QWidget* editorWidget)
{
    auto* propertyEditor = qobject_cast<GenericPropertyEditor*>(editorWidget);
    if (!propertyEditor)
        return;
    // The order counts because setValue reads both of the others. If the dialog editor
    // "description" was used, its text must not meet the inline validator, which it would if the
    // value were set while "inline" was still current.
    setAttributes(propertyEditor->dataMap());
    setEditor(propertyEditor->currentEditor());
    setValue(propertyEditor->value(), false, false);
}

QString GenericProperty::editorText(QWidget* editorWidget) const
{
    auto* propertyEditor = qobject_cast<GenericPropertyEditor*>(editorWidget);
    return propertyEditor ? propertyEditor->value() : QString();
}

bool GenericProperty::usesDisplayText() const
{
    // This includes a property with no current editor, whose key is empty and therefore not
    // "inline".
    if (editor() != XMLValues::EDITOR_INLINE)
        return true;
    // A secret is never shown as it is, and a multi-line text shows on one line, whatever the
    // current editor.
    if (QVCore::isSecretInput(m_editorType, m_editorList)
        || firstHeldRow(m_editorList, [](const EditorKeyRow& row) { return row.shown == Shown::OneLine; }))
        return true;
    return showsChoiceName() || m_editorType == XMLValues::EDITORTYPE_DATE
        || m_editorType == XMLValues::EDITORTYPE_DATETIME;
}

QString GenericProperty::displayText() const
{
    // The detail text of a choice is its key (masked for a secret), shown by its translated name.
    if (showsChoiceName())
        return gflTranslate(QStringLiteral("PropertyEnums"), valueDetailText());
    return GenericValueOverrider::displayText(m_editorType, editor(), currentValue(), m_editorList);
}

bool GenericProperty::showsChoiceName() const
{
    // The interface language is named in its own language, which no translation changes.
    return (isBool() || isEnum()) && editor() == XMLValues::EDITOR_INLINE && tagName() != XMLValues::UP_UI_LANGUAGE;
}

bool GenericProperty::isEditable() const
{
    return !m_readOnly;
}

void GenericProperty::setEditable(bool editable)
{
    m_readOnly = !editable;
}

bool GenericProperty::isValid() const
{
    if (!owner())
        return IProperty::isValid();
    // The owner's call needs somewhere to put its warning, but only the verdict is used here.
    QString warning;
    return owner()->validateProperty(tagName(), warning);
}

bool GenericProperty::hasEditorChoice() const
{
    // For "inline;description" two keys remain and one is "inline", so there is a choice. For
    // "inline;popup" only one key remains, so there is none.
    const QStringList keys = editorChoiceKeys(m_editorList);
    if (keys.size() < 2)
        return false;
    const auto standsForInline = [](const EditorKeyRow& row) { return row.standsForInline == StandsForInline::Yes; };
    return keysHold(keys, XMLValues::EDITOR_INLINE) || firstHeldRow(m_editorList, standsForInline);
}

bool GenericProperty::isBool() const
{
    return m_editorType == XMLValues::EDITORTYPE_BOOL;
}

bool GenericProperty::isEnum() const
{
    return QVCore::isEnumType(m_editorType);
}

QString GenericProperty::valueDetailText() const
{
    return GenericValueOverrider::detailText(m_editorType, editor(), currentValue(), m_editorList);
}

bool GenericProperty::hasSpecialValue() const
{
    const QString& value = currentValue();
    const QString currentEditor = editor();
    // The pattern needs at least one whitespace character, so an empty text does not match. Three
    // spaces make an inline string special, while under another editor or type they go on to the
    // checks below.
    static const QRegularExpression blank(QStringLiteral("^\\s+$"));
    if (currentEditor == XMLValues::EDITOR_INLINE && m_editorType == XMLValues::EDITORTYPE_STRING
        && blank.match(value).hasMatch())
        return true;
    // A pattern such as "*.pdf" is special at once. A fixed choice is not settled here and still
    // passes through the editor checks that follow.
    if ((m_editorType == XMLValues::EDITORTYPE_FILEFILTER || m_editorType == XMLValues::EDITORTYPE_FOLDERFILTER)
        && !value.isEmpty() && !isFixedFilterChoice(value))
        return true;
    // From here on an empty value is never special, whichever editor is current or offered.
    if (value.isEmpty())
        return false;
    // The current editor's key when it makes its value special while current, before the first
    // offered one decides.
    const EditorKeyRow* current = findEditorKey(currentEditor);
    // Being current is not enough: the editor list must hold the key too, otherwise the offered
    // keys decide.
    if (current && current->special == Special::WhileCurrent && editorListHolds(m_editorList, *current->key))
        return true;
    const auto whenOffered = [](const EditorKeyRow& row) { return row.special == Special::WhenOffered; };
    // Only the first such key in the list is considered. Where the user has a choice of editors,
    // it counts only while it is the current one, so the same value typed under "inline" stays
    // plain; without a choice, any value that is not empty is special.
    if (const EditorKeyRow* offered = firstHeldRow(m_editorList, whenOffered))
        return hasEditorChoice() ? current == offered : true;
    return false;
}

Qt::TextElideMode GenericProperty::elideMode() const
{
    // Eliding in the middle keeps both the start of a path and its file name readable.
    return m_editorType == XMLValues::EDITORTYPE_PATH ? Qt::ElideMiddle : Qt::ElideRight;
}

GenericProperty* createGenericProperty(const QString& editorList, const QString& editorType, const QVariant& value,
                                       const QString& defaultValue, const QString& localizedName,
                                       const QString& tagName, const QString& validation, const QString& toolTip,
                                       const QString& currentEditor, IPropertyParent* owner, bool readOnly)
{
    // The parameter order differs from the constructor's: here the editor list comes before the
    // editor type. Both are strings, so swapping them would compile without complaint.
    return new GenericProperty(value.toString(), localizedName, tagName, editorType, editorList, validation,
                               defaultValue, toolTip, currentEditor, owner, readOnly);
}

} // namespace TorvexSupportCommon
