#pragma once

#include <QObject>

namespace TorvexSupportCommon {

class GenericPropertyEditor;

// Watches the line edit of a GenericPropertyEditor (its parent): leaving the field by keyboard
// (Tab without modifiers; Backtab, Up, Down, Page Up or Page Down with any) first takes the typed
// text as the value (GenericPropertyEditor::lineEditChanged), unless the field refuses it
// (FieldRefusal). The key itself goes on as usual.
class TabKeyFilter : public QObject
{
    Q_OBJECT

public:
    explicit TabKeyFilter(GenericPropertyEditor* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GenericPropertyEditor* m_editor;
};

} // namespace TorvexSupportCommon
