/*
 * Implements a widget that edits one property value through an inline field, modal dialogs, or
 * both. The constructor turns the editor list into flags and then builds the button and fields
 * from them, so the flags must be complete before a create method runs. Inline edits go through
 * setInlineValue, while dialog results come back through runEditor to the button or menu handler,
 * which calls setValue. Both paths store m_value and m_currentEditor before they emit
 * valueChanged. A dialog can outlive the widget, so the code after one checks for that before it
 * touches a member.
 */
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"

#include "BasicQtGui/Widgets/DateFields.h"
#include "BasicQtGui/Widgets/SecretField.h"
#include "Foundation/QtBridge/GflTranslate.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "Foundation/QtBridge/GflTranslators.h"
#include "TorvexSupportCommon/Properties/DropDownBox.h"
#include "TorvexSupportCommon/Properties/EditPropertyValue.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/GenericValueOverrider.h"
#include "TorvexSupportCommon/Properties/PropertyValidatorChoice.h"
#include "TorvexSupportCommon/Properties/StorableText.h"
#include "TorvexSupportCommon/Properties/TabKeyFilter.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QAction>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>

#include <utility>

namespace TorvexSupportCommon {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

// A field reads from its start: all of it selected with the cursor at the start when it was all
// selected, else the cursor at the start.
void showFromStart(QLineEdit* edit)
{
    const int length = int(edit->text().size());
    if (length > 0 && edit->selectedText().size() == length)
        edit->setSelection(length, -length);
    else
        edit->setCursorPosition(0);
}

// The editor menu of the process: shared by every editor, refilled at each click, never deleted.
QMenu* editorChoiceMenu()
{
    static QMenu* const menu = new QMenu;
    return menu;
}

// Whether going back to the inline field keeps the text the one dialog editor produced.
bool keepsValueOnInline(const QStringList& keys)
{
    // The size test comes first, so that removing "inline" from a list of two leaves exactly one
    // key for constFirst(). A list of three keys, or of two without "inline", gives false, and so
    // does a remaining key that has no row.
    QStringList others = keys;
    if (keys.size() != 2 || !removeFirstKey(others, XMLValues::EDITOR_INLINE))
        return false;
    const EditorKeyRow* other = findEditorKey(others.constFirst());
    return other && other->backToInline == BackToInline::KeepsValue;
}

} // namespace

GenericPropertyEditor::GenericPropertyEditor(const QString& localizedName, const QString& valueType,
                                             const QString& editorList, const QString& tagName,
                                             const QString& contextName, const QMap<QString, QString>& dataMap,
                                             const QString& currentEditor, const QString& defaultValue,
                                             QValidator* validator, QWidget* parent, IPropertyParent* owner,
                                             bool inPlace)
    : QWidget(parent),
      m_localizedName(localizedName),
      m_valueType(valueType),
      m_editorList(editorList),
      m_tagName(tagName),
      m_contextName(contextName),
      m_dataMap(dataMap),
      m_currentEditor(currentEditor),
      m_defaultValue(defaultValue),
      m_owner(owner),
      m_inPlace(inPlace)
{
    m_hasInline = editorListHolds(editorList, XMLValues::EDITOR_INLINE);
    m_isChoice = QVCore::isEnumType(valueType) || valueType == XMLValues::EDITORTYPE_BOOL;

    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->setAlignment(Qt::AlignVCenter);

    // Needs all three: the path tag, the auto-managed key and an editor that opens the folder
    // dialog. The flag makes showInlineValue show the display text instead of the raw value, and
    // makes lineEditChanged normalise slashes.
    m_pathAutoManaged = tagName == XMLKey::PATH && editorListHolds(editorList, XMLValues::EDITOR_AUTOMANAGED)
        && firstHeldRow(editorList, [](const EditorKeyRow& row) { return row.dialog == EditorDialog::Folder; });
    m_keepValueOnInline = keepsValueOnInline(editorListKeys(editorList));
    m_masked = QVCore::isSecretInput(valueType, editorList);
    QStringList dialogKeys = editorChoiceKeys(editorList);
    removeFirstKey(dialogKeys, XMLValues::EDITOR_INLINE);
    // "inline" is already taken out here. "inline" alone leaves no dialog keys and gets no button;
    // "choosefolder" alone gets a button that runs it directly; "inline" with "choosefolder" is
    // mixed and needs the menu, though only one dialog key is left; two dialog keys without
    // "inline" need the menu but are not mixed.
    m_mixed = m_hasInline && !dialogKeys.isEmpty();
    m_needsMenu = m_mixed || dialogKeys.size() > 1;

    // The button is added to the row first, yet ends up at the right, because each field is later
    // inserted at index 0.
    if (!dialogKeys.isEmpty())
        createButton(dialogKeys);
    if (m_hasInline) {
        createInlineField(validator);
        // updateWidgets uses both the inline field and m_displayEdit, so it can run only after
        // both exist. The editor key given at construction decides which of the two is visible at
        // first.
        if (m_mixed) {
            m_displayEdit = createLineEdit(true);
            updateWidgets();
        }
    } else {
        m_lineEdit = createLineEdit(true);
        setFocusProxy(m_lineEdit);
    }
}

