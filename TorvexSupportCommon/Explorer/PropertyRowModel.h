#pragma once

#include <QObject>

namespace TorvexSupportCommon {

class IProperty;

// The companion of one row of a PropertiesExplorerForm: carries the edits of the row's editor into
// its property, and tells when the property changes otherwise (another row's dialog writing into
// it). Has no parent object; the form owns it. Does not own the property.
class PropertyRowModel : public QObject
{
    Q_OBJECT

public:
    explicit PropertyRowModel(IProperty* property);

signals:
    void valueChanged(TorvexSupportCommon::IProperty* property);
    // The property changed, not through this row's editor: the row is to show it.
    void valueSetElsewhere(TorvexSupportCommon::IProperty* property);

public slots:
    // The sending editor's value, current editor and data map go into the property; then
    // valueChanged().
    void sync();

private slots:
    void propertyChangedHandler();

private:
    IProperty* const m_property;
    bool m_syncing = false;
};

} // namespace TorvexSupportCommon
