#include "TorvexSupportCommon/Explorer/PropertyRowModel.h"

#include "TorvexSupportCommon/Properties/IProperty.h"

#include <QScopedValueRollback>
#include <QWidget>

namespace TorvexSupportCommon {

PropertyRowModel::PropertyRowModel(IProperty* property)
    : m_property(property)
{
    m_property->connectPropertyChanged(this, SLOT(propertyChangedHandler()), false);
}

void PropertyRowModel::sync()
{
    if (auto* editor = qobject_cast<QWidget*>(sender())) {
        const QScopedValueRollback<bool> syncing(m_syncing, true);
        m_property->setModelData(editor);
    }
    emit valueChanged(m_property);
}

void PropertyRowModel::propertyChangedHandler()
{
    if (!m_syncing)
        emit valueSetElsewhere(m_property);
}

} // namespace TorvexSupportCommon