void GenericPropertyEditor::createButton(const QStringList& dialogKeys)
{
    m_button = new QToolButton(this);
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    connect(m_button, &QToolButton::clicked, this, &GenericPropertyEditor::buttonClickHandler);
    m_row->addWidget(m_button);
    if (!m_needsMenu) {
        m_button->setIcon(QIcon(QStringLiteral(":/Images/ellipsis.png")));
        m_button->setMaximumWidth(17);
        // Set only for a button without a menu; buttonClickHandler reads it only in that case.
        m_singleEditor = dialogKeys.constFirst();
        m_button->setToolTip(editorName(m_singleEditor, m_valueType));
        return;
    }
    m_button->setIcon(QIcon(QStringLiteral(":/Images/smaller_then.png")));
    m_button->setMaximumWidth(18);
    m_button->setToolTip(tr("Click here to see the list of available editors"));
    // The constructor removed "inline" from the dialog keys, so a mixed editor puts it back as the
    // menu entry that leads to the inline field.
    QStringList menuKeys = dialogKeys;
    if (m_mixed)
        menuKeys.append(XMLValues::EDITOR_INLINE);
    // A key that sortEditors leaves out gets no action. If such a key is the current editor,
    // invokeLastEditor finds no match and opens the menu instead.
    for (const QString& key : sortEditors(menuKeys)) {
        auto* action = new QAction(editorName(key, m_valueType), this);
        action->setData(key);
        connect(action, &QAction::triggered, this, &GenericPropertyEditor::actionClickHandler);
        m_actions.append(action);
    }
}

QLineEdit* GenericPropertyEditor::createLineEdit(bool readOnly)
{
    auto* lineEdit = new QLineEdit(this);
    lineEdit->setReadOnly(readOnly);
    if (readOnly) {
        // Set through a dialog only: drawn on the window's colour, as the platform draws a
        // read-only field, so that it does not look as if it took typing.
        QPalette palette = lineEdit->palette();
        palette.setBrush(QPalette::Base, palette.brush(QPalette::Window));
        lineEdit->setPalette(palette);
    }
    lineEdit->setFrame(!m_inPlace);
    keepWholeText(lineEdit);
    // A secret set through a dialog shows as its mask or summary, never selected either.
    if (readOnly && m_masked)
        SecretField::guardShown(lineEdit);
    m_row->insertWidget(0, lineEdit);
    return lineEdit;
}

