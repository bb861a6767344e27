#pragma once

#include <QTreeView>

class QLineEdit;

namespace TorvexSupportCommon {

class IProperty;
class PropertiesExplorerModel;

// The two-column tree in which a set of properties is browsed and edited in place: names on the
// left, values on the right, each value cell opening its property's in-place editor when it
// becomes current. Dependent properties hang under the property whose value activates them and
// come and go as that value changes. A double click repeats the open editor's last editor;
// Control+A, Control+C and Control+V reach the view and its editor before any window shortcut.
//
// An edit reaches its property when the user leaves the editor, when the editor closes (moving to
// another row, Up and Down included), and before the explorer shows other properties
// (showProperties), so no edit is lost when a dialog closes with the editor still open; Escape in
// the editor drops it. An editor the explorer let go of hands nothing over. A typed text the
// property cannot take (its validator does not accept it, such as 0 where the least is 1) is not
// taken: the field keeps it and refuses it while the editor is open (showRefusal), refusedEdit()
// tells it, and the explorer says so with editRefused when the editor closes.
//
// Owns its model, delegate and click filter; not the shown properties, which the caller keeps
// alive until it shows another root. Main thread only.
class PropertiesExplorer : public QTreeView
{
    Q_OBJECT

public:
    explicit PropertiesExplorer(QWidget* parent = nullptr);

    // Shows the subtree of root (an empty set for null): root's children are the top-level rows.
    // The open editor's edit reaches its property first.
    void showProperties(IProperty* root);

    // Hands the open editor's edit to its property, as leaving the editor does.
    void finishEditing();
    // Why the text typed into the open editor cannot be taken, naming the property, what it takes
    // and the value it keeps (neither text of a masked field); empty when there is no such text.
    QString refusedEdit() const;
    // Why `field`, the line edit of property's in-place editor, cannot hand its typed text to the
    // property, as refusedEdit() says it; empty for a text it takes or one the user did not type.
    static QString refusalOf(const IProperty* property, const QLineEdit* field);
    // Marks the line edit of `editor`, property's in-place editor, as refusing its text
    // (FieldRefusal: red, the reason in its tool tip) while refusalOf gives a reason, and clears the
    // mark otherwise: each view of in-place editors runs it as the user types and as a value is set
    // elsewhere.
    static void showRefusal(const IProperty* property, QWidget* editor);

signals:
    // An editor closed holding a text its property could not take; the reason as refusedEdit().
    void editRefused(const QString& reason);

protected:
    bool event(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QString refusedEditAt(const QModelIndex& index) const;

    PropertiesExplorerModel* m_model;
};

} // namespace TorvexSupportCommon
