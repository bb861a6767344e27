#pragma once

#include <QTreeView>

namespace TorvexSupportCommon {

class IProperty;
class PropertiesExplorerModel;

// The two-column tree in which a set of properties is browsed and edited in place: names on the
// left, values on the right, each value cell opening its property's in-place editor when it
// becomes current. Dependent properties hang under the property whose value activates them and
// come and go as that value changes. A double click repeats the open editor's last editor;
// Control+A, Control+C and Control+V reach the view and its editor before any window shortcut.
//
// Owns its model, delegate and click filter; not the shown properties, which the caller keeps
// alive until it shows another root. Main thread only.
class PropertiesExplorer : public QTreeView
{
    Q_OBJECT

public:
    explicit PropertiesExplorer(QWidget* parent = nullptr);

    // Shows the subtree of root (an empty set for null): root's children are the top-level rows.
    void showProperties(IProperty* root);

protected:
    bool event(QEvent* event) override;

private:
    PropertiesExplorerModel* m_model;
};

} // namespace TorvexSupportCommon