void GenericPropertyEditor::createInlineField(QValidator* validator)
{
    if (m_isChoice) {
        m_dropDown = new DropDownBox(m_tagName, this);
        if (m_contextName == XMLValues::METADATA_EXPLORER && m_valueType != XMLValues::EDITORTYPE_BOOL) {
            m_dropDown->setPlaceholderText(tr("Please select a value"));
            m_dropDown->setItemText(0, tr("Please select a value"));
        }
        m_dropDown->fill(m_valueType);
        m_dropDown->setFrame(!m_inPlace);
        // QComboBox emits activated only when the user picks an entry, so the setCurrentIndex call
        // in showInlineValue does not come back as an edit.
        connect(m_dropDown, &QComboBox::activated, this, &GenericPropertyEditor::listEditChanged);
        m_row->insertWidget(0, m_dropDown);
        return;
    }
    if (m_valueType == XMLValues::EDITORTYPE_DATE || m_valueType == XMLValues::EDITORTYPE_DATETIME) {
        m_dateOnly = m_valueType == XMLValues::EDITORTYPE_DATE;
        // Written as the interface's language writes dates.
        const QLocale locale = gflInterfaceLocale();
        if (m_dateOnly) {
            m_dateField = new QDateEdit(this);
            m_dateField->setDisplayFormat(locale.dateFormat(QLocale::LongFormat));
            connect(m_dateField, &QDateTimeEdit::dateTimeChanged, this, &GenericPropertyEditor::dateEditChanged);
        } else {
            m_dateField = new QDateTimeEdit(this);
            m_dateField->setDisplayFormat(locale.dateTimeFormat(QLocale::LongFormat));
            connect(m_dateField, &QDateTimeEdit::dateTimeChanged, this, &GenericPropertyEditor::dateTimeEditChanged);
        }
        // The display format fixes the pattern; the field's own locale supplies the language of
        // the month and day names written into it.
        m_dateField->setLocale(locale);
        // Values are stored as ISO 8601 text.
        m_dateField->setDateTimeRange(QDateTime(DateFields::firstIsoDate(), QTime(0, 0)),
                                      QDateTime(DateFields::lastIsoDate(), QTime(23, 59, 59, 999)));
        m_dateField->setCalendarPopup(true);
        DateFields::guardField(m_dateField);
        m_dateField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_dateField->setMinimumWidth(50);
        m_dateField->setFrame(!m_inPlace);
        m_row->insertWidget(0, m_dateField);
        setFocusProxy(m_dateField);
        return;
    }
    m_lineEdit = createLineEdit(false);
    m_lineEdit->installEventFilter(new TabKeyFilter(this));
    if (m_masked)
        SecretField::guard(m_lineEdit);
    connect(m_lineEdit, &QLineEdit::editingFinished, this, &GenericPropertyEditor::lineEditChanged);
    // textEdited is emitted for typing but not for setText, so a value set by the host does not
    // return as a change. This connection is made before the one to lineTextEdited, so in these
    // two contexts value() already holds the new text when lineTextEdited goes out.
    if (m_contextName == XMLValues::METADATA_EXPLORER || m_contextName == XMLValues::DATABASE_CONNECTIONS)
        connect(m_lineEdit, &QLineEdit::textEdited, this, &GenericPropertyEditor::lineEditChanged);
    connect(m_lineEdit, &QLineEdit::textEdited, this, &GenericPropertyEditor::lineTextEdited);
    guardLineEdit(m_lineEdit, validator);
    // The mask fixes only the shape, two digits, a colon and two digits, as in 08:30; it does not
    // limit the hours or minutes.
    if (isTimeOfDay(m_valueType, m_tagName))
        m_lineEdit->setInputMask(QStringLiteral("99:99"));
    setFocusProxy(m_lineEdit);
}

GenericPropertyEditor::~GenericPropertyEditor()
{
    // The focused field loses the focus only once QWidget's destructor deletes it, when this object
    // is no longer an editor: its editingFinished must not reach the slots then.
    if (m_lineEdit)
        m_lineEdit->disconnect(this);
}

QString GenericPropertyEditor::value() const
{
    return m_value;
}

QString GenericPropertyEditor::currentEditor() const
{
    return m_currentEditor;
}

QMap<QString, QString> GenericPropertyEditor::dataMap() const
{
    return m_dataMap;
}

