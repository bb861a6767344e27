#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class IPropertyParent;
class QAction;
class QDateTime;
class QDateTimeEdit;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QToolButton;
class QValidator;

namespace TorvexSupportCommon {

class DropDownBox;

// The widget with which a property value is edited in place: in a properties explorer cell, a
// form row, or wherever a host embeds a property. The property's editor list names the editors by
// key: "inline" (typed or picked in the widget) and dialog editors ("choosefolder",
// "description", ...); "popup" is ignored and "hidden" masks the input.
//
// What it shows, left to right:
//   no "inline":            the read-only display text of the value, and a button that runs the
//                           one dialog editor (ellipsis) or opens the editor menu (arrow);
//   "inline" alone:         the inline field: a drop-down list for "bool" and "enum:a;b", a date or
//                           date-time field with a calendar, else a line edit (masked for
//                           passwords and "hidden", "99:99" for times, with the given validator;
//                           it refuses characters a stored value cannot hold, guardLineEdit);
//   "inline" and dialogs:   the inline field or the display text (whichever the current editor
//                           is), and the arrow button whose menu switches between them.
// The display text takes focus and selection (to be copied) but no typing, and is drawn on the
// window's colour, as the platform draws read-only fields.
// Every change made through the widget ends in valueChanged(); the host then reads value(),
// currentEditor() and dataMap() (the property's setModelData does). A line edit passes on every
// keystroke as lineTextEdited(); the value itself changes when editing finishes or the user leaves
// by keyboard (TabKeyFilter), neither while the field refuses its text (FieldRefusal), and at every
// keystroke in the contexts "Metadata Explorer" and "DatabaseConnections". Setting a value from the
// host (setValue) emits nothing. No field cuts a value (keepWholeText).
//
// Dialog editors run through editPropertyValue, modally, so their value arrives synchronously.
// The editor menu is one menu shared by every editor of the process; each click refills it.
//
// The key vocabulary (static): names, hints and menu order of the editor keys. A value type of
// "folderfilter" turns file wording into folder wording.
//
// Not owned: the validator (the property's) and the owner. Main thread only.
class GenericPropertyEditor : public QWidget
{
    Q_OBJECT

public:
    // contextName: the owner's name (IPropertyParent::parentName), empty without owner. dataMap:
    // values a dialog editor needs and may change (copied). inPlace: no frames (view cells).
    GenericPropertyEditor(const QString& localizedName, const QString& valueType, const QString& editorList,
                          const QString& tagName, const QString& contextName, const QMap<QString, QString>& dataMap,
                          const QString& currentEditor, const QString& defaultValue, QValidator* validator,
                          QWidget* parent, IPropertyParent* owner, bool inPlace);
    // An edit not yet handed over is dropped: the owner may already be gone.
    ~GenericPropertyEditor() override;

    virtual QString value() const;
    virtual QString currentEditor() const;
    virtual QMap<QString, QString> dataMap() const;
    // Where a dialog editor's data map lives when its values are other properties' (the FTP settings
    // beside a remote folder): `read` gives them as they are when a dialog starts, `write` takes what
    // an accepted dialog left in the map. Unlinked, the dialogs get the map given at construction.
    // Either way dataMap() is the map the last dialog left.
    void linkDataMap(std::function<QMap<QString, QString>()> read,
                     std::function<void(const QMap<QString, QString>&)> write);
    // Shows value; a non-empty editorKey becomes the current editor. An inline date (date-time)
    // that does not read as ISO 8601 becomes today (now), also in value().
    virtual void setValue(const QString& value, const QString& editorKey);
    // Of the inline line edit, or of the display field of an editor without inline field.
    virtual void setPlaceholderText(const QString& text);
    virtual void setButtonMaximumSize(int width, int height);

    // The key's name in menus, tool tips and dialog titles; a key without a name of its own
    // ("dynamiclist", "hidden", "popup", keys a host invents) is returned unchanged.
    static QString editorName(const QString& editorKey, const QString& valueType);
    // The description handed to the key's dialog; empty for a key that has none.
    static QString editorHint(const QString& editorKey, const QString& valueType, const QString& contextName,
                              const QString& tagName);
    // The keys in menu order (EditorsSortOrder::sort with the order list of the client's
    // resources, read once); keys the list does not name are left out.
    static QStringList sortEditors(const QStringList& keys);

signals:
    void valueChanged();
    void lineTextEdited(const QString& text);

public slots:
    // The editor button: the menu of editors, or the one dialog editor.
    virtual void buttonClickHandler();
    // A menu entry: runs that editor (or switches to the inline field).
    virtual void actionClickHandler();
    virtual void lineEditChanged();
    virtual void listEditChanged(int index);
    virtual void dateEditChanged();
    virtual void dateTimeEditChanged();
    // Repeats the current editor: selects the inline text, opens the drop-down list, or runs the
    // dialog editor again.
    virtual void invokeLastEditor();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createButton(const QStringList& dialogKeys);
    void createInlineField(QValidator* validator);
    QLineEdit* createLineEdit(bool readOnly);
    void updateWidgets();
    void setInlineValue(const QString& value);
    void showInlineValue();
    QString displayText() const;
    // A date, or a date and time, as ISO 8601 text.
    QString isoText(const QDateTime& dateTime) const;
    QString dialogTitle(const QString& editorKey) const;
    // Runs the dialog of the editor key on copies of this editor's state: the dialog is modal and the
    // host may delete this editor meanwhile. The data map is read through the link when there is one;
    // the dialog's changes to it come back (and, accepted, go out through the link) only while the
    // editor lives; *alive says whether it still does.
    QString runEditor(const QString& editorKey, bool* cancelled, bool* alive);

    const QString m_localizedName;
    const QString m_valueType;
    const QString m_editorList;
    const QString m_tagName;
    const QString m_contextName;
    QMap<QString, QString> m_dataMap;
    std::function<QMap<QString, QString>()> m_readDataMap;
    std::function<void(const QMap<QString, QString>&)> m_writeDataMap;
    QString m_currentEditor;
    const QString m_defaultValue;
    IPropertyParent* const m_owner;
    const bool m_inPlace;
    QString m_value;

    bool m_hasInline = false;
    bool m_isChoice = false;
    bool m_masked = false;
    bool m_pathAutoManaged = false;
    bool m_keepValueOnInline = false;
    bool m_mixed = false;
    bool m_needsMenu = false;
    QString m_singleEditor;
    QList<QAction*> m_actions; // menu order; each action's data is its key

    QHBoxLayout* m_row = nullptr; // fields at the left, the button at the right
    QLineEdit* m_lineEdit = nullptr; // the inline line edit, or the display field without inline
    QLineEdit* m_displayEdit = nullptr; // mixed editors: the display text beside the inline field
    DropDownBox* m_dropDown = nullptr;
    QDateTimeEdit* m_dateField = nullptr; // a QDateEdit for dates
    bool m_dateOnly = false;
    QToolButton* m_button = nullptr;
};

} // namespace TorvexSupportCommon