// Either function may be empty, as runEditor tests each one separately: without read it starts
// from m_dataMap, and without write the dialog's map is kept only in m_dataMap.
void GenericPropertyEditor::linkDataMap(std::function<QMap<QString, QString>()> read,
                                        std::function<void(const QMap<QString, QString>&)> write)
{
    m_readDataMap = std::move(read);
    m_writeDataMap = std::move(write);
}

QString GenericPropertyEditor::displayText() const
{
    return GenericValueOverrider::displayText(m_valueType, m_currentEditor, m_value, m_editorList);
}

// The value and the key are stored first, because displayText() and the choice of field below
// depend on both. This only fills a field; which one is visible is decided by updateWidgets,
// called from the constructor and actionClickHandler.
void GenericPropertyEditor::setValue(const QString& value, const QString& editorKey)
{
    m_value = value;
    if (!editorKey.isEmpty())
        m_currentEditor = editorKey;
    if (!m_hasInline)
        m_lineEdit->setText(displayText());
    else if (m_mixed && m_currentEditor != XMLValues::EDITOR_INLINE)
        m_displayEdit->setText(displayText());
    else
        showInlineValue();
}

void GenericPropertyEditor::showInlineValue()
{
    if (m_dropDown) {
        // Matching is exact and case-sensitive. A value without an entry gives index -1, which
        // leaves the list with nothing selected.
        m_dropDown->setCurrentIndex(m_dropDown->findData(m_value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return;
    }
    if (m_dateField) {
        // An ISO 8601 date (date and time); anything else becomes today (now).
        QDateTime shown = m_dateOnly ? QDateTime(QDate::fromString(m_value, Qt::ISODate), QTime(0, 0))
                                     : QDateTime::fromString(m_value, Qt::ISODate);
        // An empty value fails to parse as well and so takes this branch. m_value is rewritten
        // along with the field, so that value() agrees with what the user sees.
        if (!shown.isValid()) {
            shown = QDateTime::currentDateTime();
            m_value = isoText(shown);
        }
        // Showing a value is no edit: the field's change signal stays quiet.
        const QSignalBlocker quiet(m_dateField);
        m_dateField->setDateTime(shown);
        return;
    }
    // The raw value is set only when it differs from the text. Setting the same text again would
    // move the cursor to the end and drop the undo history, which would disturb typing if a host
    // answers valueChanged with setValue.
    if (m_pathAutoManaged)
        m_lineEdit->setText(displayText());
    else if (m_lineEdit->text() != m_value)
        m_lineEdit->setText(m_value);
}

void GenericPropertyEditor::setPlaceholderText(const QString& text)
{
    if (m_lineEdit)
        m_lineEdit->setPlaceholderText(text);
}

// Replaces the maximum width of 17 or 18 given in createButton. An editor with only an inline
// field has no button and ignores the call.
void GenericPropertyEditor::setButtonMaximumSize(int width, int height)
{
    if (m_button)
        m_button->setMaximumSize(width, height);
}

// For mixed editors only, since m_displayEdit is null in the others. The drop-down list is shown
// and hidden like the other inline fields, but is not made the focus proxy.
void GenericPropertyEditor::updateWidgets()
{
    QWidget* inlineField = m_dateField ? static_cast<QWidget*>(m_dateField) : m_lineEdit;
    QWidget* shown = m_dropDown ? static_cast<QWidget*>(m_dropDown) : inlineField;
    if (m_currentEditor == XMLValues::EDITOR_INLINE) {
        m_displayEdit->hide();
        shown->show();
        setFocusProxy(inlineField);
        if (m_lineEdit)
            m_lineEdit->setFocus();
    } else {
        shown->hide();
        m_displayEdit->show();
        setFocusProxy(m_displayEdit);
    }
}

// The emit comes last: a slot that reads value() and currentEditor() finds the new state, and no
// member is used here after the host has reacted.
void GenericPropertyEditor::setInlineValue(const QString& value)
{
    m_currentEditor = XMLValues::EDITOR_INLINE;
    m_value = value;
    emit valueChanged();
}

void GenericPropertyEditor::lineEditChanged()
{
    // Hiding the inline field of a mixed editor can take its focus and finish its editing; without
    // the visibility test that would switch the current editor back to "inline". isVisibleTo(this)
    // looks only at the field's state inside this widget, so a hidden host does not block the
    // edit.
    if (!m_lineEdit || m_lineEdit->isReadOnly() || !m_lineEdit->isVisibleTo(this))
        return;
    QString text = m_lineEdit->text();
    // C:\in\jobs is stored as C:/in/jobs; the text in the field is not changed here.
    if (m_pathAutoManaged)
        text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    setInlineValue(text);
}

void GenericPropertyEditor::listEditChanged(int index)
{
    // The stored value is the entry's item data, not the label shown in the list.
    setInlineValue(m_dropDown->itemData(index).toString());
}

QString GenericPropertyEditor::isoText(const QDateTime& dateTime) const
{
    // A date keeps only yyyy-MM-dd; a date and time becomes yyyy-MM-ddTHH:mm:ss, without
    // milliseconds.
    return m_dateOnly ? dateTime.date().toString(Qt::ISODate) : dateTime.toString(Qt::ISODate);
}

void GenericPropertyEditor::dateEditChanged()
{
    setInlineValue(isoText(m_dateField->dateTime()));
}

void GenericPropertyEditor::dateTimeEditChanged()
{
    setInlineValue(isoText(m_dateField->dateTime()));
}

QString GenericPropertyEditor::dialogTitle(const QString& editorKey) const
{
    // For "choosefolder" this gives "Choose folder: " followed by the property's translated name.
    return editorName(editorKey, m_valueType) + QStringLiteral(": ")
        + gflTranslate(QStringLiteral("PropertyTagName"), m_localizedName);
}

QString GenericPropertyEditor::runEditor(const QString& editorKey, bool* cancelled, bool* alive)
{
    const QPointer<GenericPropertyEditor> self(this);
    // editorKey can be a reference to m_singleEditor, which dies with the editor, so even the key
    // is copied before the dialog opens.
    const QString key = editorKey;
    const QString value = m_value;
    const QString valueType = m_valueType;
    const QString currentEditor = m_currentEditor;
    const QString contextName = m_contextName;
    const QString tagName = m_tagName;
    const QString defaultValue = m_defaultValue;
    const QString localizedName = m_localizedName;
    const QString editorList = m_editorList;
    QMap<QString, QString> dataMap = m_readDataMap ? m_readDataMap() : m_dataMap;
    const QString result = editPropertyValue(key, value, dialogTitle(key), editorHint(key, valueType, contextName, tagName),
        cancelled, &dataMap, valueType, currentEditor, contextName, tagName, defaultValue, localizedName, m_owner, nullptr,
        editorList);
    // The editor was deleted during the dialog, so no member may be used from here on. The result
    // is a local, and the flags belong to the caller, so both can still be written and returned.
    if (self.isNull()) {
        *alive = false;
        return result;
    }
    // Taken over after a cancelled dialog too; only the write through the link depends on
    // acceptance.
    m_dataMap = dataMap;
    if (!*cancelled && m_writeDataMap) {
        // The properties written may take this editor with them: the writer is called from a copy.
        const auto write = m_writeDataMap;
        write(dataMap);
    }
    *alive = !self.isNull();
    return result;
}

void GenericPropertyEditor::buttonClickHandler()
{
    if (!m_button)
        return;
    if (m_needsMenu) {
        // The actions are children of their editor, not of the menu, so clear() takes the previous
        // editor's actions out without deleting them. popup() returns at once, and the choice
        // arrives later in actionClickHandler.
        QMenu* menu = editorChoiceMenu();
        menu->clear();
        menu->addActions(m_actions);
        const QPoint buttonTopLeft = m_button->mapToGlobal(QPoint(0, 0));
        // Puts the menu's right edge at the button's left edge: with the button at x = 500 and a
        // menu 180 wide, it opens at x = 320.
        menu->popup(buttonTopLeft - QPoint(menu->sizeHint().width(), 0));
        return;
    }
    bool cancelled = false;
    bool alive = true;
    const QString newValue = runEditor(m_singleEditor, &cancelled, &alive);
    if (!alive)
        return;
    // An accepted dialog that returns the same value still counts when its key differs from the
    // current one, so that the host learns of the new editor. A cancelled dialog does not change
    // the key on that ground.
    if (newValue != m_value || (m_singleEditor != m_currentEditor && !cancelled)) {
        setValue(newValue, m_singleEditor);
        emit valueChanged();
    }
}

void GenericPropertyEditor::actionClickHandler()
{
    auto* action = qobject_cast<QAction*>(sender());
    // The key comes from the sending action, so a direct call, which has no sender, does nothing.
    if (!action || !m_actions.contains(action))
        return;
    const QString key = action->data().toString();
    const bool toInline = key == XMLValues::EDITOR_INLINE;
    if (m_mixed && toInline && m_currentEditor == XMLValues::EDITOR_INLINE) {
        setFocus();
        return;
    }
    // Worked out before setValue overwrites m_currentEditor. Going from "inline" to "choosefolder"
    // swaps the visible field; going from "choosefolder" to "description" does not, as both use
    // the display text.
    const bool inlineStateChanges =
        m_mixed && key != m_currentEditor && (toInline || m_currentEditor == XMLValues::EDITOR_INLINE);

    const QMap<QString, QString> dataBefore = m_dataMap;
    // When the value is kept, no editor runs and the current text simply becomes the inline value.
    // In the other cases "inline" goes through runEditor like a dialog key, and its result becomes
    // the new value.
    const bool keepValue = toInline && m_keepValueOnInline;
    bool cancelled = false;
    QString newValue = m_value;
    if (!keepValue) {
        bool alive = true;
        newValue = runEditor(key, &cancelled, &alive);
        if (!alive)
            return;
    }
    // dataBefore lets a dialog that altered only the data map count as a change. keepValue counts
    // by itself, because the value stays equal while the editor becomes "inline".
    const bool changed = m_dataMap != dataBefore || newValue != m_value || keepValue
        || (key != m_currentEditor && !cancelled);
    if (changed) {
        setValue(newValue, key);
        emit valueChanged();
    }
    // updateWidgets goes by m_currentEditor, so if setValue was not reached, the field already
    // shown stays.
    if (inlineStateChanges)
        updateWidgets();
}

void GenericPropertyEditor::invokeLastEditor()
{
    if (m_currentEditor != XMLValues::EDITOR_INLINE) {
        // The action is triggered rather than its handler called, because actionClickHandler needs
        // a sender. Without a matching action, buttonClickHandler runs the single dialog editor or
        // opens the menu.
        for (QAction* action : std::as_const(m_actions)) {
            if (action->data().toString() == m_currentEditor) {
                action->trigger();
                return;
            }
        }
        buttonClickHandler();
        return;
    }
    if (m_dateField)
        m_dateField->selectAll();
    else if (m_dropDown)
        m_dropDown->showPopup();
    else if (m_lineEdit) {
        // A selected secret would go whole with the next key, unseen.
        if (!m_masked)
            m_lineEdit->selectAll();
        // selectAll leaves the cursor at the end; this keeps the selection but turns it round, so
        // that the start of the text is visible.
        showFromStart(m_lineEdit);
    }
}

void GenericPropertyEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // An editor opens showing the start of a long value (a line edit scrolls to its cursor, which
    // setting a text or selecting it all puts at the end); one being typed in is left alone.
    for (QLineEdit* edit : {m_lineEdit, m_displayEdit}) {
        // m_lineEdit is null beside a drop-down list or date field, and m_displayEdit in editors
        // that are not mixed. setText clears the modified flag, so a field filled by setValue
        // still counts as untouched.
        if (edit && !edit->isModified())
            showFromStart(edit);
    }
}

} // namespace TorvexSupportCommon
